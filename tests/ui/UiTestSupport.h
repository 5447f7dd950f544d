#pragma once

#include "DiscoveryTask.h"
#include "EncodedMessages.h"
#include "ScriptedTransport.h"
#include "StdoutCapture.h"

#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QUrl>

#include <algorithm>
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

// Stands in for the browser: records every address handed to the system.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls.append(url); }
};
