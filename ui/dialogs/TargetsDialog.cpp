/*
 * Lets the user edit the scan targets of a running DiscoveryTask. The task's own list is the only
 * state: each change copies it, edits the copy, hands it back with setTargets and rebuilds the
 * visible list from the task. Typing runs the same addScanTarget check on a throwaway copy, so the
 * message and the Add button show beforehand what adding would result in. Rows stand in the order
 * of the task's targets, and removal depends on that.
 */
#include "TargetsDialog.h"

#include "DiscoveryTask.h"
#include "Utf8Bytes.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// The task is held by reference and must outlive the dialog.
TargetsDialog::TargetsDialog(DiscoveryTask& task, QWidget* parent) : QDialog(parent), task(task)
{
    setObjectName("TargetsDialog");
    setWindowTitle(tr("Scan other networks"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(tr("Devices behind a router are scanned by unicast, every 2 s: give an address "
                                "(10.50.0.17), a network (10.50.0.0/24) or a range (10.50.0.10-10.50.0.60), at "
                                "most %1 addresses in all. Only devices that answer by unicast are found this "
                                "way; routers drop broadcasts.")
                                 .arg(maxTargetAddresses),
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* entry = new QHBoxLayout;
    input = new QLineEdit(this);
    input->setObjectName("targetInput");
    input->setAccessibleName(tr("Target to scan"));
    addButton = new QPushButton(tr("Add"), this);
    addButton->setObjectName("addButton");
    // The stretch of 1 gives all spare width to the field; the button keeps its natural size.
    entry->addWidget(input, 1);
    entry->addWidget(addButton);
    layout->addLayout(entry);

    problem = new QLabel(this);
    problem->setObjectName("targetProblem");
    problem->setWordWrap(true);
    problem->setStyleSheet("QLabel {color : red;}");
    layout->addWidget(problem);

    list = new QListWidget(this);
    list->setObjectName("targetList");
    list->setAccessibleName(tr("Targets scanned"));
    layout->addWidget(list);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The action role keeps the dialog open when Remove is clicked. Close has the reject role and
    // arrives through the rejected signal connected below.
    removeButton = buttons->addButton(tr("Remove"), QDialogButtonBox::ActionRole);
    removeButton->setObjectName("removeButton");
    layout->addWidget(buttons);

    connect(input, &QLineEdit::textChanged, this, &TargetsDialog::checkInput);
    connect(input, &QLineEdit::returnPressed, this, &TargetsDialog::addTarget);
    connect(addButton, &QPushButton::clicked, this, &TargetsDialog::addTarget);
    connect(removeButton, &QPushButton::clicked, this, &TargetsDialog::removeSelected);
    connect(list, &QListWidget::itemSelectionChanged, this,
            [this] { removeButton->setEnabled(!list->selectedItems().isEmpty()); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Both calls set the starting state: with no row selected Remove is disabled, and with an
    // empty field the message is hidden and Add is disabled.
    showTargets();
    checkInput();
}

QString TargetsDialog::problemText(TargetProblem problem, const QString& text)
{
    switch (problem) {
    case TargetProblem::None:
        return {};
    case TargetProblem::Syntax:
        return tr("\"%1\" is no target: give an address (10.50.0.17), a network (10.50.0.0/24) or a range "
                  "(10.50.0.10-10.50.0.60).")
            .arg(text);
    case TargetProblem::BadAddress:
        return tr("\"%1\" holds no valid address: each of the four parts is 0 to 255.").arg(text);
    case TargetProblem::BadPrefix:
        return tr("\"%1\" has no valid prefix length: give 0 to 32 after the /.").arg(text);
    case TargetProblem::EmptyRange:
        return tr("\"%1\" is an empty range: its end lies before its start.").arg(text);
    // The limit appears twice in this text: %2 follows maxTargetAddresses, but the /20, which is
    // 2^(32-20) = 4096 addresses, is written out and has to be changed by hand along with the
    // constant.
    case TargetProblem::TooLarge:
        return tr("\"%1\" has more than %2 addresses (a /20 at most); scan a smaller part.")
            .arg(text)
            .arg(maxTargetAddresses);
    case TargetProblem::TooManyTogether:
        return tr("\"%1\" would bring all targets together above %2 addresses.").arg(text).arg(maxTargetAddresses);
    case TargetProblem::Duplicate:
        return tr("\"%1\" is scanned already.").arg(text);
    }
    // Reached only by a value without a case. Leaving out a default label lets the compiler warn
    // when a new TargetProblem has no text yet.
    return {};
}

void TargetsDialog::checkInput()
{
    const auto text = input->text().trimmed();
    // A copy, because a successful addScanTarget changes the list it is given; typing alone must
    // not change what is scanned.
    auto targets = task.targets();
    // An empty field counts as no problem, so no error is shown before anything is typed. Add
    // still stays disabled then, through the separate test for empty text below.
    const auto found = text.isEmpty() ? TargetProblem::None : addScanTarget(text.toStdString(), &targets);
    problem->setText(problemText(found, text));
    problem->setVisible(found != TargetProblem::None);
    addButton->setEnabled(!text.isEmpty() && found == TargetProblem::None);
}

void TargetsDialog::addTarget()
{
    auto targets = task.targets();
    // Return in the field leads here even while Add is disabled, so the text is checked again. On
    // a problem the text stays in place for correction, with the message from checkInput still
    // showing.
    if (input->text().trimmed().isEmpty()
        || addScanTarget(input->text().trimmed().toStdString(), &targets) != TargetProblem::None)
        return;
    task.setTargets(targets);
    // Clearing triggers checkInput through textChanged, which hides the message and disables Add.
    // It comes after setTargets, so the entry is dropped only once the task has it.
    input->clear();
    showTargets();
}

void TargetsDialog::removeSelected()
{
    auto targets = task.targets();
    // The row is used directly as an index into the task's targets. It is -1 when there is no
    // current row, and the upper bound guards against a list on screen that is longer than the
    // task's.
    const auto row = list->currentRow();
    if (row < 0 || row >= static_cast<int>(targets.size()))
        return;
    targets.erase(targets.begin() + row);
    task.setTargets(targets);
    showTargets();
}

void TargetsDialog::showTargets()
{
    list->clear();
    for (const auto& target : task.targets()) {
        const auto text = QString::fromStdString(target.text);
        // A single address shows just its text; a target of 8 addresses gets "(8 addresses)" after
        // it.
        list->addItem(target.size() == 1 ? text : tr("%1 (%2 addresses)").arg(text).arg(target.size()));
    }
    // The rebuilt rows start unselected, so there is nothing to remove until the user picks one
    // and itemSelectionChanged enables the button again.
    removeButton->setEnabled(false);
}
