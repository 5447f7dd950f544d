#include "DeviceFilterBar.h"

#include "DeviceList.h"
#include "DeviceModel.h"
#include "DeviceSortFilter.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

DeviceFilterBar::DeviceFilterBar(DeviceList* list, QWidget* parent)
    : QWidget(parent), list(list)
{
    setObjectName("filterBar");
    setAttribute(Qt::WA_StyledBackground);
    // The rows' font on the column's white.
    setStyleSheet("QWidget#filterBar{background:white;}\nQWidget{font: 11pt \"MS Shell Dlg 2\";}");

    field = new QLineEdit(this);
    field->setObjectName("filter");
    field->setPlaceholderText(tr("Type, serial number, IP or MAC"));
    field->setAccessibleName(tr("Filter the devices"));

    state = new QComboBox(this);
    state->setObjectName("stateFilter");
    state->setAccessibleName(tr("Show devices in this state"));
    // In the order of DeviceSortFilter::State.
    state->addItems({tr("All"), tr("Answering"), tr("Silent"), tr("Outside this computer's networks")});

    counts = new QLabel(this);
    counts->setObjectName("filterCounts");
    counts->setStyleSheet("color: rgb(112, 112, 112);");

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(field, 1);
    layout->addWidget(state);
    layout->addWidget(counts);

    connect(field, &QLineEdit::textChanged, list, [list](const QString& text) {
        list->shown()->setText(text);
        list->arrange();
    });
    connect(state, QOverload<int>::of(&QComboBox::currentIndexChanged), list, [list](int index) {
        list->shown()->setState(static_cast<DeviceSortFilter::State>(index));
        list->arrange();
    });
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
    field->clear();
    state->setCurrentIndex(0);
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
    counts->setText(tr("%1 of %2 hidden").arg(list->hiddenCount()).arg(list->model()->rowCount()));
}
