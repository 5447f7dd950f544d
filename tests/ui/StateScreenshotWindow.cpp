// The real main window and dialog in the states that tell the user why
// nothing is found or what cannot be reached, for the screenshots in the docs.
// The transport's status is scripted; no socket is opened. Takes the state as
// its argument (silence, port-held, port-reserved, send-refused, no-address,
// outside, dialog, dialog-opened), prints "ready <window id>" (for outside: the
// screen's part with the window and its tooltip) once the state shows, then
// stays up.
#include "DebugLog.h"
#include "IpAddrDialog.h"
#include "MainWindow.h"
#include "MainWindowColumn.h"
#include "Row.h"
#include "SearchDiagnosis.h"
#include "Startup.h"
#include "UiTestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolTip>
#include <QTranslator>

#include <cstring>

namespace {

void ready(QWidget* window)
{
    debugLine("ready %llu\r\n", static_cast<unsigned long long>(window->winId()));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTranslator translator;
    loadTranslation(translator, QLocale());
    const QString state = argc > 1 ? argv[1] : "silence";

    ScriptedTask scripted;
    auto& status = scripted.script->status;
    const auto net1 = sendingFrom("10.77.1.1", 24);
    const auto net2 = sendingFrom("10.77.2.1", 24);
    if (state == "port-held") {
        auto held = heldOn("10.77.1.1", 24);
        held.portHolders = {{1234, "svchost.exe"}};
        status = TransportStatus{{sendingFrom("127.0.0.1", 8), held, net2}};
    } else if (state == "port-reserved") {
        auto reserved = heldOn("10.77.1.1", 24);
        reserved.portInUse = false;
        reserved.portReserved = true;
        status = TransportStatus{{sendingFrom("127.0.0.1", 8), reserved, net2}};
    } else if (state == "send-refused")
        status = TransportStatus{{failingFrom("10.77.1.1", 24, std::strerror(EPERM)),
                                  failingFrom("10.77.2.1", 24, std::strerror(EPERM))}};
    else if (state == "no-address")
        status = TransportStatus{{sendingFrom("127.0.0.1", 8)}};
    else
        status = TransportStatus{{net1, net2}};
    scripted.task.sendScan();
    attachTask(scripted.task);
    auto window = createMainWindow();
    window->show();

    QTimer scans;
    QObject::connect(&scans, &QTimer::timeout, &scripted.task, &DiscoveryTask::sendScan);
    scans.start(500);

    if (state == "silence") {
        QTimer::singleShot(SearchDiagnosis::silenceMs + 1000, [&] { ready(window.get()); });
    } else if (state == "outside" || state.startsWith("dialog")) {
        auto home = makeReport("BDS 6 Controller", "60-00184", "10.77.1.20");
        auto away = makeReport("BDS 4 Remote I/O", "40-01027", "192.168.50.5");
        away.ipaddr = "192.168.50.5";
        for (const auto& report : {home, away})
            scripted.script->incoming.push_back(reportDatagram(report));
        QTimer::singleShot(1000, [&] {
            auto* row = columnRows().at(1);
            if (state == "outside") {
                // The window's part of the screen, with the tooltip over it.
                auto* ip = row->findChild<QLabel*>("ip");
                QToolTip::showText(ip->mapToGlobal(QPoint(8, ip->height())), ip->toolTip(), ip);
                QTimer::singleShot(500, [&] {
                    const auto frame = window->frameGeometry();
                    debugLine("ready root %dx%d+%d+%d\r\n", frame.width(), frame.height(), frame.x(), frame.y());
                });
                return;
            }
            row->findChild<QPushButton*>("changeip")->click();
            auto* dialog = topLevelWindows<IpAddrDialog>().first();
            if (state == "dialog-opened") {
                QTimer::singleShot(500, [dialog] { ready(dialog); });
                return;
            }
            dialog->findChild<QLineEdit*>("ipAddr")->setText("192.168.60.5");
            scripted.script->status = TransportStatus{{failingFrom("10.77.1.1", 24, std::strerror(ENETUNREACH))}};
            dialog->findChild<QPushButton*>("okButton")->click();
            QTimer::singleShot(500, [dialog] { ready(dialog); });
        });
    } else {
        QTimer::singleShot(1000, [&] { ready(window.get()); });
    }
    return app.exec();
}
