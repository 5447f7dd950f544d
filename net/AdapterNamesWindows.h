#pragma once

#include <map>
#include <string>

// The friendly name of every network adapter ("Ethernet 2", "WLAN"), as
// Windows shows it in its settings, by interface index, in UTF-8. Empty when
// the adapters cannot be listed.
std::map<unsigned long, std::string> adapterFriendlyNames();
