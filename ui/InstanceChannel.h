#pragma once

#include <QObject>
#include <QString>

#include <memory>

// A local channel beside the one-instance lock, through which a second start
// asks the running instance to bring its window forward. Only the holder of
// the lock listens. Linux: an AF_UNIX socket in the lock's folder, which is
// the user's alone; Windows: a named pipe whose name comes from the lock's
// path. The platform's file is chosen by the build.
class InstanceChannel : public QObject
{
    Q_OBJECT

public:
    explicit InstanceChannel(const QString& lockPath, QObject* parent = nullptr);
    ~InstanceChannel() override;

    // For the holder of the lock. False, after a debug line, where no
    // channel can be opened; the program runs on without.
    bool listen();

    // For a second start: asks the listening instance to come forward and
    // waits up to waitMs for its answer; on Windows it also lets that
    // instance take the foreground, which only the start that the user has
    // just made may give. True once the instance answered.
    bool askToComeForward(int waitMs) const;

signals:
    void comeForwardAsked();

private:
    // What an asker writes, and what the listener answers once it came forward.
    static constexpr char request[] = "come forward\n";
    static constexpr char answered[] = "ok\n";

    struct Listener;
    void answer();

    QString lockPath;
    std::unique_ptr<Listener> listener;
};
