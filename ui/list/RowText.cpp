#include "RowText.h"

#include "NetworkText.h"
#include "Utf8Bytes.h"

#include <QStringList>

namespace {

QString timeOfDay(const QDateTime& time, const QDateTime& now)
{
    // The day only when it is not today: a technician reads the list live.
    if (time.date() == now.date())
        return time.toString("HH:mm:ss");
    return time.toString("yyyy-MM-dd HH:mm:ss");
}

} // namespace

QString RowText::state(bool answering, const QDateTime& lastAnswer, const QDateTime& now,
                       bool reportsMayHaveBeenLost)
{
    if (!lastAnswer.isValid())
        return {};
    if (answering)
        return tr("Answering");
    auto text = tr("No answer since %1 (%2)").arg(timeOfDay(lastAnswer, now), duration(lastAnswer.secsTo(now)));
    if (reportsMayHaveBeenLost)
        text += ", " + tr("reports may have been lost");
    return text;
}

QString RowText::duration(qint64 seconds)
{
    // A last answer later than now, as after a clock set back, gives negative seconds and reads "0
    // s".
    seconds = std::max<qint64>(seconds, 0);
    if (seconds < 60)
        return QString("%1 s").arg(seconds);
    if (seconds < 3600)
        return QString("%1 min").arg(seconds / 60);
    // Whole minutes, rest dropped: 3725 s is 1 h with 125 s left, so "1 h 2 min".
    return QString("%1 h %2 min").arg(seconds / 3600).arg(seconds % 3600 / 60);
}

QString RowText::details(const BrenkDiscoverReportV0& report, const QString& state, const QDateTime& firstAnswer,
                         const QDateTime& lastAnswer)
{
    const auto format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    QStringList lines;
    // An empty state would leave a blank first line.
    if (!state.isEmpty())
        lines << state;
    lines << tr("MAC: %1").arg(fromUtf8Bytes(report.mac))
          << tr("DHCP: %1").arg(report.dhcpenable ? tr("on") : tr("off"))
          << tr("Stored address: %1").arg(fromUtf8Bytes(report.ipaddr))
          << tr("Netmask: %1").arg(fromUtf8Bytes(report.ipnetmask));
    if (firstAnswer.isValid())
        lines << tr("First answer: %1").arg(firstAnswer.toString(format))
              << tr("Last answer: %1").arg(lastAnswer.toString(format));
    return lines.join('\n');
}

QString RowText::path(const ReportPath& path)
{
    switch (path.kind) {
    case ReportPath::Kind::LocalNetwork:
        return tr("Through network %1 (netmask %2)")
            .arg(QString::fromStdString(dottedQuad(path.network.address)),
                 QString::fromStdString(dottedQuad(path.network.netmask)));
    case ReportPath::Kind::Target:
        return tr("Answered from %1 through a router (target %2)")
            .arg(QString::fromStdString(dottedQuad(path.sender)), QString::fromStdString(path.target));
    case ReportPath::Kind::Unknown:
        break;
    }
    // Reached for an unknown path; with no default above, compilers can warn about a kind not
    // handled.
    return {};
}

QString RowText::uncheckedNetwork(const LocalNetwork& network)
{
    return tr("Not heard: its network %1 is unchecked (Networks... in the context menu), so it is neither scanned "
              "nor listened on.")
        .arg(networkName(network));
}

QString RowText::throughRouter(const ReportPath& path)
{
    if (!path.throughRouter())
        return {};
    return tr("answered from %1 through a router").arg(QString::fromStdString(dottedQuad(path.sender)));
}

QString RowText::device(const QString& devicetype, const QString& serialno)
{
    // Both texts go in with one arg() call, so a "%2" inside a device type stays as it is: "A%2"
    // and "7" give "A%2, serial 7".
    return tr("%1, serial %2").arg(devicetype, serialno);
}

QString RowText::configureButton(const QString& devicetype, const QString& serialno)
{
    return tr("Change the IP configuration of %1").arg(device(devicetype, serialno));
}

QString RowText::webButton(const QString& devicetype, const QString& serialno, const QString& ip)
{
    return tr("Open the web interface of %1 at http://%2").arg(device(devicetype, serialno), ip);
}
