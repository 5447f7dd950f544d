#include "LocalAddressTable.h"

#include "AddressTableCache.h"
#include "DottedQuad.h"
#include "InterfaceWatcherLinux.h"

namespace {

AddressTableCache table;
// Declared after the table so that it stops before the table goes away.
InterfaceWatcherLinux interfaceWatch;

} // namespace

std::vector<LocalNetwork> listLocalAddressTable()
{
    return table.list(readLocalNetworks, dottedQuad);
}

void onIpInterfaceChange()
{
    table.markChanged();
}

void startInterfaceWatch()
{
    if (!table.claimWatchStart())
        return;
    interfaceWatch.start(onIpInterfaceChange);
    listLocalAddresses();
}
