/*
 * Joins a text field to the list in both directions: each edit goes to the list as its new filter,
 * and the list's change signal brings the counts back into the label. The bar keeps no filter
 * state beyond the field's text, so clearing the field is what shows all rows again.
 */
#include "DeviceFilterBar.h"

#include "DeviceList.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

DeviceFilterBar::DeviceFilterBar(DeviceList* list, QWidget* parent)
    : QWidget(parent), list(list)
{
    setObjectName("filterBar");
    // Without this a QWidget subclass does not paint its style sheet background.
    setAttribute(Qt::WA_StyledBackground);
    // The rows' font on the column's white.
    setStyleSheet("QWidget#filterBar{background:white;}\nQWidget{font: 11pt \"MS Shell Dlg 2\";}");

    field = new QLineEdit(this);
    field->setObjectName("filter");
    field->setPlaceholderText(tr("Type, serial number, IP or MAC"));
    field->setAccessibleName(tr("Filter the devices"));

    counts = new QLabel(this);
    counts->setObjectName("filterCounts");
    counts->setStyleSheet("color: rgb(112, 112, 112);");

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(field, 1);
    layout->addWidget(counts);

    connect(field, &QLineEdit::textChanged, list, &DeviceList::setFilter);
    connect(list, &DeviceList::countsChanged, this, &DeviceFilterBar::showCounts);
    hide();
}

void DeviceFilterBar::open()
{
    // Shown first, because showCounts() does nothing while the bar is hidden.
    show();
    showCounts();
    field->setFocus(Qt::ShortcutFocusReason);
    field->selectAll();
}

void DeviceFilterBar::dismiss()
{
    // Clearing emits textChanged, which lifts the filter; hiding alone would leave rows filtered
    // out. The bar needs a parent to take the focus.
    field->clear();
    hide();
    parentWidget()->setFocus(Qt::OtherFocusReason);
}

void DeviceFilterBar::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        dismiss();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Only while shown: laying out the hidden bar for every new row would cost
// more than the row itself.
void DeviceFilterBar::showCounts()
{
    if (isHidden())
        return;
    counts->setText(tr("%1 of %2 hidden").arg(list->hiddenCount()).arg(list->rows().size()));
}
