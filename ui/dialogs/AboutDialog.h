#pragma once

#include <QDialog>

// "About Brenk Discover": the program's version, the Qt it runs on, and the
// license notice of the Qt Toolkit that it ships with.
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(QWidget* parent = nullptr);

    // "Brenk Discover 1.0.0": the window's and the command line's version line.
    static QString versionLine();
};
