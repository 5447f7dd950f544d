#pragma once

#include <memory>

class DiscoveryTask;
class QLabel;
class QScrollArea;
class QVBoxLayout;

// How the device list reaches the task, the column of rows and the searching
// placeholder. Set once by the start-up; null before.
extern DiscoveryTask* discoveryTask;
extern QVBoxLayout* rowLayout;
extern QLabel* searchLabel;

// The main window: a fixed-width scrollable column holding the searching
// placeholder, the device rows, a stretch and the license button. Sets
// rowLayout and searchLabel; not shown yet.
std::unique_ptr<QScrollArea> createMainWindow();

// Opens the license notice in a window of its own, released when closed.
void showLicenseNotice();
