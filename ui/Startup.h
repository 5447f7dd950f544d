#pragma once

class DiscoveryTask;
class QLocale;
class QTranslator;
class QWidget;

// The program's start-up, in pieces that a test can run around a task of its
// own. In order: loadTranslation, attachTask, createMainWindow (MainWindow.h).

// Loads the translation for the locale from the embedded files, installs it
// whatever the result, and logs the locale and the result.
bool loadTranslation(QTranslator& translator, const QLocale& locale);

// Hands every report of the task to the device list, and what each scan
// found out to the window.
void attachTask(DiscoveryTask& task);

// Shows the window, unminimised, above the others and active: what a second
// start asks of the first.
void bringForward(QWidget* window);

// The whole program: window, discovery on the network, event loop.
int runBrenkDiscover(int argc, char** argv);
