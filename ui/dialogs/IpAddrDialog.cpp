#include "IpAddrDialog.h"

#include "AddressConflict.h"
#include "DebugLog.h"
#include "DiscoveryTask.h"
#include "IpAddrDialogForm.h"
#include "MessageEncoding.h"
#include "NetworkText.h"
#include "Utf8Bytes.h"

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

IpAddrDialog::IpAddrDialog(DiscoveryTask* task, BrenkDiscoverReportV0 report)
    : QDialog(nullptr), form(new IpAddrDialogForm), report(std::move(report)), task(task)
{
    debugLine("IpAddrDialog()\r\n");
    form->setupUi(this);

    connect(form->okButton, &QPushButton::clicked, this, &IpAddrDialog::onOkButtonClicked);
    connect(form->cancelButton, &QPushButton::clicked, this, &QObject::deleteLater);
    connect(this, &IpAddrDialog::onSubmit, task, &DiscoveryTask::sendSetIpConfig);
    // Escape and the frame's close button reject the dialog: release it too.
    connect(this, &QDialog::rejected, this, &QObject::deleteLater);
    // The warning about entries too long goes away as soon as they fit again.
    for (auto* field : {form->ipAddr, form->ipNetmask})
        connect(field, &QLineEdit::textChanged, this, [this] { hideTooLongOnceEntriesFit(); });

    form->deviceType->setText(fromUtf8Bytes(this->report.devicetype));
    form->serialNo->setText(fromUtf8Bytes(this->report.serialno));
    form->dhcpEnable->setChecked(this->report.dhcpenable != 0);
    form->ipAddr->setText(fromUtf8Bytes(this->report.ipaddr));
    form->ipNetmask->setText(fromUtf8Bytes(this->report.ipnetmask));

    for (auto* field : {form->ipAddr, form->ipNetmask})
        connect(field, &QLineEdit::textChanged, this, &IpAddrDialog::showAddressHint);
    connect(form->dhcpEnable, &QCheckBox::toggled, this, &IpAddrDialog::showAddressHint);
    showAddressHint();
    // Once shown, in case the hint is there from the start.
    QTimer::singleShot(0, this, &IpAddrDialog::fitHeight);
    // A refusal or failure speaks of the entries as they were at OK.
    for (auto* field : {form->ipAddr, form->ipNetmask})
        connect(field, &QLineEdit::textChanged, form->sendProblem, &QWidget::hide);
    connect(form->dhcpEnable, &QCheckBox::toggled, form->sendProblem, &QWidget::hide);
}

IpAddrDialog::~IpAddrDialog()
{
    debugLine("~IpAddrDialog()\r\n");
    form.reset();
}

void IpAddrDialog::setSentListener(std::function<void(const BrenkDiscoverSetIpConfigV0&)> listener)
{
    sentListener = std::move(listener);
}

void IpAddrDialog::setListedDevices(std::function<std::vector<BrenkDiscoverReportV0>()> devices)
{
    listedDevices = std::move(devices);
    showAddressHint();
}

BrenkDiscoverSetIpConfigV0 IpAddrDialog::enteredConfig() const
{
    return {
        report.serialno,
        static_cast<uint8_t>(form->dhcpEnable->checkState() == Qt::Checked ? 1 : 0),
        toUtf8Bytes(form->ipAddr->text()),
        toUtf8Bytes(form->ipNetmask->text()),
    };
}

void IpAddrDialog::hideTooLongOnceEntriesFit()
{
    if (form->tooLong->isVisibleTo(this) && setIpConfigFits(enteredConfig()))
        form->tooLong->hide();
}

void IpAddrDialog::onOkButtonClicked()
{
    const auto config = enteredConfig();
    // A request cut to fit its datagram would hand the device a corrupt
    // configuration: keep the dialog open instead of pretending it was sent.
    if (!setIpConfigFits(config)) {
        form->tooLong->show();
        return;
    }
    if (!reportFitsAfter(report, config)) {
        showSendProblem(tr("With these entries the device's reports would outgrow their 256 bytes, and the device "
                           "could no longer be found. Shorten them."));
        return;
    }
    emit onSubmit(config);
    // The request is handed over inside the emission; if not one network took
    // it, closing would pretend that it went out.
    const auto failure = sendFailure(task->status());
    if (!failure.isEmpty()) {
        showSendProblem(failure);
        return;
    }
    if (sentListener)
        sentListener(config);
    deleteLater();
}

// Not blocked: the device may be moving to another network, and it takes
// free text. A configuration that would cut it off says so first, then an
// address that another listed device has; outside the local networks is
// then beside the point.
void IpAddrDialog::showAddressHint()
{
    QString hint;
    if (form->dhcpEnable->checkState() != Qt::Checked) {
        const auto address = toUtf8Bytes(form->ipAddr->text());
        const auto netmask = toUtf8Bytes(form->ipNetmask->text());
        QStringList reasons;
        for (const auto reason : cutOffReasons(address, netmask))
            reasons << cutOffText(reason, address, netmask);
        const auto& status = task->status();
        if (!reasons.isEmpty())
            hint = tr("With these entries the device would be cut off: %1.").arg(reasons.join("; "));
        else if (const auto conflict = conflictHint(); !conflict.isEmpty())
            hint = conflict;
        // A scan target reaches the device there through a router.
        else if (status.outsideEveryNetwork(address) && !liesInATarget(address, task->targets()))
            hint = tr("This address lies outside the networks of this computer (%1): once the device has it, its "
                      "web interface cannot be opened from here.")
                       .arg(networkList(status.networks()));
    }
    form->outsideHint->setText(hint);
    form->outsideHint->setVisible(!hint.isEmpty());
    fitHeight();
}

QString IpAddrDialog::conflictHint() const
{
    if (!listedDevices)
        return {};
    QStringList texts;
    for (const auto& conflict : addressConflicts({enteredConfig()}, listedDevices())) {
        const auto address = fromUtf8Bytes(conflict.request.ipaddr);
        const auto serial = fromUtf8Bytes(conflict.holder.serialno);
        const auto type = fromUtf8Bytes(conflict.holder.devicetype);
        texts << (conflict.answersAtIt ? tr("%1 is taken: the device %2 (%3) answers at it.")
                                       : tr("%1 is taken: the device %2 (%3) keeps it as its static address."))
                     .arg(address, serial, type);
    }
    return texts.join(' ');
}

QString IpAddrDialog::cutOffText(CutOff reason, const std::string& address, const std::string& netmask)
{
    const auto ip = QString::fromStdString(address);
    switch (reason) {
    case CutOff::Unspecified:
        return tr("0.0.0.0 is no address a device can have");
    case CutOff::LimitedBroadcast:
        return tr("255.255.255.255 is the broadcast address of every network");
    case CutOff::Loopback:
        return tr("%1 is a loopback address, which never leaves a device").arg(ip);
    case CutOff::MulticastOrReserved:
        return tr("%1 is a multicast or reserved address (224.0.0.0 and above)").arg(ip);
    case CutOff::NotANetmask:
        return tr("the netmask %1 is no netmask (such as 255.255.255.0)").arg(QString::fromStdString(netmask));
    case CutOff::ZeroNetmask:
        return tr("the netmask 0.0.0.0 takes every address for the device's own link");
    case CutOff::HostNetmask:
        return tr("the netmask 255.255.255.255 leaves the device no network");
    case CutOff::NetworkAddress:
        return tr("%1 is the address of the network %2 itself")
            .arg(ip, QString::fromStdString(subnetText(address, netmask)));
    case CutOff::SubnetBroadcast:
        return tr("%1 is the broadcast address of the network %2")
            .arg(ip, QString::fromStdString(subnetText(address, netmask)));
    }
    return {};
}

void IpAddrDialog::showSendProblem(const QString& text)
{
    form->sendProblem->setText(text);
    form->sendProblem->show();
    fitHeight();
}

// A wrapped hint needs more height than the dialog's first size gives; the
// layout alone does not grow a top-level window for it. Before the dialog is
// shown, showing it takes care of that.
void IpAddrDialog::fitHeight()
{
    if (!isVisible())
        return;
    layout()->activate();
    const auto needed = layout()->totalHeightForWidth(width());
    if (needed > height())
        resize(width(), needed);
}

QString IpAddrDialog::sendFailure(const TransportStatus& status)
{
    if (status.sentOnANetwork())
        return {};
    QStringList reasons;
    for (const auto& entry : status.addresses) {
        if (!isDeviceNetwork(entry.network))
            continue;
        const auto& reason = entry.sendError.empty() ? entry.openError : entry.sendError;
        if (!reason.empty())
            reasons << QString::fromStdString(dottedQuad(entry.network.address) + ": " + reason);
    }
    if (reasons.isEmpty())
        return tr("Nothing was sent: this computer is on no network.");
    return tr("Nothing was sent. %1").arg(reasons.join("; "));
}
