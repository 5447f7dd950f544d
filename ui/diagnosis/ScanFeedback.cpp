#include "ScanFeedback.h"

#include "DeviceList.h"
#include "DeviceModel.h"
#include "DiagnosisLabel.h"
#include "DiscoveryTask.h"
#include "FirewallState.h"
#include "MainWindow.h"
#include "Row.h"

#include <QVBoxLayout>

DiagnosisLabel* diagnosisLabel = nullptr;

void addDiagnosisLabel(QVBoxLayout* layout, QLabel* placeholder, const TransportStatus& status)
{
    auto* label = new DiagnosisLabel(readFirewallState);
    label->refresh(status);
    layout->insertWidget(layout->indexOf(placeholder) + 1, label);
    diagnosisLabel = label;
    // Clears the global pointer however the label goes, so a later scan does not touch a deleted
    // label.
    QObject::connect(label, &QObject::destroyed, [] { diagnosisLabel = nullptr; });
    // With the label as context, the connection vanishes if the label goes first, and it is not
    // deleted twice.
    QObject::connect(placeholder, &QObject::destroyed, label, [label] { delete label; });
}

void showScanFeedback(const TransportStatus& status)
{
    if (diagnosisLabel)
        diagnosisLabel->refresh(status, discoveryTask ? discoveryTask->silentTargets() : std::vector<std::string>());
    if (!rowLayout)
        return;
    const auto rows = rowLayout->parentWidget()->findChildren<Row*>(QString(), Qt::FindDirectChildrenOnly);
    for (auto* row : rows) {
        row->refreshReach();
        // How long a silent device has been silent, told anew every scan.
        if (!row->answering())
            row->refreshState();
    }
    // The details view: the silent devices' time, the networks' bounds.
    if (deviceList)
        deviceList->model()->refreshStates();
}
