#pragma once

#include <memory>

class DeviceList;
class DiscoveryTask;
class ListChoice;
class QLabel;
class QScrollArea;
class QString;
class QVBoxLayout;
class Settings;

// How the device list reaches the task, the column of rows and the searching
// placeholder. Set once by the start-up; null before.
extern DiscoveryTask* discoveryTask;
extern QVBoxLayout* rowLayout;
extern QLabel* searchLabel;
// The rows of the column; made with the main window, gone with it.
extern DeviceList* deviceList;

// The main window: a fixed-width scrollable column holding the searching
// placeholder, the device cards, a stretch and the license button, above it
// a filter field that Ctrl+F shows and below it a line of counts once a
// device answered. Ctrl+2 shows the devices as a table of details instead,
// the column's lines below it, Ctrl+1 as cards again. Sets rowLayout, searchLabel and deviceList; not
// shown yet. With settings, the window remembers the folder of the last CSV
// in them.
std::unique_ptr<QScrollArea> createMainWindow(Settings* settings = nullptr);
// Which view and sort order the window shows: the one place to store and
// give back.
ListChoice* listChoiceOf(QScrollArea* window);

// A line of text in the column in the searching placeholder's look.
QLabel* newColumnNotice(const QString& text);

// The license notice of the Qt Toolkit, as shipped with the program.
QString licenseNoticeText();

// Opens the license notice in a window of its own, released when closed.
void showLicenseNotice();
