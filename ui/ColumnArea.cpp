#include "ColumnArea.h"

#include <QEvent>
#include <QScrollBar>

ColumnArea::ColumnArea(QWidget* parent)
    : QScrollArea(parent)
{
}

void ColumnArea::setTopBar(QWidget* bar)
{
    topBar = bar;
    bar->installEventFilter(this);
    placeTopBar();
}

bool ColumnArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == topBar && (event->type() == QEvent::Show || event->type() == QEvent::Hide ||
                              event->type() == QEvent::LayoutRequest))
        placeTopBar();
    return QScrollArea::eventFilter(watched, event);
}

void ColumnArea::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    placeTopBar();
}

void ColumnArea::placeTopBar()
{
    if (!topBar)
        return;
    const auto height = topBar->isVisibleTo(this) ? topBar->sizeHint().height() : 0;
    if (viewportMargins().top() != height)
        setViewportMargins(0, height, 0, 0);
    // As wide as the column; the scroll bar keeps its place beside both.
    topBar->setGeometry(viewport()->x(), 0, viewport()->width(), height);
}
