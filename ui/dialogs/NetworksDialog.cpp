#include "NetworksDialog.h"

#include "DiscoveryTask.h"
#include "DottedQuad.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

NetworksDialog::NetworksDialog(DiscoveryTask& task, ListNetworks listNetworks, QWidget* parent)
    : QDialog(parent), task(task), listNetworks(std::move(listNetworks))
{
    setObjectName("NetworksDialog");
    setWindowTitle(tr("Networks"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(tr("Devices are searched on every checked network. An unchecked network is neither "
                                "scanned nor listened on, and its devices go silent. A network that appears later "
                                "is scanned unless it was unchecked before."),
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    list = new QTreeWidget(this);
    list->setObjectName("networkList");
    list->setAccessibleName(tr("Networks of this computer"));
    list->setRootIsDecorated(false);
    list->setHeaderLabels({tr("Adapter"), tr("Address"), tr("Prefix")});
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(list);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    auto* refresh = buttons->addButton(tr("Refresh"), QDialogButtonBox::ActionRole);
    refresh->setObjectName("refreshButton");
    layout->addWidget(buttons);

    connect(list, &QTreeWidget::itemChanged, this, &NetworksDialog::takeCheck);
    connect(refresh, &QPushButton::clicked, this, &NetworksDialog::showNetworks);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    showNetworks();
    resize(sizeHint().expandedTo(QSize(fontMetrics().averageCharWidth() * 60, 0)));
}

void NetworksDialog::showNetworks()
{
    const QSignalBlocker quiet(list);
    list->clear();
    shown.clear();
    for (const auto& network : listNetworks()) {
        if (!isDeviceNetwork(network))
            continue;
        auto* item = new QTreeWidgetItem(list);
        item->setText(0, QString::fromStdString(network.adapter));
        item->setText(1, QString::fromStdString(dottedQuad(network.address)));
        item->setText(2, QString("/%1").arg(prefixLength(network.netmask)));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, task.networkSelection().allows(network) ? Qt::Checked : Qt::Unchecked);
        shown.push_back(network);
    }
    if (shown.empty()) {
        auto* item = new QTreeWidgetItem(list);
        item->setText(0, tr("This computer has no IPv4 network except loopback."));
        item->setFlags(Qt::NoItemFlags);
        item->setFirstColumnSpanned(true);
    }
}

void NetworksDialog::takeCheck(QTreeWidgetItem* item)
{
    const auto row = list->indexOfTopLevelItem(item);
    if (row < 0 || row >= static_cast<int>(shown.size()))
        return;
    auto selection = task.networkSelection();
    const bool checked = item->checkState(0) == Qt::Checked;
    if (selection.allows(shown[static_cast<size_t>(row)]) == checked)
        return;
    selection.setChecked(shown[static_cast<size_t>(row)], checked);
    task.setNetworkSelection(selection);
    emit networksChanged();
}
