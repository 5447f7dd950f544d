// Prints how long the main window takes to list N devices whose reports all
// wait at once, through the real task, list and rows on the scripted
// transport: no socket, so it runs anywhere and under callgrind, the figure
// to profile the listing by. Also counts the paint events that widgets got
// meanwhile: rows in view painted again and again, or rows out of view
// painted at all, show there. Asserts nothing.
//   ui_listing_benchmark [N]   (QT_QPA_PLATFORM=offscreen)
#include "DeviceList.h"
#include "Row.h"
#include "UiTestSupport.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>

namespace {

double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int devices = argc > 1 ? std::atoi(argv[1]) : 1000;
    QTranslator translator;
    loadTranslationQuietly(translator, QLocale(QLocale::English, QLocale::UnitedStates));
    ScriptedTask scripted;
    attachTask(scripted.task);
    auto window = showActiveMainWindow();
    QCoreApplication::processEvents();

    for (int i = 0; i < devices; ++i) {
        const auto serial = "B" + std::to_string(100000 + i);
        const auto report = makeReport("Brenk PLC 5403", serial, "10.77.1." + std::to_string(2 + i % 250));
        scripted.script->incoming.push_back(encodedWith([&](Outstream& out) { writeReport(out, report); }));
    }
    QElapsedTimer wall;
    wall.start();
    const auto cpuAtStart = cpuMs();
    qint64 worstGapMs = 0;
    qint64 lastPass = 0;
    QTimer passes;
    QObject::connect(&passes, &QTimer::timeout, [&] {
        worstGapMs = std::max(worstGapMs, wall.elapsed() - lastPass);
        lastPass = wall.elapsed();
    });
    passes.start(0);
    PaintCounter painted;
    app.installEventFilter(&painted);
    scripted.task.tickRecv();
    auto listed = [&] {
        const auto& rows = deviceList->rows();
        return rows.size() == devices && rows.back()->isVisible();
    };
    while (!listed())
        QCoreApplication::processEvents();
    std::printf("listing: devices %d wall_ms %lld cpu_ms %.0f longest_pass_ms %lld paint_events %d\n", devices,
                static_cast<long long>(wall.elapsed()), cpuMs() - cpuAtStart, static_cast<long long>(worstGapMs),
                painted.paints);
    forgetMainWindowPointers();
    return 0;
}
