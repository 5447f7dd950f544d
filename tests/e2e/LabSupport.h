#pragma once

#include "MainWindowColumn.h"

#include <QColor>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <memory>
#include <vector>

class DiscoveryTask;
class IpAddrDialog;
class QScrollArea;

// Why this process must not open sockets, or an empty text when it runs in a
// lab host namespace (tests/e2e/in-lab) that holds only lo and the lab's links.
QString labRefusal();
// For a test that opens sockets: whether it may (the reason why not goes to
// the test log), and when it may, the English texts that the test compares
// with loaded into `translator`.
bool enterLabInEnglish(QTranslator& translator);

// The real main window on a real discovery task, as the program makes them,
// for the tests of one lab, in English; shown and the active window.
class LabWindow
{
public:
    LabWindow();
    ~LabWindow();
    // False, and no socket opened, outside a lab.
    bool open();
    // The window first: its rows reach the task.
    void close();
    DiscoveryTask& task() const;
    QScrollArea* window() const;

private:
    QTranslator translator;
    std::unique_ptr<DiscoveryTask> task_;
    std::unique_ptr<QScrollArea> window_;
};

// One simulator process in a device namespace of the lab.
class SimulatorProcess
{
public:
    // `network` is 1 or 2, the lab's device namespace, or 3, the network
    // behind the router (in-lab --router).
    SimulatorProcess(int network, const QStringList& arguments);
    ~SimulatorProcess();
    bool started() const;
    bool finished() const;
    QString output();
    int countLines(const QString& text);
    void stop();

private:
    QProcess process;
    QString collected;
};

// Datagrams the host's UDP took in, and those it dropped for a full socket
// buffer; counted for this network namespace only.
struct UdpCounters
{
    long in = 0;
    long dropped = 0;
};
UdpCounters udpCounters();
// Gives every datagram socket of this process the kernel's default receive
// buffer again, in place of the larger one the program asks for, as a
// Windows socket has it; the kernel doubles what it is asked for.
void useDefaultReceiveBuffers();

// The rows of the main window whose serial number starts with `prefix`.
std::vector<Row*> rowsWithPrefix(const QString& prefix);
Row* rowFor(const QString& serial);
// The colour in which the row draws its device type.
QColor typeColour(Row* row);
QString labelText(Row* row, const char* name);
// The visible IP configuration dialog, or null.
IpAddrDialog* openDialog();
