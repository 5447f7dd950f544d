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
    watch(bar);
}

void ColumnArea::setBottomBar(QWidget* bar)
{
    bottomBar = bar;
    watch(bar);
}

void ColumnArea::setOtherView(QWidget* view)
{
    otherView = view;
    watch(view);
}

void ColumnArea::watch(QWidget* widget)
{
    widget->installEventFilter(this);
    placeBars();
}

bool ColumnArea::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == topBar || watched == bottomBar || watched == otherView) &&
        (event->type() == QEvent::Show || event->type() == QEvent::Hide || event->type() == QEvent::LayoutRequest))
        placeBars();
    return QScrollArea::eventFilter(watched, event);
}

void ColumnArea::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    placeBars();
}

void ColumnArea::placeBars()
{
    const auto heightOf = [this](QWidget* bar) {
        return bar && bar->isVisibleTo(this) ? bar->sizeHint().height() : 0;
    };
    const auto top = heightOf(topBar);
    const auto bottom = heightOf(bottomBar);
    if (viewportMargins() != QMargins(0, top, 0, bottom))
        setViewportMargins(0, top, 0, bottom);
    // As wide as the column, whose scroll bar keeps its place beside them;
    // as wide as the window over the other view.
    const auto other = otherView && otherView->isVisibleTo(this);
    const auto x = other ? 0 : viewport()->x();
    const auto width = other ? this->width() : viewport()->width();
    if (topBar)
        topBar->setGeometry(x, 0, width, top);
    if (bottomBar)
        bottomBar->setGeometry(x, height() - bottom, width, bottom);
    if (other) {
        otherView->setGeometry(0, top, this->width(), height() - top - bottom);
        otherView->raise();
    }
}
