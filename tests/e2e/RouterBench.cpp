// Figures for the largest set of scan targets, in a lab with a router
// (in-lab --router), printed on standard error; asserts nothing:
//   router_bench [--seconds S] [--no-targets]
// The window and the task run as the program runs them, scanning
// 10.50.0.0/20 (4096 addresses) while one device behind the router answers.
// Prints the unicast scan requests sent per second, and how long the event
// loop stalled: the lateness of a 5 ms timer, its largest and its 99th
// percentile, and how many times it exceeded 50 ms. With --no-targets the
// same without targets, for the stalls that a busy machine causes anyway.
#include "LabSupport.h"

#include "DiscoveryTask.h"
#include "MainWindow.h"
#include "Startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTranslator translator;
    if (!enterLabInEnglish(translator) || qEnvironmentVariable("LAB_REMOTE").isEmpty()) {
        std::fprintf(stderr, "router_bench: run it through tests/e2e/in-lab --router\n");
        return 77;
    }
    double seconds = 10;
    const auto args = app.arguments();
    if (const auto at = args.indexOf("--seconds"); at > 0 && at + 1 < args.size())
        seconds = args.at(at + 1).toDouble();

    SimulatorProcess device(3, {"--device", "type=Remote PLC,serial=R1", "--quiet"});
    DiscoveryTask task;
    attachTask(task);
    std::vector<ScanTarget> targets;
    addScanTarget("10.50.0.0/20", &targets);
    auto window = createMainWindow();
    window->show();

    QElapsedTimer clock;
    clock.start();
    const bool withTargets = !args.contains("--no-targets");
    if (withTargets)
        task.setTargets(targets);
    const auto sentAtStart = task.targetScansSent();

    std::vector<qint64> lateness;
    qint64 worstAtMs = 0;
    QElapsedTimer tick;
    tick.start();
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const auto late = std::max<qint64>(0, tick.nsecsElapsed() / 1000 - 5000);
        if (lateness.empty() || late > *std::max_element(lateness.begin(), lateness.end()))
            worstAtMs = clock.elapsed();
        lateness.push_back(late);
        tick.restart();
    });
    probe.start(5);
    QTimer::singleShot(static_cast<int>(seconds * 1000), &app, &QApplication::quit);
    app.exec();

    const auto elapsedS = clock.nsecsElapsed() / 1e9;
    const auto sent = task.targetScansSent() - sentAtStart;
    std::sort(lateness.begin(), lateness.end());
    const auto worst = lateness.empty() ? 0 : lateness.back();
    const auto p99 = lateness.empty() ? 0 : lateness[lateness.size() * 99 / 100];
    const auto over50 = std::count_if(lateness.begin(), lateness.end(), [](qint64 us) { return us > 50000; });
    std::fprintf(stderr, "targets: %s for %.1f s\n", withTargets ? "4096 addresses (10.50.0.0/20)" : "none",
                 elapsedS);
    std::fprintf(stderr, "unicast scan requests sent: %zu, %.0f per second\n", sent, sent / elapsedS);
    std::fprintf(stderr,
                 "5 ms timer late by: largest %.1f ms (%.1f s in), 99th percentile %.1f ms, over 50 ms %ld times\n",
                 worst / 1000.0, worstAtMs / 1000.0, p99 / 1000.0, static_cast<long>(over50));
    std::fprintf(stderr, "device behind the router listed: %s\n", task.pathOf("R1").throughRouter() ? "yes" : "no");
    return 0;
}
