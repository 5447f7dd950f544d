#pragma once

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The items of a device row, built in code item by item. Layouts, not
// widgets, hold them together: every widget is paid for again with each of
// the hundreds of rows a plant may have.
struct RowForm
{
    QHBoxLayout* horizontalLayout = nullptr;
    // The white panel's items: the three lines and the two buttons. The row
    // paints the panel where this layout lies.
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QLabel* devicetype = nullptr;
    QLabel* serialno = nullptr;
    QLabel* ip = nullptr;
    QPushButton* openweb = nullptr;
    QPushButton* changeip = nullptr;

    void setupUi(QWidget* row);
    void retranslateUi();
};
