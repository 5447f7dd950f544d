#pragma once

#include "FirewallVerdict.h"
#include "TransportStatus.h"

#include <QCoreApplication>
#include <QString>

#include <string>
#include <vector>

// Why no device has answered yet, as far as the transport can tell: the most
// specific cause first, or an empty text while there is nothing to say.
class SearchDiagnosis
{
    Q_DECLARE_TR_FUNCTIONS(SearchDiagnosis)

public:
    // How long scans may go unanswered before the silence itself is a hint.
    static constexpr qint64 silenceMs = 10000;

    // `firewall` is told once scans have gone unanswered for silenceMs.
    static QString describe(const TransportStatus& status, qint64 unansweredMs, const FirewallVerdict& firewall = {});
    // Scan targets that have not answered for a while; empty for none.
    static QString describeSilentTargets(const std::vector<std::string>& targets);

private:
    // What to do when the firewall keeps the replies out, or an empty text.
    static QString describeFirewall(const FirewallVerdict& firewall);
    // Why replies sent to a broadcast address are lost, or an empty text.
    static QString describeReceiver(const AddressStatus& receiver);
    // "nc (process 1234), svchost.exe (process 988)".
    static QString programList(const std::vector<PortHolder>& holders);
};
