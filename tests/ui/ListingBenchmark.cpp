// Prints how long the main window takes to list N devices whose reports all
// wait at once, through the real task, list and rows on the scripted
// transport: no socket, so it runs anywhere and under callgrind, the figure
// to profile the listing by. Also counts the paint events that widgets got
// meanwhile: rows in view painted again and again, or rows out of view
// painted at all, show there. With "details", the same with the details view
// shown, then the CPU time of sorting by each column both ways and of one
// keystroke in the filter, in the view shown; first of all, the first order
// the cards are put in. Asserts nothing.
//   ui_listing_benchmark [N] [cards|details]   (QT_QPA_PLATFORM=offscreen)
#include "DeviceFilterBar.h"
#include "DeviceList.h"
#include "DeviceModel.h"
#include "DeviceSortFilter.h"
#include "DeviceTable.h"
#include "ListChoice.h"
#include "Row.h"
#include "UiTestSupport.h"

#include <QElapsedTimer>
#include <QLineEdit>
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
    const auto details = argc > 2 && std::string(argv[2]) == "details";
    QTranslator translator;
    loadTranslationQuietly(translator, QLocale(QLocale::English, QLocale::UnitedStates));
    if (details) {
        // The details view by itself: the store, its filter and the table,
        // given every report at once as a receive tick would, then drawn.
        DeviceModel model(nullptr);
        DeviceSortFilter shown(&model);
        ListChoice choice;
        DeviceTable table(&shown, &choice, nullptr);
        table.resize(900, 600);
        table.show();
        QCoreApplication::processEvents();
        PaintCounter painted;
        table.viewport()->installEventFilter(&painted);
        const auto before = cpuMs();
        for (int i = 0; i < devices; ++i)
            model.handle(makeReport("Brenk PLC 5403", "B" + std::to_string(100000 + i),
                                    "10.77.1." + std::to_string(2 + i % 250)));
        while (painted.paints == 0)
            QCoreApplication::processEvents();
        std::printf("details view alone: devices %d cpu_ms %.1f\n", devices, cpuMs() - before);
    }
    ScriptedTask scripted;
    attachTask(scripted.task);
    auto window = showActiveMainWindow();
    if (details)
        listChoiceOf(window.get())->setView(ListChoice::View::Details);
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
    auto* table = window->findChild<DeviceTable*>();
    auto listed = [&] {
        const auto& rows = deviceList->rows();
        if (details)
            return table->model()->rowCount() == devices && rows.size() == devices && rows.back()->isVisible();
        return rows.size() == devices && rows.back()->isVisible();
    };
    while (!listed())
        QCoreApplication::processEvents();
    std::printf("listing: devices %d wall_ms %lld cpu_ms %.0f longest_pass_ms %lld paint_events %d\n", devices,
                static_cast<long long>(wall.elapsed()), cpuMs() - cpuAtStart, static_cast<long long>(worstGapMs),
                painted.paints);
    app.removeEventFilter(&painted);
    if (!details) {
        forgetMainWindowPointers();
        return 0;
    }

    // Each as the user asks for it: the order chosen, then whatever the
    // event loop does before the window is drawn again.
    auto* choice = listChoiceOf(window.get());
    const auto viewName = [](ListChoice::View view) { return view == ListChoice::View::Details ? "details" : "cards"; };
    // The first order the cards are put in: from the order of first answer,
    // as the column was built, to one that moves nearly every card.
    {
        choice->setView(ListChoice::View::Cards);
        QCoreApplication::processEvents();
        const auto before = cpuMs();
        choice->setSort(DeviceModel::IpColumn, Qt::AscendingOrder);
        QCoreApplication::processEvents();
        std::printf("first sorting: rows %d view cards column IP up cpu_ms %.1f\n", devices, cpuMs() - before);
        choice->setSort(ListChoice::unsorted, Qt::AscendingOrder);
        QCoreApplication::processEvents();
    }
    for (const auto view : {ListChoice::View::Details, ListChoice::View::Cards}) {
        choice->setView(view);
        QCoreApplication::processEvents();
        for (int column = 0; column < DeviceModel::ColumnCount; ++column) {
            for (const auto order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
                const auto before = cpuMs();
                choice->setSort(column, order);
                QCoreApplication::processEvents();
                std::printf("sorting: rows %d view %s column %s %s cpu_ms %.1f\n", devices, viewName(view),
                            qPrintable(deviceList->model()->headerData(column, Qt::Horizontal).toString()),
                            order == Qt::AscendingOrder ? "up" : "down", cpuMs() - before);
            }
        }
        choice->setSort(ListChoice::unsorted, Qt::AscendingOrder);
        QCoreApplication::processEvents();
    }
    for (const auto view : {ListChoice::View::Details, ListChoice::View::Cards}) {
        choice->setView(view);
        window->findChild<DeviceFilterBar*>()->open();
        auto* field = window->findChild<QLineEdit*>("filter");
        QCoreApplication::processEvents();
        // "B1000" matches about one device in ten: most of the list hides.
        for (const auto* text : {"B", "B1", "B10", "B100"}) {
            const auto before = cpuMs();
            field->setText(text);
            QCoreApplication::processEvents();
            std::printf("filter keystroke: rows %d view %s text %s shown %d cpu_ms %.1f\n", devices, viewName(view), text,
                        deviceList->shown()->rowCount(), cpuMs() - before);
        }
        field->clear();
        QCoreApplication::processEvents();
    }
    forgetMainWindowPointers();
    return 0;
}
