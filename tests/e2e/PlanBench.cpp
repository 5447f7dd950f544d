// Applies an address plan from the real window in the lab and prints figures
// on standard error:
//   tests/netns/run-in-netns tests/e2e/in-lab build/tests/e2e/plan_bench [--devices N]
// how long one device takes from Apply to its confirmation, how long N
// devices take together, and the longest event-loop stall meanwhile.
#include "LabSupport.h"

#include "DeviceList.h"
#include "DeviceModel.h"
#include "DiscoveryTask.h"
#include "MainWindow.h"
#include "OpenPlan.h"
#include "PlanApply.h"
#include "Startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

#include <cstdio>

namespace {

// Waits in the event loop until `done` holds or `seconds` have passed.
bool waitFor(const std::function<bool()>& done, int seconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < seconds * 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    return done();
}

// Applies a plan that moves the devices PREFIX00001... to NETWORK.100 and
// on; returns the seconds to the last confirmation, or -1.
double applyPlan(QScrollArea* window, const QString& prefix, const QString& network, int devices, qint64* longestStall)
{
    static QTemporaryDir files;
    QByteArray text = "serialno,dhcp,address,netmask\r\n";
    for (int n = 1; n <= devices; ++n)
        text += QString("%1%2,no,%3.%4,255.255.255.0\r\n").arg(prefix).arg(n, 5, 10, QChar('0')).arg(network).arg(99 + n).toUtf8();
    QFile file(files.filePath(prefix + "plan.csv"));
    file.open(QIODevice::WriteOnly);
    file.write(text);
    file.close();
    auto* plan = window->findChild<OpenPlan*>("openPlan");
    QString error;
    plan->open(file.fileName(), &error);
    QCoreApplication::processEvents();
    PlanApply apply(discoveryTask, deviceList->model(), *plan, nullptr);
    if (!apply.conflicts().empty()) {
        std::fprintf(stderr, "plan_bench: %s\n", qPrintable(apply.summaryText()));
        return -1;
    }

    // A 5 ms timer: how late it runs is how long the event loop stalled.
    QElapsedTimer tick;
    qint64 stall = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        stall = std::max(stall, tick.restart() - 5);
    });
    QElapsedTimer clock;
    clock.start();
    tick.start();
    probe.start(5);
    apply.start();
    const auto done = waitFor([&] { return apply.finished(); }, 60);
    const auto seconds = clock.elapsed() / 1000.0;
    probe.stop();
    *longestStall = stall;
    return done && apply.count(PlanApply::Outcome::Confirmed) == devices ? seconds : -1;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTranslator translator;
    if (!enterLabInEnglish(translator))
        return 1;
    int devices = 100;
    for (int i = 1; i + 1 < argc; ++i) {
        if (QString(argv[i]) == "--devices")
            devices = QString(argv[i + 1]).toInt();
    }
    DiscoveryTask task;
    attachTask(task);
    auto window = createMainWindow();
    window->show();

    SimulatorProcess one(1, {"--count", "1", "--serial-prefix", "ONE-", "--quiet"});
    SimulatorProcess rack(2, {"--count", QString::number(devices), "--serial-prefix", "RACK-", "--quiet"});
    if (!waitFor([&] { return deviceList->model()->rowCount() == devices + 1; }, 30)) {
        std::fprintf(stderr, "plan_bench: the devices did not all answer\n");
        return 1;
    }
    qint64 stallOne = 0;
    qint64 stallAll = 0;
    const auto oneSeconds = applyPlan(window.get(), "ONE-", "10.77.1", 1, &stallOne);
    const auto allSeconds = applyPlan(window.get(), "RACK-", "10.77.2", devices, &stallAll);
    std::fprintf(stderr, "plan_bench: one device confirmed after %.2f s (longest event-loop stall %lld ms)\n",
                 oneSeconds, static_cast<long long>(stallOne));
    std::fprintf(stderr, "plan_bench: %d devices confirmed after %.2f s, %.2fx one device (longest event-loop stall %lld ms)\n",
                 devices, allSeconds, oneSeconds > 0 ? allSeconds / oneSeconds : 0.0, static_cast<long long>(stallAll));
    return oneSeconds > 0 && allSeconds > 0 ? 0 : 1;
}
