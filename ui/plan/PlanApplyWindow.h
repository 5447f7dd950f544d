#pragma once

#include <QDialog>

class OpenPlan;
class PlanApply;
class QLabel;
class QPushButton;

// "Apply plan...": first the summary of what would change, and only on
// Apply the requests. Not modal: the list stays usable while the devices
// confirm, each in its own card and line. Cancel stops the resends; at the
// end a line sums it up and the report can be saved as a CSV file. Another
// plan opened, or this one closed, ends it: nothing more is sent from it.
class PlanApplyWindow : public QDialog
{
    Q_OBJECT

public:
    // Takes `apply` as its child.
    PlanApplyWindow(PlanApply* apply, OpenPlan* plan, QWidget* parent);

    // Shown, and its plan not yet applied to the end: the one window in
    // which to go on, rather than a second that would send it all again.
    bool pending() const;

private:
    void start();
    void planReplaced();
    void showProgress();
    void saveReport();

    PlanApply* apply;
    OpenPlan* plan;
    QLabel* text;
    QPushButton* applyButton;
    QPushButton* cancelButton;
    QPushButton* saveButton;
    bool planGone = false;
};
