#pragma once

#include "DiscoveryMetaTypes.h"

#include <QDialog>

#include <memory>

class DiscoveryTask;
struct IpAddrDialogForm;

// Sends one device a new IP configuration: DHCP flag, address and netmask as
// typed. It disposes of itself once it is done, whichever way it is left.
class IpAddrDialog : public QDialog
{
    Q_OBJECT

public:
    IpAddrDialog(DiscoveryTask* task, BrenkDiscoverReportV0 report);
    ~IpAddrDialog() override;

signals:
    void onSubmit(BrenkDiscoverSetIpConfigV0 config);

private slots:
    void onOkButtonClicked();

private:
    BrenkDiscoverSetIpConfigV0 enteredConfig() const;
    void hideTooLongOnceEntriesFit();

    std::unique_ptr<IpAddrDialogForm> form;
    BrenkDiscoverReportV0 report;
};
