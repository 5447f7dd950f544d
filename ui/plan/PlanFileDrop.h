#pragma once

#include <QObject>
#include <QString>

class QWidget;

// Takes a CSV file dropped on the window as an address plan to open: one
// local file whose name ends in .csv; anything else is not accepted.
class PlanFileDrop : public QObject
{
    Q_OBJECT

public:
    // Lives as long as `window`, its Qt parent.
    explicit PlanFileDrop(QWidget* window);

signals:
    void dropped(const QString& fileName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
