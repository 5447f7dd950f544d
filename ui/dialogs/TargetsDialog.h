#pragma once

#include "ScanTargets.h"

#include <QCoreApplication>
#include <QDialog>

class DiscoveryTask;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Scan other networks": the scan targets beyond the local networks, added
// and removed while the task scans. A target added is scanned at once; what
// is wrong with a text is said while it is typed. The start-up remembers the
// task's targets for the next run (Settings).
class TargetsDialog : public QDialog
{
    Q_OBJECT

public:
    TargetsDialog(DiscoveryTask& task, QWidget* parent = nullptr);

    // The problem in the user's language.
    static QString problemText(TargetProblem problem, const QString& text);

private:
    void checkInput();
    void addTarget();
    void removeSelected();
    void showTargets();

    DiscoveryTask& task;
    QLineEdit* input;
    QPushButton* addButton;
    QLabel* problem;
    QListWidget* list;
    QPushButton* removeButton;
};
