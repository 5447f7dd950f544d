#include "NetworkText.h"

#include <QStringList>

QString networkList(const std::vector<LocalNetwork>& networks)
{
    QStringList parts;
    for (const auto& network : networks)
        parts << QString::fromStdString(dottedQuad(network.address)) + "/" + QString::number(prefixLength(network.netmask));
    return parts.join(", ");
}
