// The real main window with a few scripted devices, for the screenshot in the
// docs: two keep answering, one fell silent. Prints "ready <window id>" once
// the silent one has turned red, then stays up until it is closed or killed.
#include "DebugLog.h"
#include "DisplayScaling.h"
#include "MainWindow.h"
#include "Startup.h"
#include "UiTestSupport.h"

#include <QApplication>
#include <QLocale>
#include <QScrollArea>
#include <QTimer>
#include <QTranslator>

int main(int argc, char** argv)
{
    prepareDisplayScaling();
    QApplication app(argc, argv);
    QTranslator translator;
    loadTranslation(translator, QLocale());

    ScriptedTask scripted;
    // The devices' own network, so that no row is marked as out of reach.
    scripted.script->status = TransportStatus{{sendingFrom("192.168.1.10", 24)}};
    scripted.task.sendScan();
    attachTask(scripted.task);

    const std::vector<BrenkDiscoverReportV0> answering{
        makeReport("BDS 6 Controller", "60-00184", "192.168.1.20"),
        makeReport("BDS 4 Remote I/O", "40-01027", "192.168.1.31"),
    };
    auto answer = [&] {
        for (const auto& report : answering)
            scripted.script->incoming.push_back(reportDatagram(report));
    };
    answer();
    scripted.script->incoming.push_back(reportDatagram(makeReport("BDS 2 Gateway", "20-00093", "192.168.1.47")));

    auto window = createMainWindow();
    window->show();

    QTimer scan;
    QObject::connect(&scan, &QTimer::timeout, answer);
    scan.start(1000);
    QTimer::singleShot(4000, [&] { debugLine("ready %llu\r\n", static_cast<unsigned long long>(window->winId())); });
    return app.exec();
}
