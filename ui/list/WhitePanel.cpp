/*
 * Paints just the area due for repaint white, beneath its children.
 */
#include "WhitePanel.h"

#include <QPaintEvent>
#include <QPainter>

WhitePanel::WhitePanel(QWidget* parent)
    : QWidget(parent)
{
}

void WhitePanel::paintEvent(QPaintEvent* event)
{
    QPainter(this).fillRect(event->rect(), Qt::white);
}
