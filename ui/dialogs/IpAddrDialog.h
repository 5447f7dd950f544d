#pragma once

#include "DiscoveryMetaTypes.h"
#include "StaticAddressCheck.h"
#include "TransportStatus.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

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

    // Told of each request that went out on a network, before the dialog
    // goes. A plain callback, so the dialog's signals stay as they are.
    void setSentListener(std::function<void(const BrenkDiscoverSetIpConfigV0&)> listener);
    // The devices listed in the window: a static address that another of
    // them has is named before anything is sent.
    void setListedDevices(std::function<std::vector<BrenkDiscoverReportV0>()> devices);

signals:
    void onSubmit(BrenkDiscoverSetIpConfigV0 config);

private slots:
    void onOkButtonClicked();

private:
    BrenkDiscoverSetIpConfigV0 enteredConfig() const;
    void hideTooLongOnceEntriesFit();
    // What the static entries would do to the device: cut it off, or put it
    // outside this computer's networks.
    void showAddressHint();
    static QString cutOffText(CutOff reason, const std::string& address, const std::string& netmask);
    // Another listed device that has the entered static address, in words.
    QString conflictHint() const;
    void showSendProblem(const QString& text);
    void fitHeight();
    // Empty when the request went out from at least one network.
    static QString sendFailure(const TransportStatus& status);

    std::unique_ptr<IpAddrDialogForm> form;
    BrenkDiscoverReportV0 report;
    DiscoveryTask* task;
    std::function<void(const BrenkDiscoverSetIpConfigV0&)> sentListener;
    std::function<std::vector<BrenkDiscoverReportV0>()> listedDevices;
};
