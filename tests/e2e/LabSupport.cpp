#include "LabSupport.h"

#include "DiscoveryTask.h"
#include "DrawnColours.h"
#include "IpAddrDialog.h"
#include "MainWindow.h"
#include "MainWindowColumn.h"
#include "NetnsIsolation.h"
#include "Row.h"
#include "Startup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <sys/socket.h>

QString labRefusal()
{
    if (qEnvironmentVariable("LAB_OUTER_NETNS").isEmpty())
        return "not started in a lab; run through tests/e2e/in-lab";
    // The lab names its links; a lab with a router has one more.
    std::vector<std::string> links;
    // Without the variable the two default links are expected. Empty parts are skipped, so a
    // doubled space doesn't add a link without a name.
    for (const auto& link : qEnvironmentVariable("LAB_HOST_INTERFACES", "bdh1 bdh2").split(' ', Qt::SkipEmptyParts))
        links.push_back(link.toStdString());
    return QString::fromStdString(isolationProblem(links));
}

bool enterLabInEnglish(QTranslator& translator)
{
    const auto refusal = labRefusal();
    if (!refusal.isEmpty()) {
        qWarning("refusing to open sockets: %s", qPrintable(refusal));
        return false;
    }
    loadTranslation(translator, QLocale(QLocale::English, QLocale::UnitedStates));
    return true;
}

LabWindow::LabWindow() = default;

LabWindow::~LabWindow()
{
    close();
}

bool LabWindow::open()
{
    if (!enterLabInEnglish(translator))
        return false;
    task_ = std::make_unique<DiscoveryTask>();
    attachTask(*task_);
    window_ = createMainWindow();
    window_->show();
    QApplication::setActiveWindow(window_.get());
    return true;
}

void LabWindow::close()
{
    window_.reset();
    task_.reset();
}

DiscoveryTask& LabWindow::task() const
{
    return *task_;
}

QScrollArea* LabWindow::window() const
{
    return window_.get();
}

SimulatorProcess::SimulatorProcess(int network, const QStringList& arguments)
{
    const auto ns = qEnvironmentVariable(network == 1 ? "LAB_DEV1" : network == 2 ? "LAB_DEV2" : "LAB_REMOTE");
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The ip tool replaces itself with the simulator after entering the namespace, so the signals
    // sent by stop() reach the simulator itself. A failed start isn't reported here; callers ask
    // started().
    process.start("ip", QStringList{"netns", "exec", ns, BRENK_SIMULATOR} + arguments);
    process.waitForStarted(5000);
}

SimulatorProcess::~SimulatorProcess()
{
    stop();
}

bool SimulatorProcess::started() const
{
    return process.state() == QProcess::Running;
}

bool SimulatorProcess::finished() const
{
    return process.state() == QProcess::NotRunning;
}

QString SimulatorProcess::output()
{
    // readAll() empties the pipe, so the text is added to what was collected before; each call
    // returns everything since the start.
    collected += QString::fromUtf8(process.readAll());
    return collected;
}

int SimulatorProcess::countLines(const QString& text)
{
    // Counts occurrences of the text, so two on one line count twice.
    return output().count(text);
}

void SimulatorProcess::stop()
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
    // Takes in what the child printed while ending, so its last lines can still be read after
    // stop().
    output();
}

UdpCounters udpCounters()
{
    QFile snmp("/proc/self/net/snmp");
    snmp.open(QIODevice::ReadOnly);
    QList<QByteArray> names;
    for (const auto& line : snmp.readAll().split('\n')) {
        if (!line.startsWith("Udp: "))
            continue;
        const auto fields = line.simplified().split(' ');
        if (names.isEmpty()) {
            names = fields;
            continue;
        }
        return {fields.value(names.indexOf("InDatagrams")).toLong(), fields.value(names.indexOf("RcvbufErrors")).toLong()};
    }
    return {};
}

void useDefaultReceiveBuffers()
{
    QFile defaultSize("/proc/sys/net/core/rmem_default");
    defaultSize.open(QIODevice::ReadOnly);
    const int asked = defaultSize.readAll().trimmed().toInt() / 2;
    for (const auto& name : QDir("/proc/self/fd").entryList(QDir::Files | QDir::System)) {
        const int fd = name.toInt();
        int type = 0;
        socklen_t size = sizeof type;
        if (asked > 0 && getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &size) == 0 && type == SOCK_DGRAM)
            setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &asked, sizeof asked);
    }
}

std::vector<Row*> rowsWithPrefix(const QString& prefix)
{
    std::vector<Row*> result;
    for (auto* row : columnRows()) {
        if (row->serialno().startsWith(prefix))
            result.push_back(row);
    }
    return result;
}

Row* rowFor(const QString& serial)
{
    for (auto* row : columnRows()) {
        if (row->serialno() == serial)
            return row;
    }
    return nullptr;
}

QColor typeColour(Row* row)
{
    return textColour(row->findChild<QLabel*>("devicetype"));
}

QString labelText(Row* row, const char* name)
{
    // The name has to belong to a label or a push button in the row; labels are tried first.
    if (auto* label = row->findChild<QLabel*>(name))
        return label->text();
    return row->findChild<QPushButton*>(name)->text();
}

IpAddrDialog* openDialog()
{
    for (auto* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<IpAddrDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}
