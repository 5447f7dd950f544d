#include "PlannedConfig.h"

BrenkDiscoverSetIpConfigV0 requestFor(const PlannedConfig& plan, const BrenkDiscoverReportV0& device)
{
    if (plan.dhcp && plan.address.empty() && plan.netmask.empty())
        return {device.serialno, 1, device.ipaddr, device.ipnetmask};
    return {device.serialno, uint8_t(plan.dhcp ? 1 : 0), plan.address, plan.netmask};
}
