#pragma once

#include <QScrollArea>
#include <QVector>

class QLabel;
class QVBoxLayout;

// Below the details view: the lines the column of cards shows beside its
// cards (searching, why nothing is found, a full list, the open address
// plan), which the table would otherwise cover. Read from the column itself,
// so the two views never tell different things. Hidden while there are none;
// at most two fifths of its parent's height, scrolled beyond.
class DetailsNotices : public QScrollArea
{
public:
    DetailsNotices(QWidget* column, QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void collect();
    void fitHeight();

    QWidget* column;
    QVBoxLayout* linesLayout;
    QVector<QLabel*> shown;
    bool queued = false;
};
