#include "DetailsNotices.h"

#include "WhitePanel.h"

#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>

#include <algorithm>

DetailsNotices::DetailsNotices(QWidget* column, QWidget* parent)
    : QScrollArea(parent), column(column)
{
    setObjectName("detailsNotices");
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Read, not worked in: Tab goes from the table on to the window.
    setFocusPolicy(Qt::NoFocus);
    auto* panel = new WhitePanel(nullptr);
    linesLayout = new QVBoxLayout(panel);
    linesLayout->setContentsMargins(0, 0, 0, 0);
    linesLayout->setSpacing(0);
    linesLayout->addStretch(1);
    setWidget(panel);
    hide();
    // A line of the column that changes, comes or goes asks the column for a
    // new layout; the parent shows this view and gives its height.
    column->installEventFilter(this);
    parent->installEventFilter(this);
}

bool DetailsNotices::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (watched == column && (type == QEvent::LayoutRequest || type == QEvent::ChildRemoved) && !queued &&
        parentWidget()->isVisible()) {
        // Once per pass of the event loop, however many cards changed in it.
        queued = true;
        QMetaObject::invokeMethod(this, &DetailsNotices::collect, Qt::QueuedConnection);
    } else if (watched == parentWidget() && type == QEvent::Show) {
        collect();
    } else if (watched == parentWidget() && type == QEvent::Resize) {
        fitHeight();
    }
    return QScrollArea::eventFilter(watched, event);
}

void DetailsNotices::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // Narrower, the lines wrap and need more height.
    fitHeight();
}

void DetailsNotices::collect()
{
    queued = false;
    // The column's own lines, in its order: a card is no label, the license
    // button no line.
    QVector<const QLabel*> notices;
    for (int item = 0; item < column->layout()->count(); ++item) {
        const auto* label = qobject_cast<const QLabel*>(column->layout()->itemAt(item)->widget());
        if (label && !label->isHidden() && !label->text().isEmpty())
            notices << label;
    }
    while (shown.size() < notices.size()) {
        auto* line = new QLabel(widget());
        line->setTextFormat(Qt::PlainText);
        line->setWordWrap(true);
        linesLayout->insertWidget(shown.size(), line);
        shown << line;
    }
    for (int index = 0; index < shown.size(); ++index) {
        auto* line = shown[index];
        line->setVisible(index < notices.size());
        if (index >= notices.size())
            continue;
        const auto* notice = notices[index];
        if (line->styleSheet() != notice->styleSheet())
            line->setStyleSheet(notice->styleSheet());
        line->setMargin(notice->margin());
        line->setContentsMargins(notice->contentsMargins());
        if (line->text() != notice->text())
            line->setText(notice->text());
    }
    setVisible(!notices.isEmpty());
    fitHeight();
}

void DetailsNotices::fitHeight()
{
    if (isHidden())
        return;
    const auto wanted = widget()->layout()->totalHeightForWidth(viewport()->width());
    const auto height = std::min(wanted, parentWidget()->height() * 2 / 5);
    if (height != this->height() || minimumHeight() != height)
        setFixedHeight(height);
}
