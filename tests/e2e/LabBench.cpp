// Runs the program's start-up code in the lab with instrumentation and prints
// figures on standard error (standard output carries the program's own log):
//   lab_bench --devices N --seconds S [--default-receive-buffer]
// how long until N rows are shown, the event-loop stalls meanwhile, reports
// received, rows that turned red after they first appeared (in all, and once
// every row existed for a while), how late a 10 ms timer ran, CPU time (in all
// and once every row was shown), memory per row, the datagrams the host took
// in or dropped, and how long a row's configuration dialog takes to open.
// With --default-receive-buffer the program's sockets keep the kernel's
// default receive buffer instead of the larger one the program asks for, as
// a Windows socket does.
#include "LabSupport.h"

#include "DiscoveryTask.h"
#include "DrawnColours.h"
#include "IpAddrDialog.h"
#include "MainWindow.h"
#include "Row.h"
#include "Startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QLocale>
#include <QScrollArea>
#include <QSet>
#include <QTimer>
#include <QTranslator>

#include <sys/resource.h>

#include <cstdio>

namespace {

long statusKb(const char* field)
{
    QFile status("/proc/self/status");
    status.open(QIODevice::ReadOnly);
    for (const auto& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(static_cast<int>(qstrlen(field))).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Opens the configuration dialog of the row as a click does and waits until
// it is on screen; returns the milliseconds that took.
qint64 openDialogMs(Row* row)
{
    QElapsedTimer elapsed;
    elapsed.start();
    row->findChild<QPushButton*>("changeip")->click();
    IpAddrDialog* dialog = nullptr;
    while (!dialog || !dialog->isVisible()) {
        QCoreApplication::processEvents();
        for (auto* widget : QApplication::topLevelWidgets())
            dialog = dialog ? dialog : qobject_cast<IpAddrDialog*>(widget);
    }
    QCoreApplication::processEvents();
    const auto ms = elapsed.elapsed();
    dialog->reject();
    return ms;
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Sees every style change of a row's device type; red means the row went stale.
class RedCounter : public QObject
{
public:
    QSet<QString> redRows;
    // Reds once every row existed and had been refreshed by a full scan.
    QSet<QString> redRowsSettled;
    bool settled = false;

    void watch(Row* row)
    {
        auto* label = row->findChild<QLabel*>("devicetype");
        label->setProperty("benchSerial", row->serialno());
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::PaletteChange) {
            auto* label = static_cast<QLabel*>(watched);
            if (textColour(label) == QColor(255, 0, 0)) {
                redRows.insert(label->property("benchSerial").toString());
                if (settled)
                    redRowsSettled.insert(label->property("benchSerial").toString());
            }
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const auto args = app.arguments();
    const auto devices = args.value(args.indexOf("--devices") + 1).toInt();
    const auto seconds = args.value(args.indexOf("--seconds") + 1).toDouble();
    const auto refusal = labRefusal();
    if (!refusal.isEmpty() || seconds <= 0) {
        std::fprintf(stderr, "lab_bench: %s\n", refusal.isEmpty() ? "usage: lab_bench --devices N --seconds S"
                                                                  : qPrintable("refusing: " + refusal));
        return 1;
    }

    QElapsedTimer clock;
    clock.start();
    const auto cpuAtStart = cpuSeconds();
    const auto rssAtStart = statusKb("VmRSS:");
    QTranslator translator;
    loadTranslation(translator, QLocale(QLocale::English, QLocale::UnitedStates));
    DiscoveryTask task;
    attachTask(task);
    long reports = 0;
    std::vector<int> perSecond;
    QObject::connect(&task, &DiscoveryTask::onReportReceived, [&] {
        ++reports;
        const auto second = static_cast<size_t>(clock.elapsed() / 1000);
        perSecond.resize(std::max(perSecond.size(), second + 1));
        ++perSecond[second];
    });
    auto window = createMainWindow();
    window->show();

    // The transport opens its sockets as addresses come and go; new ones are
    // caught within 100 ms.
    QTimer receiveBuffers;
    if (args.contains("--default-receive-buffer")) {
        useDefaultReceiveBuffers();
        QObject::connect(&receiveBuffers, &QTimer::timeout, useDefaultReceiveBuffers);
        receiveBuffers.start(100);
    }

    // Listed means shown: a row that exists but is not visible yet does not count.
    qint64 allListedMs = -1;
    double listingCpuS = -1;
    double cpuWhenSettled = -1;
    qint64 settledAtMs = -1;
    RedCounter reds;
    size_t watched = 0;
    size_t shown = 0;
    QTimer rowCheck;
    QObject::connect(&rowCheck, &QTimer::timeout, [&] {
        // Once every row is shown there is nothing more to look for; walking
        // the column every 5 ms would then cost more than the program itself.
        if (allListedMs < 0) {
            const auto all = columnRows();
            for (; watched < all.size(); ++watched)
                reds.watch(all[watched]);
            while (shown < all.size() && all[shown]->isVisible())
                ++shown;
            if (devices > 0 && static_cast<int>(shown) >= devices) {
                allListedMs = clock.elapsed();
                listingCpuS = cpuSeconds() - cpuAtStart;
            }
        }
        reds.settled = allListedMs >= 0 && clock.elapsed() > allListedMs + 2500;
        if (reds.settled && settledAtMs < 0) {
            settledAtMs = clock.elapsed();
            cpuWhenSettled = cpuSeconds();
        }
    });
    rowCheck.start(5);

    // A 10 ms timer that notes how much later than due each firing comes;
    // while rows are still coming, each lateness over 50 ms counts as a stall.
    qint64 worstLateMs = 0;
    qint64 worstListingLateMs = 0;
    int listingStalls = 0;
    qint64 lastFire = clock.elapsed();
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const auto now = clock.elapsed();
        const auto late = now - lastFire - 10;
        worstLateMs = std::max(worstLateMs, late);
        if (allListedMs < 0 || now <= allListedMs + 500) {
            worstListingLateMs = std::max(worstListingLateMs, late);
            listingStalls += late > 50 ? 1 : 0;
        }
        lastFire = now;
    });
    probe.start(10);

    const auto udpAtStart = udpCounters();
    const auto rssBeforeRows = statusKb("VmRSS:");
    long rssMidway = -1;
    qint64 dialogMs = -1;
    QTimer::singleShot(static_cast<int>(seconds * 500), [&] { rssMidway = statusKb("VmRSS:"); });
    QTimer::singleShot(static_cast<int>(seconds * 1000), [&] {
        const auto all = columnRows();
        if (!all.empty())
            dialogMs = openDialogMs(all.back());
        app.quit();
    });
    app.exec();
    const auto udp = udpCounters();
    const auto rowCount = columnRows().size();

    const auto wall = clock.elapsed() / 1000.0;
    const auto rssEnd = statusKb("VmRSS:");
    const auto settledCpu = settledAtMs < 0 ? -1.0 : 100.0 * (cpuSeconds() - cpuWhenSettled) * 1000 / (clock.elapsed() - settledAtMs);
    std::fprintf(stderr,
                 "bench: devices %d rows %zu all_listed_ms %lld listing_cpu_ms %.0f listing_stalls_over_50ms %d listing_worst_late_ms %lld reports %ld "
                 "red_rows %d red_rows_settled %d worst_timer_late_ms %lld cpu_percent %.2f settled_cpu_percent %.2f "
                 "rss_start_kb %ld rss_mid_kb %ld rss_end_kb %ld peak_rss_kb %ld kb_per_row %.1f udp_in %ld udp_dropped %ld "
                 "dialog_open_ms %lld wall_s %.1f\n",
                 devices, rowCount, static_cast<long long>(allListedMs), listingCpuS * 1000, listingStalls, static_cast<long long>(worstListingLateMs),
                 reports, reds.redRows.size(), reds.redRowsSettled.size(), static_cast<long long>(worstLateMs),
                 100.0 * (cpuSeconds() - cpuAtStart) / wall, settledCpu, rssAtStart, rssMidway, rssEnd, statusKb("VmHWM:"),
                 rowCount ? double(rssEnd - rssBeforeRows) / rowCount : 0.0, udp.in - udpAtStart.in,
                 udp.dropped - udpAtStart.dropped, static_cast<long long>(dialogMs), wall);
    std::fprintf(stderr, "bench: reports per second:");
    for (auto n : perSecond)
        std::fprintf(stderr, " %d", n);
    std::fprintf(stderr, "\n");
    return 0;
}
