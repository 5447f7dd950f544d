#pragma once

#include <QSortFilterProxyModel>
#include <QString>
#include <QVector>

class DeviceModel;

// Which devices the list shows and in which order, for both of its views:
// a text that the type, serial number, IP or MAC must contain (ignoring
// case) and a state. Sorted by a column, IPs go by their value, serial
// numbers as people read them (A2 before A10) and the state silent first
// or last; devices with equal values keep the order of their first answer
// in either direction, so that no row jumps when a device reports, and
// unknown values go to the bottom in both. Unsorted, the devices are in the
// order of their first answer.
class DeviceSortFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    enum class State { All, Answering, Silent, Outside };

    explicit DeviceSortFilter(DeviceModel* model, QObject* parent = nullptr);

    void setText(const QString& text);
    void setState(State state);
    State state() const;
    // Every device of the store is shown.
    bool showsAll() const;
    bool accepts(int sourceRow) const;
    // The store's rows of the devices shown, in the order shown.
    QVector<int> shownRows() const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    DeviceModel* devices;
    QString text;
    State state_ = State::All;
};
