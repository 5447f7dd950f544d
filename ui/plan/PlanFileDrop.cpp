#include "PlanFileDrop.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace {

QString planFileOf(const QMimeData* data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return {};
    const auto url = data->urls().first();
    if (!url.isLocalFile() || !url.toLocalFile().endsWith(".csv", Qt::CaseInsensitive))
        return {};
    return url.toLocalFile();
}

} // namespace

PlanFileDrop::PlanFileDrop(QWidget* window) : QObject(window)
{
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

bool PlanFileDrop::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (planFileOf(drag->mimeData()).isEmpty())
            return false;
        drag->acceptProposedAction();
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const auto name = planFileOf(drop->mimeData());
        if (name.isEmpty())
            return false;
        drop->acceptProposedAction();
        emit dropped(name);
        return true;
    }
    return false;
}
