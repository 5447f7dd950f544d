#pragma once

#include <QScrollArea>

// The main window: a scroll area around the column of rows that can show a
// bar above the column. While the bar is hidden it takes no space, so the
// window is the plain scroll area it always was.
class ColumnArea : public QScrollArea
{
public:
    explicit ColumnArea(QWidget* parent = nullptr);

    // Puts `bar`, a child of the area, above the viewport whenever it is shown.
    void setTopBar(QWidget* bar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeTopBar();

    QWidget* topBar = nullptr;
};
