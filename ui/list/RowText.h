#pragma once

#include "DiscoveryMetaTypes.h"
#include "ReportPath.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>

// What a row tells beyond its three lines: its device's state in words, the
// details for its tooltip and the names of its buttons for screen readers.
// Device strings go in as the row shows them; every result is plain text.
class RowText
{
    Q_DECLARE_TR_FUNCTIONS(RowText)

public:
    // "Answering", or "No answer since 14:02:31 (3 min)", where datagrams were
    // dropped meanwhile on the socket of its reports followed by ", reports
    // may have been lost"; empty before the device has answered at all.
    static QString state(bool answering, const QDateTime& lastAnswer, const QDateTime& now,
                         bool reportsMayHaveBeenLost = false);
    // "3 min" from 180 s: seconds below a minute, minutes below an hour,
    // then hours and minutes.
    static QString duration(qint64 seconds);
    // The state, then MAC, DHCP, stored address, netmask, first and last
    // answer, one to a line.
    static QString details(const BrenkDiscoverReportV0& report, const QString& state, const QDateTime& firstAnswer,
                           const QDateTime& lastAnswer);

    // The tooltip's line on how the latest report came: "Through network
    // 10.77.1.1 (netmask 255.255.255.0)", or for a target "Answered from
    // 10.50.0.17 through a router (target 10.50.0.0/24)"; empty when unknown.
    static QString path(const ReportPath& path);
    // The tooltip's line of a silent device on a network that is unchecked:
    // why nothing is heard from it.
    static QString uncheckedNetwork(const LocalNetwork& network);
    // For the accessible description of a row found only through a target.
    static QString throughRouter(const ReportPath& path);

    static QString device(const QString& devicetype, const QString& serialno);
    static QString configureButton(const QString& devicetype, const QString& serialno);
    static QString webButton(const QString& devicetype, const QString& serialno, const QString& ip);
};
