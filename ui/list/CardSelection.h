#pragma once

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QVector>

class DeviceList;
class Row;

// Which cards are selected, as in a file manager: a click selects one card,
// Ctrl+click adds or removes one, Shift+click takes every card shown from
// the last one clicked. From the keyboard, in a card: Ctrl+Space adds or
// removes it, Shift+Up and Shift+Down take the card above or below as well,
// Ctrl+A takes every card shown. Cards are held by their devices' serial
// numbers, so the selection stays as the list is sorted or filtered.
class CardSelection : public QObject
{
    Q_OBJECT

public:
    // Lives as long as the window, its Qt parent; watches the clicks on
    // every card and the keys in its buttons.
    CardSelection(DeviceList* list, QObject* parent);

    // The store's rows of the selected cards that are shown, in the order shown.
    QVector<int> selectedDevices() const;
    bool isSelected(int device) const;
    // Only this card, as a click on it does.
    void selectOnly(int device);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clicked(Row* row, Qt::KeyboardModifiers modifiers);
    void toggle(int device);
    void extendTo(int device);
    void show();
    QByteArray keyOf(int device) const;

    DeviceList* list;
    QSet<QByteArray> selected;
    QByteArray anchor;
};
