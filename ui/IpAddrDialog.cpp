#include "IpAddrDialog.h"

#include "DebugLog.h"
#include "DiscoveryTask.h"
#include "IpAddrDialogForm.h"
#include "MessageEncoding.h"
#include "Utf8Text.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

IpAddrDialog::IpAddrDialog(DiscoveryTask* task, BrenkDiscoverReportV0 report)
    : QDialog(nullptr), form(new IpAddrDialogForm), report(std::move(report))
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
}

IpAddrDialog::~IpAddrDialog()
{
    debugLine("~IpAddrDialog()\r\n");
    form.reset();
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
    emit onSubmit(config);
    deleteLater();
}
