#pragma once

#include "DiscoveryTask.h"
#include "MainWindow.h"
#include "EncodedMessages.h"
#include "ScriptedTransport.h"
#include "Startup.h"
#include "StdoutCapture.h"

#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QScrollArea>
#include <QTextDocument>
#include <QToolTip>
#include <QTranslator>
#include <QUrl>

#include <algorithm>
#include <cstring>
#include <memory>

// The open top-level windows of one kind: dialogs, license notices.
template <typename Window>
QList<Window*> topLevelWindows()
{
    QList<Window*> windows;
    for (auto* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<Window*>(widget))
            windows.append(window);
    }
    return windows;
}

// The program's own translation loading, without its log lines in the test's output.
inline void loadTranslationQuietly(QTranslator& translator, const QLocale& locale)
{
    StdoutCapture log;
    loadTranslation(translator, locale);
}

// One address of a scripted transport status, "10.77.1.1/24", sending fine.
inline AddressStatus sendingFrom(const char* address, int prefix)
{
    AddressStatus entry;
    parseDottedQuad(address, &entry.network.address);
    const uint32_t hostOrder = prefix == 0 ? 0 : ~uint32_t(0) << (32 - prefix);
    const uint8_t octets[4] = {uint8_t(hostOrder >> 24), uint8_t(hostOrder >> 16), uint8_t(hostOrder >> 8),
                               uint8_t(hostOrder)};
    std::memcpy(&entry.network.netmask, octets, 4);
    entry.sent = true;
    return entry;
}

inline AddressStatus failingFrom(const char* address, int prefix, std::string sendError)
{
    auto entry = sendingFrom(address, prefix);
    entry.sent = false;
    entry.sendError = std::move(sendError);
    return entry;
}

inline AddressStatus heldOn(const char* address, int prefix)
{
    auto entry = sendingFrom(address, prefix);
    entry.sent = false;
    entry.portInUse = true;
    entry.openError = "Address already in use";
    return entry;
}

inline BrenkDiscoverReportV0 makeReport(std::string devicetype, std::string serialno, std::string ip)
{
    BrenkDiscoverReportV0 report;
    report.devicetype = std::move(devicetype);
    report.serialno = std::move(serialno);
    report.mac = "00:11:22:33:44:55";
    report.dhcpenable = 0;
    report.ipaddr = "192.168.0.10";
    report.ipnetmask = "255.255.255.0";
    report.ip = std::move(ip);
    return report;
}

// The tooltip of a widget as the user reads it: plain text.
inline QString shownToolTip(QWidget* widget)
{
    // Hidden at once: hideText() lets a tip linger for a while.
    for (auto* tip : QApplication::topLevelWidgets()) {
        if (tip->objectName() == "qtooltip_label")
            tip->hide();
    }
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(widget, &help);
    if (!QToolTip::isVisible())
        return {};
    QTextDocument shown;
    shown.setHtml(QToolTip::text());
    return shown.toPlainText();
}

// The texts the user can read in the window: shown labels whose first line
// no other widget covers and the window does not cut off.
inline QStringList readableLines(QWidget* window)
{
    QStringList lines;
    for (auto* label : window->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        const auto firstLine = QPoint(label->width() / 2, std::min(label->height() / 2, label->fontMetrics().height()));
        auto* top = window->childAt(label->mapTo(window, firstLine));
        if (top == label || (top && label->isAncestorOf(top)))
            lines << label->text();
    }
    return lines;
}

// A discovery task on the scripted transport: no socket is opened.
struct ScriptedTask
{
    std::shared_ptr<ScriptedTransport::Script> script = std::make_shared<ScriptedTransport::Script>();
    DiscoveryTask task{std::make_unique<ScriptedTransport>(script)};

    // The set-IP-configuration requests sent so far (scan requests left out).
    std::vector<ScriptedTransport::Datagram> setIpConfigRequests() const
    {
        std::vector<ScriptedTransport::Datagram> requests;
        for (const auto& d : script->sent) {
            if (d.size() > sizeof setIpConfigTag && std::equal(d.begin(), d.begin() + sizeof setIpConfigTag, setIpConfigTag))
                requests.push_back(d);
        }
        return requests;
    }
};

// The reports as waiting datagrams, all read: one tick may stop early on a
// slow machine, and the rest waits for the next.
inline void readReports(ScriptedTask& scripted, const QList<BrenkDiscoverReportV0>& reports)
{
    for (const auto& report : reports)
        scripted.script->incoming.push_back(reportDatagram(report));
    while (!scripted.script->incoming.empty())
        scripted.task.tickRecv();
}

// The main window as the program shows it, made without its start-up lines
// reaching the test's output, shown and made the active window.
inline std::unique_ptr<QScrollArea> showActiveMainWindow()
{
    StdoutCapture quiet;
    auto window = createMainWindow();
    window->show();
    QApplication::setActiveWindow(window.get());
    return window;
}

// The process-wide pointers that a window and a task of one test set; the
// next test's must not reach them.
inline void forgetMainWindowPointers()
{
    rowLayout = nullptr;
    searchLabel = nullptr;
    discoveryTask = nullptr;
}

// Counts the paint events of the widgets it watches.
struct PaintCounter : QObject
{
    int paints = 0;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// Stands in for the browser: records every address handed to the system.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls.append(url); }
};
