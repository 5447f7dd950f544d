/*
 * Builds the fixed items of the IP configuration dialog into a form layout: device type and serial
 * number for reading, DHCP flag, address and netmask for entry, then the buttons and three
 * messages that start hidden. setupUi creates every item first and then calls retranslateUi, which
 * fills in the fixed texts through the stored pointers. The struct only points at the items: the
 * dialog is their Qt parent and deletes them, so a pointer must not be used once the dialog is
 * gone.
 */
#include "IpAddrDialogForm.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void IpAddrDialogForm::setupUi(QDialog* dialog)
{
    // The style sheet below selects by this object name. A name set beforehand is kept, and the
    // white background then applies only if that name is IpAddrDialog too.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName("IpAddrDialog");
    dialog->resize(246, 170);
    dialog->setStyleSheet("QWidget#IpAddrDialog{\n\t\n\tbackground-color: rgb(255, 255, 255);\n}");

    // Passing the dialog installs this as its top-level layout, the one IpAddrDialog::fitHeight
    // measures through layout().
    formLayout = new QFormLayout(dialog);
    formLayout->setObjectName("formLayout");

    label_4 = new QLabel(dialog);
    label_4->setObjectName("label_4");
    formLayout->setWidget(0, QFormLayout::LabelRole, label_4);

    deviceType = new QLineEdit(dialog);
    deviceType->setObjectName("deviceType");
    // Read-only rather than disabled, so the text can still be selected and copied. Nothing is
    // read back from here or from serialNo: the request takes its serial number from the stored
    // report.
    deviceType->setReadOnly(true);
    formLayout->setWidget(0, QFormLayout::FieldRole, deviceType);

    label = new QLabel(dialog);
    label->setObjectName("label");
    formLayout->setWidget(1, QFormLayout::LabelRole, label);

    serialNo = new QLineEdit(dialog);
    serialNo->setObjectName("serialNo");
    serialNo->setReadOnly(true);
    formLayout->setWidget(1, QFormLayout::FieldRole, serialNo);

    dhcpEnable = new QCheckBox(dialog);
    dhcpEnable->setObjectName("dhcpEnable");
    // No label item in this row, as the check box carries its own text.
    formLayout->setWidget(2, QFormLayout::FieldRole, dhcpEnable);

    ipAddr = new QLineEdit(dialog);
    ipAddr->setObjectName("ipAddr");
    formLayout->setWidget(3, QFormLayout::FieldRole, ipAddr);

    label_3 = new QLabel(dialog);
    label_3->setObjectName("label_3");
    formLayout->setWidget(4, QFormLayout::LabelRole, label_3);

    ipNetmask = new QLineEdit(dialog);
    ipNetmask->setObjectName("ipNetmask");
    formLayout->setWidget(4, QFormLayout::FieldRole, ipNetmask);

    // Created without a parent; setLayout below hands it to formLayout, which then owns it.
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName("horizontalLayout");

    okButton = new QPushButton(dialog);
    okButton->setObjectName("okButton");
    horizontalLayout->addWidget(okButton);

    cancelButton = new QPushButton(dialog);
    cancelButton->setObjectName("cancelButton");
    horizontalLayout->addWidget(cancelButton);

    formLayout->setLayout(5, QFormLayout::FieldRole, horizontalLayout);

    // Belongs to row 3, beside ipAddr, although it is created after the buttons. The row number
    // places it, and a plain label takes no keyboard focus, so the focus order is unaffected.
    label_2 = new QLabel(dialog);
    label_2->setObjectName("label_2");
    formLayout->setWidget(3, QFormLayout::LabelRole, label_2);

    tooLong = new QLabel(dialog);
    tooLong->setObjectName("tooLong");
    tooLong->setStyleSheet("QLabel{color: red;}");
    tooLong->hide();
    formLayout->setWidget(6, QFormLayout::SpanningRole, tooLong);

    // Filled when needed; their texts depend on the entries and the networks.
    outsideHint = new QLabel(dialog);
    outsideHint->setObjectName("outsideHint");
    outsideHint->setStyleSheet("QLabel{color: rgb(176, 96, 0);}");
    // Wrapping makes the height depend on the width, which is why the dialog asks its layout for
    // totalHeightForWidth when it fits itself.
    outsideHint->setWordWrap(true);
    outsideHint->hide();
    formLayout->setWidget(7, QFormLayout::SpanningRole, outsideHint);

    sendProblem = new QLabel(dialog);
    sendProblem->setObjectName("sendProblem");
    sendProblem->setStyleSheet("QLabel{color: red;}");
    sendProblem->setWordWrap(true);
    sendProblem->hide();
    formLayout->setWidget(8, QFormLayout::SpanningRole, sendProblem);

    // Has to follow the creation of the items, since it dereferences their pointers without a
    // check.
    retranslateUi(dialog);

    // Connects only slots named on_object_signal. The dialog's onOkButtonClicked does not match
    // that pattern, so the dialog connects it by hand.
    QMetaObject::connectSlotsByName(dialog);
}

// The context string equals the dialog's class name, so these texts share one translation context
// with the dialog's own tr() calls. Calling it again after a language change replaces the fixed
// texts only; outsideHint and sendProblem keep what the dialog last put there.
void IpAddrDialogForm::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("IpAddrDialog", "Change IP"));
    label_4->setText(QCoreApplication::translate("IpAddrDialog", "Device type"));
    label->setText(QCoreApplication::translate("IpAddrDialog", "Serial no."));
    dhcpEnable->setText(QCoreApplication::translate("IpAddrDialog", "DHCP enable"));
    label_3->setText(QCoreApplication::translate("IpAddrDialog", "Netmask"));
    okButton->setText(QCoreApplication::translate("IpAddrDialog", "OK"));
    cancelButton->setText(QCoreApplication::translate("IpAddrDialog", "Cancel"));
    label_2->setText(QCoreApplication::translate("IpAddrDialog", "IP address"));
    tooLong->setText(QCoreApplication::translate("IpAddrDialog", "Entries too long to send."));
}
