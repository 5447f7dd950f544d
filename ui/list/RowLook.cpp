#include "RowLook.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>

namespace RowLook {

QFont font(int points)
{
    QFont font(QStringLiteral("MS Shell Dlg 2"));
    font.setPointSize(points);
    return font;
}

void setTextColour(QWidget* widget, const QColor& colour)
{
    auto palette = widget->palette();
    // Every role a text may be drawn in, so that labels, buttons and their
    // placeholders all take it. The same palette again changes nothing.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::PlaceholderText})
        palette.setColor(role, colour);
    widget->setPalette(palette);
}

void clearTextColour(QWidget* widget)
{
    widget->setPalette(QPalette());
}

QColor answering() { return QColor(0, 128, 0); }
QColor silent() { return QColor(255, 0, 0); }
QColor outside() { return QColor(176, 96, 0); }
QColor link() { return QColor(0, 48, 86); }
QColor linkUnderMouse() { return QColor(128, 128, 128); }

} // namespace RowLook
