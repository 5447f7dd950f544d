#include "AssignDialog.h"

#include "AddressAssignment.h"
#include "DeviceModel.h"
#include "NaturalOrder.h"
#include "OpenPlan.h"
#include "PlanText.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

AssignDialog::AssignDialog(const DeviceModel* model, const QVector<int>& devices, QWidget* parent)
    : QDialog(parent), model(model)
{
    for (const auto row : devices)
        this->devices.append(model->device(row).key);
    setObjectName("assignDialog");
    setWindowTitle(tr("Assign addresses"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    first = new QLineEdit(this);
    first->setObjectName("assignFirst");
    netmask = new QLineEdit(this);
    netmask->setObjectName("assignNetmask");
    order = new QComboBox(this);
    order->setObjectName("assignOrder");
    order->addItem(tr("By serial number"), int(Order::BySerial));
    order->addItem(tr("As listed"), int(Order::AsListed));
    form->addRow(tr("First address:"), first);
    form->addRow(tr("Netmask:"), netmask);
    form->addRow(tr("Order:"), order);
    layout->addLayout(form);

    preview = new QTableWidget(0, 4, this);
    preview->setObjectName("assignPreview");
    preview->setHorizontalHeaderLabels({tr("Serial No."), tr("Type"), tr("IP now"), tr("New address / netmask")});
    preview->verticalHeader()->hide();
    preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    preview->setSelectionMode(QAbstractItemView::NoSelection);
    preview->horizontalHeader()->setStretchLastSection(true);
    preview->setWordWrap(false);
    layout->addWidget(preview, 1);

    problems = new QLabel(this);
    problems->setObjectName("assignProblems");
    problems->setWordWrap(true);
    problems->setTextFormat(Qt::PlainText);
    problems->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(problems);

    auto* buttons = new QDialogButtonBox(this);
    applyButton = buttons->addButton(tr("Apply..."), QDialogButtonBox::AcceptRole);
    applyButton->setObjectName("assignApply");
    buttons->addButton(QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(applyButton, &QPushButton::clicked, this, [this] {
        if (!refusals().isEmpty())
            return;
        emit assigned(plan_);
        accept();
    });

    // The first device's network to begin with: the usual case is a rack
    // renumbered within the network it is on.
    if (!devices.isEmpty()) {
        const auto& report = model->device(ordered().first()).report;
        first->setText(QString::fromStdString(report.ip));
        netmask->setText(QString::fromStdString(report.ipnetmask));
    }
    connect(first, &QLineEdit::textChanged, this, &AssignDialog::recompute);
    connect(netmask, &QLineEdit::textChanged, this, &AssignDialog::recompute);
    connect(order, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &AssignDialog::recompute);
    connect(model, &DeviceModel::rowsRemoved, this, &AssignDialog::recompute);
    recompute();

    // Room for every column, the widest configuration included, and for
    // several devices.
    preview->resizeColumnsToContents();
    const auto& metrics = preview->fontMetrics();
    const auto last = preview->columnCount() - 1;
    preview->setColumnWidth(last, std::max(preview->columnWidth(last),
                                           metrics.horizontalAdvance("255.255.255.255 / 255.255.255.255  ")));
    int width = 2 * preview->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int column = 0; column <= last; ++column)
        width += preview->columnWidth(column);
    preview->setMinimumWidth(width);
    resize(sizeHint().width(), sizeHint().height() + metrics.height() * 6);
}

QVector<int> AssignDialog::ordered() const
{
    QVector<int> rows;
    for (const auto& key : devices) {
        if (const auto row = model->rowOf(key); row >= 0)
            rows.append(row);
    }
    if (Order(order->currentData().toInt()) == Order::BySerial)
        std::stable_sort(rows.begin(), rows.end(), [this](int a, int b) {
            return naturalCompare(model->device(a).serialno, model->device(b).serialno) < 0;
        });
    return rows;
}

void AssignDialog::recompute()
{
    const auto rows = ordered();
    std::vector<std::string> serials;
    for (const auto row : rows)
        serials.push_back(model->device(row).report.serialno);
    plan_ = assignAddresses(serials, first->text().trimmed().toStdString(), netmask->text().trimmed().toStdString());

    // As applying the plan checks them: against every listed device.
    std::vector<BrenkDiscoverSetIpConfigV0> requests;
    for (size_t at = 0; at < plan_.rows.size(); ++at)
        requests.push_back(requestFor(plan_.rows[at], model->device(rows[int(at)]).report));
    std::vector<BrenkDiscoverReportV0> listed;
    for (int row = 0; row < model->rowCount(); ++row)
        listed.push_back(model->device(row).report);
    conflicts_ = plan_.problems.empty() ? addressConflicts(requests, listed) : std::vector<AddressConflict>();

    preview->setRowCount(rows.size());
    for (int at = 0; at < rows.size(); ++at) {
        const auto& device = model->device(rows[at]);
        const auto planned = size_t(at) < plan_.rows.size() ? OpenPlan::configText(plan_.rows[size_t(at)])
                                                             : tr("no address left");
        const QStringList cells{device.serialno, device.devicetype, device.ip, planned};
        for (int column = 0; column < cells.size(); ++column)
            preview->setItem(at, column, new QTableWidgetItem(cells[column]));
    }
    const auto lines = refusals();
    problems->setText(lines.isEmpty() ? tr("The plan covers %n device(s); nothing is sent before its summary.",
                                           nullptr, rows.size())
                                      : tr("This cannot be applied:") + "\n" + lines.join('\n'));
    problems->setAccessibleName(problems->text());
    applyButton->setEnabled(lines.isEmpty());
}

QStringList AssignDialog::refusals() const
{
    QStringList lines;
    for (const auto& problem : plan_.problems)
        lines << QString::fromStdString(problem.text);
    for (const auto& conflict : conflicts_)
        lines << QString::fromStdString(conflictText(conflict));
    return lines;
}
