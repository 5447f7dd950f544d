#pragma once

#include <QWidget>

class DeviceList;
class QLabel;
class QLineEdit;

// The field above the list that hides the rows not matching what is typed,
// with how many rows it hides. Hidden until opened; Escape clears and hides it.
class DeviceFilterBar : public QWidget
{
    Q_OBJECT

public:
    DeviceFilterBar(DeviceList* list, QWidget* parent);

    void open();
    void dismiss();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showCounts();

    DeviceList* list;
    QLineEdit* field;
    QLabel* counts;
};
