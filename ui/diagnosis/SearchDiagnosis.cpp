#include "SearchDiagnosis.h"

#include "NetworkText.h"

#include <QStringList>

#include <algorithm>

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

// Each program once, in the order found.
void addHolders(const AddressStatus& entry, std::vector<PortHolder>* holders)
{
    for (const auto& holder : entry.portHolders) {
        // Compared by process id, since a name can be empty or shared by two processes. Process
        // 812 holding the port on two addresses is listed once; two processes of one program are
        // both listed.
        const bool known = std::any_of(holders->begin(), holders->end(),
                                       [&](const PortHolder& h) { return h.pid == holder.pid; });
        if (!known)
            holders->push_back(holder);
    }
}

} // namespace

QString SearchDiagnosis::describe(const TransportStatus& status, qint64 unansweredMs, const FirewallVerdict& firewall)
{
    const auto addresses = onDeviceNetworks(status);
    if (addresses.empty() && !status.unchecked.empty())
        return tr("Every network of this computer is unchecked (Networks... in the context menu), so no device is "
                  "searched for. Check at least one network.");
    if (addresses.empty())
        return tr("This computer has no IPv4 address except loopback. Connect it to the network of the devices.");

    QStringList held;
    std::vector<PortHolder> holders;
    QStringList reserved;
    QStringList failing;
    std::vector<LocalNetwork> scanned;
    for (const auto& entry : addresses) {
        if (entry.portInUse) {
            held << address(entry);
            addHolders(entry, &holders);
        } else if (entry.portReserved) {
            reserved << address(entry);
        } else if (!entry.openError.empty()) {
            failing << address(entry) + " (" + QString::fromStdString(entry.openError) + ")";
        } else if (!entry.sendError.empty()) {
            failing << address(entry) + " (" + QString::fromStdString(entry.sendError) + ")";
        } else if (entry.sent) {
            scanned.push_back(entry.network);
        }
    }
    if (!held.isEmpty() && holders.empty())
        return tr("UDP port 50502 on %1 is in use by another program. Close that program: until then no device "
                  "on that network is found, and replies that devices broadcast are lost on every network.")
            .arg(held.join(", "));
    if (!held.isEmpty())
        return tr("UDP port 50502 on %1 is in use by %2. Close that program: until then no device on that network "
                  "is found, and replies that devices broadcast are lost on every network.")
            .arg(held.join(", "), programList(holders));
    if (!reserved.isEmpty())
        return tr("Windows reserves UDP port 50502 for itself, so no device is found on %1. The command "
                  "\"netsh interface ipv4 show excludedportrange protocol=udp\" lists the reserved ports.")
            .arg(reserved.join(", "));
    if (const auto receiver = describeReceiver(status.broadcastReceiver); !receiver.isEmpty())
        return receiver;
    if (!failing.isEmpty())
        return tr("Scans cannot be sent from %1.").arg(failing.join(", "));
    if (scanned.empty() || unansweredMs < silenceMs)
        return {};
    if (const auto blocked = describeFirewall(firewall); !blocked.isEmpty())
        return blocked;
    if (scanned.size() == 1)
        return tr("Scans go out on 1 network (%1), but nothing has answered for 10 s. A firewall may block UDP "
                  "port 50502, or the devices are on another network.")
            .arg(networkList(scanned));
    return tr("Scans go out on %1 networks (%2), but nothing has answered for 10 s. A firewall may block UDP "
              "port 50502, or the devices are on another network.")
        .arg(scanned.size())
        .arg(networkList(scanned));
}

// Measures no time itself: the list must already be limited to targets that have been silent for
// the 10 s named in the text.
QString SearchDiagnosis::describeSilentTargets(const std::vector<std::string>& targets)
{
    if (targets.empty())
        return {};
    QStringList names;
    for (const auto& target : targets)
        names << QString::fromStdString(target);
    return tr("Nothing has answered from %1 for 10 s. Devices that answer by broadcast cannot be reached through a "
              "router; only those that answer by unicast are found there.")
        .arg(names.join(", "));
}

QString SearchDiagnosis::describeFirewall(const FirewallVerdict& firewall)
{
    // Has no default branch, so a compiler that checks switches over enums can report a kind added
    // later.
    switch (firewall.kind) {
    case FirewallVerdict::noAllowRule:
        // A network marked Public gets its own text, because a rule that covers private networks
        // alone does not apply there.
        if (firewall.publicNetwork)
            return tr("Nothing has answered for 10 s, and on this network, marked Public, Windows Firewall has no rule "
                      "that lets replies through to this program. Run the Brenk Discover installer, allow the program "
                      "for public networks in Windows Security (Firewall & network protection, Allow an app through "
                      "firewall), or mark the network Private if you trust it.");
        return tr("Nothing has answered for 10 s, and Windows Firewall has no rule that lets replies through to this "
                  "program. Run the Brenk Discover installer, or allow the program in Windows Security (Firewall & "
                  "network protection, Allow an app through firewall).");
    case FirewallVerdict::blockRule:
        if (firewall.publicNetwork)
            return tr("Nothing has answered for 10 s, and on this network, marked Public, a Windows Firewall rule "
                      "blocks replies to this program. Allow it for public networks in Windows Security (Firewall & "
                      "network protection, Allow an app through firewall), or run the Brenk Discover installer and "
                      "start the installed program.");
        return tr("Nothing has answered for 10 s, and a Windows Firewall rule blocks replies to this program. Allow "
                  "it in Windows Security (Firewall & network protection, Allow an app through firewall), or run the "
                  "Brenk Discover installer and start the installed program.");
    // An unknown state is treated like an open firewall: nothing is claimed about it.
    case FirewallVerdict::unknown:
    case FirewallVerdict::open:
        break;
    }
    return {};
}

QString SearchDiagnosis::describeReceiver(const AddressStatus& receiver)
{
    // An empty error text stands for a receiver without trouble; portInUse and the holders are
    // looked at only after a failure.
    if (receiver.openError.empty())
        return {};
    // For failures other than a held port, the error text is the only explanation there is.
    if (!receiver.portInUse)
        return tr("Replies that devices broadcast cannot be received (%1).")
            .arg(QString::fromStdString(receiver.openError));
    if (receiver.portHolders.empty())
        return tr("UDP port 50502 is in use by another program, so replies that devices broadcast are lost on every "
                  "network. Close that program.");
    return tr("UDP port 50502 is in use by %1, so replies that devices broadcast are lost on every network. Close "
              "that program.")
        .arg(programList(receiver.portHolders));
}

QString SearchDiagnosis::programList(const std::vector<PortHolder>& holders)
{
    QStringList programs;
    for (const auto& holder : holders) {
        // Process 812 without a name becomes "process 812", and with the name "abc" it becomes
        // "abc (process 812)". The id is converted to text for the second form because the arg()
        // call that fills two places at once takes strings.
        if (holder.name.empty())
            programs << tr("process %1").arg(holder.pid);
        else
            programs << tr("%1 (process %2)").arg(QString::fromStdString(holder.name), QString::number(holder.pid));
    }
    return programs.join(", ");
}
