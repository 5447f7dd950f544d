#pragma once

class QColor;
class QFont;
class QWidget;

// The colours and fonts of the column and its rows, set on the widgets
// themselves. A style sheet on the column or a row would give the same look,
// but puts every widget below it through style sheet rules, which made
// listing a thousand devices take twice as long.
namespace RowLook {

// The font of a row's texts, in points.
QFont font(int points);

// Colours the text of a label or button, in every state of the widget.
void setTextColour(QWidget* widget, const QColor& colour);
// Back to the text colour the widget would have by itself.
void clearTextColour(QWidget* widget);

QColor answering();
QColor silent();
// Apart from the green and red of the device type, and dark enough to read.
QColor outside();
QColor link();
QColor linkUnderMouse();

} // namespace RowLook
