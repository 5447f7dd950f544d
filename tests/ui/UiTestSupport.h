#pragma once

#include "DiscoveryTask.h"
#include "MessageEncoding.h"
#include "Outstream_Ptr.h"
#include "ScriptedTransport.h"

#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTemporaryFile>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <unistd.h>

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

inline ScriptedTransport::Datagram reportDatagram(const BrenkDiscoverReportV0& report)
{
    uint8_t buffer[messageBufferSize];
    Outstream_Ptr out(buffer, messageBufferSize);
    writeReport(out, report);
    return ScriptedTransport::Datagram(buffer, buffer + out.size());
}

inline ScriptedTransport::Datagram setIpConfigDatagram(const BrenkDiscoverSetIpConfigV0& config)
{
    uint8_t buffer[messageBufferSize];
    Outstream_Ptr out(buffer, messageBufferSize);
    writeSetIpConfig(out, config);
    return ScriptedTransport::Datagram(buffer, buffer + out.size());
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

// Collects what the code under test writes to standard output.
class StdoutCapture
{
public:
    StdoutCapture()
    {
        file.open();
        std::fflush(stdout);
        saved = dup(STDOUT_FILENO);
        dup2(file.handle(), STDOUT_FILENO);
    }
    ~StdoutCapture() { restore(); }

    QByteArray text()
    {
        restore();
        file.seek(0);
        return file.readAll();
    }

private:
    void restore()
    {
        if (saved < 0)
            return;
        std::fflush(stdout);
        dup2(saved, STDOUT_FILENO);
        close(saved);
        saved = -1;
    }

    QTemporaryFile file;
    int saved = -1;
};
