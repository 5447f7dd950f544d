#pragma once

#include <QVector>

class QBoxLayout;
class QWidget;

// Puts the widgets of `layout` from its item `first` on in the order of
// `order`, which names each widget of those items once; the items before and
// after them stay. Only the span from the first to the last widget out of
// place is taken out and put back, as it is, with its stretch. Qt's own
// removeWidget and insertWidget each search the whole layout for the widget,
// which makes reordering a long column quadratic; this is linear. Returns
// whether any widget moved; the layout is laid out again only then.
bool putWidgetsInOrder(QBoxLayout* layout, int first, const QVector<QWidget*>& order);
