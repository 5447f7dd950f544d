#pragma once

#include "LocalNetworks.h"

#include <QDialog>

#include <functional>
#include <vector>

class DiscoveryTask;
class QTreeWidget;
class QTreeWidgetItem;

// "Networks...": every IPv4 network of the computer with its adapter,
// address and prefix, each with a check box. An unchecked network is
// neither scanned nor listened on, from the moment it is unchecked; the
// task keeps the choice, by adapter and network, so that a network that
// appears later is scanned unless it was unchecked before.
class NetworksDialog : public QDialog
{
    Q_OBJECT

public:
    using ListNetworks = std::function<std::vector<LocalNetwork>()>;

    // `listNetworks` gives the computer's networks as they are now.
    NetworksDialog(DiscoveryTask& task, ListNetworks listNetworks, QWidget* parent = nullptr);

signals:
    // A check box changed; the task has the new choice.
    void networksChanged();

private:
    void showNetworks();
    void takeCheck(QTreeWidgetItem* item);

    DiscoveryTask& task;
    ListNetworks listNetworks;
    // The device networks in the order of the list's rows.
    std::vector<LocalNetwork> shown;
    QTreeWidget* list;
};
