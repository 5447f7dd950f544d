// The real main window and dialog in the states that tell the user why
// nothing is found or what cannot be reached, for the screenshots in the docs.
// The transport's status is scripted; no socket is opened. Takes the state as
// its argument (silence, port-held, port-reserved, send-refused, no-address,
// outside, dialog, dialog-opened, dialog-conflict, and for the technician's tools: filter,
// menu, tooltip, confirmation; for devices behind a router: router, targets;
// the two views of a rack sorted by serial number, one device silent and one
// outside: cards-sorted, details-sorted; the about window: about; for the
// choice of networks: networks, networks-tooltip; an address plan open in the
// cards and in the details, its summary before it is applied and its outcome:
// plan, plan-details, plan-summary, plan-outcome),
// prints "ready <window id>" (for outside, menu
// and tooltip: the screen's part with the window and its popup) once the
// state shows, then stays up.
#include "AboutDialog.h"
#include "DebugLog.h"
#include "DeviceFilterBar.h"
#include "DeviceList.h"
#include "AssignDialog.h"
#include "DeviceModel.h"
#include "DeviceTable.h"
#include "DisplayScaling.h"
#include "IpAddrDialog.h"
#include "ListChoice.h"
#include "MainWindow.h"
#include "MainWindowColumn.h"
#include "NetworksDialog.h"
#include "OpenPlan.h"
#include "PlanApply.h"
#include "PlanApplyWindow.h"
#include "Row.h"
#include "SearchDiagnosis.h"
#include "Startup.h"
#include "TargetsDialog.h"
#include "UiTestSupport.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>
#include <QTranslator>

#include <cstring>

namespace {

void ready(QWidget* window)
{
    debugLine("ready %llu\r\n", static_cast<unsigned long long>(window->winId()));
}

// The screen's part with the window and a popup of it, in the screen's own
// pixels, which the display's scaling makes more than the window's logical ones.
void readyWith(QWidget* window, QWidget* popup)
{
    auto part = window->frameGeometry();
    if (popup)
        part = part.united(popup->frameGeometry());
    const auto ratio = window->devicePixelRatioF();
    const auto pixels = QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio).toAlignedRect();
    debugLine("ready root %dx%d+%d+%d\r\n", pixels.width(), pixels.height(), pixels.x(), pixels.y());
}

QWidget* shownToolTip()
{
    for (auto* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == "qtooltip_label" && widget->isVisible())
            return widget;
    }
    return nullptr;
}

// A rack on the two networks; they answer every second while `answering`.
struct Rack
{
    std::vector<BrenkDiscoverReportV0> devices;
    std::vector<bool> answering;

    Rack()
    {
        const char* types[] = {"BDS 6 Controller", "BDS 4 Remote I/O", "BDS 2 Gateway", "BDS 4 Remote I/O",
                               "BDS 6 Controller"};
        const char* serials[] = {"60-00184", "40-01027", "20-00093", "40-01031", "60-00190"};
        const char* ips[] = {"10.77.1.20", "10.77.1.31", "10.77.1.47", "10.77.2.12", "10.77.2.13"};
        for (int i = 0; i < 5; ++i) {
            auto report = makeReport(types[i], serials[i], ips[i]);
            report.ipaddr = ips[i];
            report.mac = "00:1b:c5:0a:" + std::to_string(10 + i) + ":" + std::to_string(40 + i);
            devices.push_back(report);
            answering.push_back(true);
        }
    }
    void answer(ScriptedTransport::Script& script) const
    {
        for (size_t i = 0; i < devices.size(); ++i) {
            if (answering[i])
                script.incoming.push_back(reportDatagram(devices[i]));
        }
    }
};

// Opens the row's dialog and presses OK with a new address.
void sendNewAddress(Row* row, const char* address)
{
    // A dialog left with OK lingers until the event loop deletes it.
    const auto earlier = topLevelWindows<IpAddrDialog>();
    row->findChild<QPushButton*>("changeip")->click();
    IpAddrDialog* dialog = nullptr;
    for (auto* candidate : topLevelWindows<IpAddrDialog>()) {
        if (!earlier.contains(candidate))
            dialog = candidate;
    }
    dialog->findChild<QLineEdit*>("ipAddr")->setText(address);
    dialog->findChild<QPushButton*>("okButton")->click();
}

} // namespace

int main(int argc, char** argv)
{
    prepareDisplayScaling();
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
    status.addresses[0].network.adapter = "Ethernet";
    if (status.addresses.size() > 1)
        status.addresses[1].network.adapter = "USB-Ethernet 2";
    scripted.task.sendScan();
    attachTask(scripted.task);
    auto window = createMainWindow();
    window->show();

    QTimer scans;
    QObject::connect(&scans, &QTimer::timeout, &scripted.task, &DiscoveryTask::sendScan);
    scans.start(500);

    Rack rack;
    QTimer answers;
    QObject::connect(&answers, &QTimer::timeout, [&] { rack.answer(*scripted.script); });
    const auto rowOf = [](const char* serial) {
        for (auto* row : columnRows()) {
            if (row->serialno() == serial)
                return row;
        }
        return static_cast<Row*>(nullptr);
    };

    if (state == "filter" || state == "menu" || state == "tooltip" || state == "confirmation") {
        rack.answer(*scripted.script);
        answers.start(1000);
        if (state == "tooltip")
            rack.answering[2] = false;
    }
    if (state == "filter") {
        QTimer::singleShot(1500, [&] {
            auto* bar = window->findChild<DeviceFilterBar*>();
            bar->open();
            bar->findChild<QLineEdit*>("filter")->setText("10.77.2.");
            QTimer::singleShot(500, [&] { ready(window.get()); });
        });
    } else if (state == "menu") {
        QTimer::singleShot(1500, [&] {
            auto* label = rowOf("40-01027")->findChild<QLabel*>("serialno");
            const QPoint at(40, label->height() / 2);
            QContextMenuEvent click(QContextMenuEvent::Mouse, at, label->mapToGlobal(at));
            QApplication::sendEvent(label, &click);
            QTimer::singleShot(500, [&] { readyWith(window.get(), QApplication::activePopupWidget()); });
        });
    } else if (state == "tooltip") {
        // Silent for three minutes by the list's clock.
        QTimer::singleShot(4000, [&] {
            auto* row = rowOf("20-00093");
            deviceList->model()->setClock([] { return QDateTime::currentDateTimeUtc().addSecs(180); });
            auto* label = row->findChild<QLabel*>("devicetype");
            const QPoint at(20, label->height() / 2);
            QHelpEvent help(QEvent::ToolTip, at, label->mapToGlobal(at));
            QApplication::sendEvent(label, &help);
            QTimer::singleShot(500, [&] { readyWith(window.get(), shownToolTip()); });
        });
    } else if (state == "confirmation") {
        // The first device takes its new address, the second ignores it, the
        // third was just sent its own.
        QTimer::singleShot(1500, [&] {
            sendNewAddress(rowOf("60-00184"), "10.77.1.120");
            sendNewAddress(rowOf("40-01027"), "10.77.1.131");
            // A device that took a static address answers at it.
            QTimer::singleShot(1200, [&] { rack.devices[0].ip = rack.devices[0].ipaddr = "10.77.1.120"; });
            QTimer::singleShot(11000, [&] {
                sendNewAddress(rowOf("20-00093"), "10.77.1.147");
                QTimer::singleShot(500, [&] { ready(window.get()); });
            });
        });
    } else if (state == "cards-sorted" || state == "details-sorted") {
        auto away = makeReport("BDS 2 Gateway", "20-00101", "192.168.50.5");
        away.ipaddr = "192.168.50.5";
        rack.devices.push_back(away);
        rack.answering.push_back(true);
        rack.answer(*scripted.script);
        answers.start(1000);
        rack.answering[1] = false;
        auto* choice = listChoiceOf(window.get());
        choice->setSort(DeviceModel::SerialColumn, Qt::AscendingOrder);
        if (state == "details-sorted")
            choice->setView(ListChoice::View::Details);
        // Once the silent device is red.
        QTimer::singleShot(4000, [&] { ready(window.get()); });
    } else if (state.startsWith("plan")) {
        // Two devices to change, one as planned, one left alone, and one
        // planned device that has not answered.
        rack.devices[2].ipaddr = "10.77.1.102";
        rack.answer(*scripted.script);
        answers.start(1000);
        QTimer::singleShot(1500, [&] {
            static QTemporaryDir files;
            QFile file(files.filePath("rack-plan.csv"));
            file.open(QIODevice::WriteOnly);
            file.write("serialno,dhcp,address,netmask\r\n60-00184,no,10.77.1.100,255.255.255.0\r\n"
                       "40-01027,no,10.77.1.101,255.255.255.0\r\n20-00093,no,10.77.1.102,255.255.255.0\r\n"
                       "40-01031,no,10.77.2.103,255.255.255.0\r\n60-00207,no,10.77.1.104,255.255.255.0\r\n");
            file.close();
            auto* plan = window->findChild<OpenPlan*>("openPlan");
            QString error;
            plan->open(file.fileName(), &error);
            if (state == "plan-details") {
                listChoiceOf(window.get())->setView(ListChoice::View::Details);
                // The plan's column is the last one.
                QTimer::singleShot(200, [&] {
                    auto* table = window->findChild<DeviceTable*>();
                    table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
                });
            }
            if (state == "plan" || state == "plan-details") {
                QTimer::singleShot(500, [&] { ready(window.get()); });
                return;
            }
            auto* apply = new PlanApply(&scripted.task, deviceList->model(), *plan, nullptr);
            auto* dialog = new PlanApplyWindow(apply, plan, window.get());
            dialog->show();
            dialog->move(window->frameGeometry().topLeft() + QPoint(window->width() / 4, window->height() / 3));
            if (state == "plan-summary") {
                QTimer::singleShot(500, [&, dialog] { readyWith(window.get(), dialog); });
                return;
            }
            dialog->findChild<QPushButton*>("planApplyStart")->click();
            // One takes its address at once, the other a second later.
            QTimer::singleShot(200, [&] { rack.devices[0].ipaddr = "10.77.1.100"; });
            QTimer::singleShot(1200, [&] {
                rack.devices[1].ipaddr = "10.77.1.101";
                rack.devices[3].ipaddr = "10.77.2.103";
            });
            QTimer::singleShot(4000, [&, dialog] { readyWith(window.get(), dialog); });
        });
    } else if (state == "assign" || state == "assign-conflict") {
        // Three cards of one network selected with Ctrl+click, and the plan
        // that the dialog makes of them.
        rack.answer(*scripted.script);
        answers.start(1000);
        QTimer::singleShot(1500, [&] {
            QVector<int> chosen;
            for (const auto* serial : {"60-00184", "40-01027", "20-00093"}) {
                auto* label = rowOf(serial)->findChild<QLabel*>("serialno");
                QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                                  Qt::ControlModifier);
                QApplication::sendEvent(label, &press);
                chosen.append(deviceList->rows().indexOf(rowOf(serial)));
            }
            auto* dialog = new AssignDialog(deviceList->model(), chosen, window.get());
            // 40-01031, not selected, answers at 10.77.2.12.
            dialog->findChild<QLineEdit*>("assignFirst")->setText(state == "assign" ? "10.77.1.100" : "10.77.2.11");
            dialog->show();
            dialog->move(window->frameGeometry().topLeft() + QPoint(window->width() / 4, window->height() / 8));
            QTimer::singleShot(500, [&, dialog] { readyWith(window.get(), dialog); });
        });
    } else if (state == "router" || state == "targets") {
        std::vector<ScanTarget> targets;
        addScanTarget("10.50.0.0/24", &targets);
        addScanTarget("10.60.1.10-10.60.1.40", &targets);
        scripted.task.setTargets(targets);
        // Every scripted datagram comes from the one device behind the router.
        rack.devices.clear();
        rack.answering.clear();
        parseDottedQuad("10.50.0.17", &scripted.script->arrival.sender);
        auto remote = makeReport("BDS 6 Controller", "60-00201", "10.50.0.17");
        remote.ipaddr = "10.50.0.17";
        remote.mac = "00:1b:c5:0a:20:17";
        QObject::connect(&answers, &QTimer::timeout, [&scripted, remote] {
            scripted.script->incoming.push_back(reportDatagram(remote));
        });
        answers.start(1000);
        QTimer::singleShot(1500, [&] {
            if (state == "targets") {
                auto* dialog = new TargetsDialog(scripted.task, window.get());
                dialog->show();
                dialog->findChild<QLineEdit*>("targetInput")->setText("10.0.0.0/8");
                QTimer::singleShot(500, [dialog] { ready(dialog); });
                return;
            }
            // Below the row, so that the picture shows the row it explains.
            auto* row = rowOf("60-00201");
            auto* label = row->findChild<QLabel*>("devicetype");
            const QPoint at(20, label->height() / 2);
            QHelpEvent help(QEvent::ToolTip, at, row->mapToGlobal(QPoint(at.x(), row->height())));
            QApplication::sendEvent(label, &help);
            QTimer::singleShot(500, [&] { readyWith(window.get(), shownToolTip()); });
        });
    } else if (state == "about") {
        QTimer::singleShot(500, [&] {
            auto* dialog = new AboutDialog(window.get());
            dialog->show();
            QTimer::singleShot(500, [dialog] { ready(dialog); });
        });
    } else if (state == "networks" || state == "networks-tooltip") {
        rack.answer(*scripted.script);
        answers.start(1000);
        QTimer::singleShot(1000, [&] {
            std::vector<LocalNetwork> networks{sendingFrom("127.0.0.1", 8).network};
            for (const auto& entry : scripted.script->status.addresses)
                networks.push_back(entry.network);
            auto* dialog = new NetworksDialog(scripted.task, [networks] { return networks; }, window.get());
            dialog->show();
            auto* list = dialog->findChild<QTreeWidget*>("networkList");
            list->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
            // What the unchecked network's devices sent is no longer heard.
            rack.answering[3] = rack.answering[4] = false;
            if (state == "networks") {
                QTimer::singleShot(500, [dialog] { ready(dialog); });
                return;
            }
            dialog->close();
            QTimer::singleShot(3500, [&] {
                auto* label = rowOf("40-01031")->findChild<QLabel*>("serialno");
                const QPoint at(20, label->height() / 2);
                QHelpEvent help(QEvent::ToolTip, at, label->mapToGlobal(at));
                QApplication::sendEvent(label, &help);
                QTimer::singleShot(500, [&] { readyWith(window.get(), shownToolTip()); });
            });
        });
    } else if (state == "silence") {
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
                QTimer::singleShot(500, [&] { readyWith(window.get(), nullptr); });
                return;
            }
            row->findChild<QPushButton*>("changeip")->click();
            auto* dialog = topLevelWindows<IpAddrDialog>().first();
            if (state == "dialog-opened") {
                QTimer::singleShot(500, [dialog] { ready(dialog); });
                return;
            }
            // The address of the other listed device.
            if (state == "dialog-conflict") {
                dialog->findChild<QLineEdit*>("ipAddr")->setText("10.77.1.20");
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
