/*
 * Sorts the computer's addresses by what happened to their sockets and words a message for the
 * first group that has entries: port held, then failed, then merely unanswered. The caller
 * supplies the length of the silence, so nothing is remembered between calls.
 */
#include "SearchDiagnosis.h"

#include "NetworkText.h"

#include <QStringList>

namespace {

// Devices are never found on loopback or on an adapter without an address,
// so their sockets say nothing either way.
std::vector<AddressStatus> onDeviceNetworks(const TransportStatus& status)
{
    std::vector<AddressStatus> result;
    for (const auto& entry : status.addresses) {
        if (isDeviceNetwork(entry.network))
            result.push_back(entry);
    }
    return result;
}

QString address(const AddressStatus& entry)
{
    return QString::fromStdString(dottedQuad(entry.network.address));
}

} // namespace

QString SearchDiagnosis::describe(const TransportStatus& status, qint64 unansweredMs)
{
    const auto addresses = onDeviceNetworks(status);
    // Also true when addresses exist but none of them passed the filter.
    if (addresses.empty())
        return tr("This computer has no IPv4 address except loopback. Connect it to the network of the devices.");

    QStringList held;
    QStringList failing;
    std::vector<LocalNetwork> scanned;
    for (const auto& entry : addresses) {
        // The order of these tests puts an address into at most one list: a held port counts as
        // held even if an error text is set too. An address without an error that has not sent yet
        // lands in none.
        if (entry.portInUse)
            held << address(entry);
        else if (!entry.openError.empty())
            failing << address(entry) + " (" + QString::fromStdString(entry.openError) + ")";
        else if (!entry.sendError.empty())
            failing << address(entry) + " (" + QString::fromStdString(entry.sendError) + ")";
        else if (entry.sent)
            scanned.push_back(entry.network);
    }
    if (!held.isEmpty())
        return tr("UDP port 50502 on %1 is in use by another program. Close that program: until then no device "
                  "on that network is found, and replies that devices broadcast are lost on every network.")
            .arg(held.join(", "));
    if (!failing.isEmpty())
        return tr("Scans cannot be sent from %1.").arg(failing.join(", "));
    // At 9999 ms the text is still empty, at 10000 ms the hint appears. Without a completed send,
    // silence proves nothing, however long it lasts.
    if (scanned.empty() || unansweredMs < silenceMs)
        return {};
    if (scanned.size() == 1)
        return tr("Scans go out on 1 network (%1), but nothing has answered for 10 s. A firewall may block UDP "
                  "port 50502, or the devices are on another network.")
            .arg(networkList(scanned));
    return tr("Scans go out on %1 networks (%2), but nothing has answered for 10 s. A firewall may block UDP "
              "port 50502, or the devices are on another network.")
        .arg(scanned.size())
        .arg(networkList(scanned));
}
