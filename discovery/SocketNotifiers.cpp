#include "SocketNotifiers.h"

#include <QEvent>
#include <QSocketNotifier>

SocketNotifiers::SocketNotifiers(std::function<void(SocketHandle)> readable) : readable(std::move(readable)) {}

SocketNotifiers::~SocketNotifiers() = default;

void SocketNotifiers::opened(SocketHandle handle)
{
    auto* notifier = new QSocketNotifier(static_cast<qintptr>(handle), QSocketNotifier::Read, this);
    // Seen as the event that the notifier turns into its signal, which Qt
    // 5.15 overloads in a way that a pointer to it cannot name.
    notifier->installEventFilter(this);
    notifiers[handle] = notifier;
}

// A socket may close inside the read that its own notifier started: the
// notifier lets go of the socket at once and goes once the read is over.
void SocketNotifiers::closing(SocketHandle handle)
{
    const auto found = notifiers.find(handle);
    if (found == notifiers.end())
        return;
    found->second->setEnabled(false);
    found->second->deleteLater();
    notifiers.erase(found);
}

std::size_t SocketNotifiers::count() const
{
    return notifiers.size();
}

bool SocketNotifiers::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::SockAct)
        readable(static_cast<SocketHandle>(static_cast<QSocketNotifier*>(watched)->socket()));
    return QObject::eventFilter(watched, event);
}
