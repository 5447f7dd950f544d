#include "PlanApplyWindow.h"

#include "OpenPlan.h"
#include "PlanApply.h"
#include "Settings.h"
#include "SpreadsheetFile.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PlanApplyWindow::PlanApplyWindow(PlanApply* apply, OpenPlan* plan, QWidget* parent)
    : QDialog(parent), apply(apply), plan(plan)
{
    apply->setParent(this);
    setWindowTitle(tr("Apply address plan"));
    auto* layout = new QVBoxLayout(this);
    text = new QLabel(apply->summaryText(), this);
    text->setObjectName("planApplyText");
    text->setWordWrap(true);
    text->setTextFormat(Qt::PlainText);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(this);
    applyButton = buttons->addButton(tr("Apply"), QDialogButtonBox::AcceptRole);
    applyButton->setObjectName("planApplyStart");
    applyButton->setEnabled(apply->conflicts().empty() && apply->count(PlanApply::Outcome::ToChange) > 0);
    saveButton = buttons->addButton(tr("Save report as CSV..."), QDialogButtonBox::ActionRole);
    saveButton->setObjectName("planApplySave");
    // The report is whole only at the end.
    saveButton->setEnabled(false);
    cancelButton = buttons->addButton(QDialogButtonBox::Cancel);
    cancelButton->setObjectName("planApplyCancel");
    layout->addWidget(buttons);
    text->setAccessibleName(text->text());

    connect(applyButton, &QPushButton::clicked, this, &PlanApplyWindow::start);
    connect(saveButton, &QPushButton::clicked, this, &PlanApplyWindow::saveReport);
    connect(cancelButton, &QPushButton::clicked, this, [this] {
        if (this->apply->running())
            this->apply->cancel();
        else
            close();
    });
    connect(apply, &PlanApply::progressed, this, [this](int entry) {
        if (!planGone)
            this->plan->setOutcome(static_cast<size_t>(entry), PlanApply::outcomeText(this->apply->entries()[entry]));
        showProgress();
    });
    connect(apply, &PlanApply::done, this, &PlanApplyWindow::showProgress);
    connect(plan, &OpenPlan::replaced, this, &PlanApplyWindow::planReplaced);
    setAttribute(Qt::WA_DeleteOnClose);
}

bool PlanApplyWindow::pending() const
{
    return isVisible() && !apply->finished();
}

void PlanApplyWindow::start()
{
    applyButton->hide();
    apply->start();
    // Every planned device says where it stands, also those left as they are.
    const auto& entries = apply->entries();
    for (size_t at = 0; at < entries.size(); ++at)
        plan->setOutcome(at, PlanApply::outcomeText(entries[at]));
    showProgress();
}

void PlanApplyWindow::planReplaced()
{
    // The rows belong to the plan it was opened for: another plan's rows
    // hear nothing of its requests. Not applied yet, the summary is of a
    // plan no longer open; applying, the resends stop and what was sent is
    // still told here.
    planGone = true;
    if (!apply->running() && !apply->finished())
        close();
    else
        apply->cancel();
}

void PlanApplyWindow::showProgress()
{
    if (!apply->running() && !apply->finished())
        return;
    const auto line = apply->resultLine();
    text->setText(line);
    text->setAccessibleName(line);
    if (apply->finished()) {
        saveButton->setEnabled(true);
        cancelButton->setText(tr("Close"));
    }
}

void PlanApplyWindow::saveReport()
{
    saveSpreadsheetFile(this, tr("Save the report"), Settings::defaultCsvFolder() + "/brenk-plan-report.csv",
                        [this](RecordFormat format) { return apply->reportTable(format); });
}
