#pragma once

#include <QWidget>

class DeviceList;
class QComboBox;
class QLabel;
class QLineEdit;

// The field above the list that hides the devices not matching what is
// typed or not in the state picked, with how many it hides. Hidden until
// opened; Escape clears and hides it.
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
    QComboBox* state;
    QLabel* counts;
};
