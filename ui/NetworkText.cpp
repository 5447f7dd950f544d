#include "NetworkText.h"

#include <QStringList>

namespace {

QString withPrefix(const LocalNetwork& network)
{
    return QString::fromStdString(dottedQuad(network.address)) + "/" + QString::number(prefixLength(network.netmask));
}

} // namespace

QString networkList(const std::vector<LocalNetwork>& networks)
{
    QStringList parts;
    for (const auto& network : networks)
        parts << withPrefix(network);
    return parts.join(", ");
}

QString networkName(const LocalNetwork& network)
{
    if (network.adapter.empty())
        return withPrefix(network);
    return QString::fromStdString(network.adapter) + " " + withPrefix(network);
}
