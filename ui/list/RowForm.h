#pragma once

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The items of a device row, built in code item by item.
struct RowForm
{
    QHBoxLayout* horizontalLayout = nullptr;
    QWidget* background = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QWidget* verticalWidget = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QLabel* devicetype = nullptr;
    QLabel* serialno = nullptr;
    QLabel* ip = nullptr;
    QPushButton* openweb = nullptr;
    QPushButton* changeip = nullptr;

    void setupUi(QWidget* row);
    void retranslateUi();
};
