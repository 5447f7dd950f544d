#pragma once

#include <QScrollArea>

// The main window: a scroll area around the column of cards that can show a
// bar above the column, a bar below it and, in the column's place, another
// view of the devices. While the bars and the view are hidden they take no
// space, so the window is the plain scroll area it always was.
class ColumnArea : public QScrollArea
{
public:
    explicit ColumnArea(QWidget* parent = nullptr);

    // Puts `bar`, a child of the area, above the viewport whenever it is shown.
    void setTopBar(QWidget* bar);
    // And this one below it.
    void setBottomBar(QWidget* bar);
    // Puts `view`, a child of the area, over the column and its scroll bar
    // whenever it is shown.
    void setOtherView(QWidget* view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeBars();
    void watch(QWidget* widget);

    QWidget* topBar = nullptr;
    QWidget* bottomBar = nullptr;
    QWidget* otherView = nullptr;
};
