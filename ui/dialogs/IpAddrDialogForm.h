#pragma once

class QCheckBox;
class QDialog;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// The items of the IP configuration dialog, built in code item by item. Their
// creation order is the dialog's focus order and makes OK the default button.
struct IpAddrDialogForm
{
    QFormLayout* formLayout = nullptr;
    QLabel* label_4 = nullptr;
    QLineEdit* deviceType = nullptr;
    QLabel* label = nullptr;
    QLineEdit* serialNo = nullptr;
    QCheckBox* dhcpEnable = nullptr;
    QLineEdit* ipAddr = nullptr;
    QLabel* label_3 = nullptr;
    QLineEdit* ipNetmask = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* tooLong = nullptr;
    QLabel* outsideHint = nullptr;
    QLabel* sendProblem = nullptr;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};
