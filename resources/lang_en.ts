<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>ColumnMenu</name>
    <message>
        <source>Networks...</source>
        <translation>Networks...</translation>
    </message>
    <message>
        <source>Open web interface</source>
        <translation>Open web interface</translation>
    </message>
    <message>
        <source>Change IP configuration...</source>
        <translation>Change IP configuration...</translation>
    </message>
    <message>
        <source>Copy serial numbers</source>
        <translation>Copy serial numbers</translation>
    </message>
    <message>
        <source>Copy IP addresses</source>
        <translation>Copy IP addresses</translation>
    </message>
    <message>
        <source>Copy MAC addresses</source>
        <translation>Copy MAC addresses</translation>
    </message>
    <message>
        <source>Copy rows</source>
        <translation>Copy rows</translation>
    </message>
    <message>
        <source>Forget silent devices</source>
        <translation>Forget silent devices</translation>
    </message>
    <message>
        <source>Sort by</source>
        <translation>Sort by</translation>
    </message>
    <message>
        <source>First answer</source>
        <translation>First answer</translation>
    </message>
    <message>
        <source>Descending</source>
        <translation>Descending</translation>
    </message>
    <message>
        <source>View</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Cards</source>
        <translation>Cards</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>The %1 shown</source>
        <translation>The %1 shown</translation>
    </message>
    <message>
        <source>All %1</source>
        <translation>All %1</translation>
    </message>
    <message>
        <source>%1 of %2 shown: copy the %1 or all %2?</source>
        <translation>%1 of %2 shown: copy the %1 or all %2?</translation>
    </message>
    <message>
        <source>%1 of %2 shown: save the %1 or all %2?</source>
        <translation>%1 of %2 shown: save the %1 or all %2?</translation>
    </message>
    <message>
        <source>Scan other networks...</source>
        <translation>Scan other networks...</translation>
    </message>
    <message>
        <source>Copy serial number</source>
        <translation>Copy serial number</translation>
    </message>
    <message>
        <source>Copy IP address</source>
        <translation>Copy IP address</translation>
    </message>
    <message>
        <source>Copy MAC address</source>
        <translation>Copy MAC address</translation>
    </message>
    <message>
        <source>Copy row</source>
        <translation>Copy row</translation>
    </message>
    <message>
        <source>Copy all devices</source>
        <translation>Copy all devices</translation>
    </message>
    <message>
        <source>Save as CSV...</source>
        <translation>Save as CSV...</translation>
    </message>
    <message>
        <source>Save the device list</source>
        <translation>Save the device list</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>The list could not be saved to %1: %2</source>
        <translation>The list could not be saved to %1: %2</translation>
    </message>
    <message>
        <source>Open address plan...</source>
        <translation>Open address plan...</translation>
    </message>
    <message>
        <source>Close address plan</source>
        <translation>Close address plan</translation>
    </message>
    <message>
        <source>Apply plan...</source>
        <translation>Apply plan...</translation>
    </message>
    <message>
        <source>About Brenk Discover...</source>
        <translation>About Brenk Discover...</translation>
    </message>
    <message>
        <source>Assign addresses...</source>
        <translation>Assign addresses...</translation>
    </message>
</context>
<context>
    <name>DeviceCountsLine</name>
    <message numerus="yes">
        <source>%n device(s)</source>
        <translation>
            <numerusform>%n device</numerusform>
            <numerusform>%n devices</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n silent</source>
        <translation>
            <numerusform>%n silent</numerusform>
            <numerusform>%n silent</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n outside this computer's networks</source>
        <translation>
            <numerusform>%n outside this computer's networks</numerusform>
            <numerusform>%n outside this computer's networks</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DeviceFilterBar</name>
    <message>
        <source>Show devices in this state</source>
        <translation>Show devices in this state</translation>
    </message>
    <message>
        <source>All</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Answering</source>
        <translation>Answering</translation>
    </message>
    <message>
        <source>Silent</source>
        <translation>Silent</translation>
    </message>
    <message>
        <source>Outside this computer's networks</source>
        <translation>Outside this computer's networks</translation>
    </message>
    <message>
        <source>Type, serial number, IP or MAC</source>
        <translation>Type, serial number, IP or MAC</translation>
    </message>
    <message>
        <source>Filter the devices</source>
        <translation>Filter the devices</translation>
    </message>
    <message>
        <source>%1 of %2 hidden</source>
        <translation>%1 of %2 hidden</translation>
    </message>
</context>
<context>
    <name>DeviceModel</name>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Netmask</source>
        <translation>Netmask</translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>MAC</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>State</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Last answer</source>
        <translation>Last answer</translation>
    </message>
    <message>
        <source>Network or target</source>
        <translation>Network or target</translation>
    </message>
    <message>
        <source>Address plan</source>
        <translation>Address plan</translation>
    </message>
</context>
<context>
    <name>IpAddrDialog</name>
    <message>
        <source>Device type</source>
        <translation>Device Type</translation>
    </message>
    <message>
        <source>With these entries the device&apos;s reports would outgrow their 256 bytes, and the device could no longer be found. Shorten them.</source>
        <translation>With these entries the device&apos;s reports would outgrow their 256 bytes, and the device could no longer be found. Shorten them.</translation>
    </message>
    <message>
        <source>This address lies outside the networks of this computer (%1): once the device has it, its web interface cannot be opened from here.</source>
        <translation>This address lies outside the networks of this computer (%1): once the device has it, its web interface cannot be opened from here.</translation>
    </message>
    <message>
        <source>%1 is taken: the device %2 (%3) answers at it.</source>
        <translation>%1 is taken: the device %2 (%3) answers at it.</translation>
    </message>
    <message>
        <source>%1 is taken: the device %2 (%3) keeps it as its static address.</source>
        <translation>%1 is taken: the device %2 (%3) keeps it as its static address.</translation>
    </message>
    <message>
        <source>Nothing was sent: this computer is on no network.</source>
        <translation>Nothing was sent: this computer is on no network.</translation>
    </message>
    <message>
        <source>Nothing was sent. %1</source>
        <translation>Nothing was sent. %1</translation>
    </message>
    <message>
        <source>With these entries the device would be cut off: %1.</source>
        <translation>With these entries the device would be cut off: %1.</translation>
    </message>
    <message>
        <source>0.0.0.0 is no address a device can have</source>
        <translation>0.0.0.0 is no address a device can have</translation>
    </message>
    <message>
        <source>255.255.255.255 is the broadcast address of every network</source>
        <translation>255.255.255.255 is the broadcast address of every network</translation>
    </message>
    <message>
        <source>%1 is a loopback address, which never leaves a device</source>
        <translation>%1 is a loopback address, which never leaves a device</translation>
    </message>
    <message>
        <source>%1 is a multicast or reserved address (224.0.0.0 and above)</source>
        <translation>%1 is a multicast or reserved address (224.0.0.0 and above)</translation>
    </message>
    <message>
        <source>the netmask %1 is no netmask (such as 255.255.255.0)</source>
        <translation>the netmask %1 is no netmask (such as 255.255.255.0)</translation>
    </message>
    <message>
        <source>the netmask 0.0.0.0 takes every address for the device&apos;s own link</source>
        <translation>the netmask 0.0.0.0 takes every address for the device&apos;s own link</translation>
    </message>
    <message>
        <source>the netmask 255.255.255.255 leaves the device no network</source>
        <translation>the netmask 255.255.255.255 leaves the device no network</translation>
    </message>
    <message>
        <source>%1 is the address of the network %2 itself</source>
        <translation>%1 is the address of the network %2 itself</translation>
    </message>
    <message>
        <source>%1 is the broadcast address of the network %2</source>
        <translation>%1 is the broadcast address of the network %2</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>The list is full with %1 devices; further devices are not listed.</source>
        <translation>The list is full with %1 devices; further devices are not listed.</translation>
    </message>
    <message>
        <source>Open address plan</source>
        <translation>Open address plan</translation>
    </message>
    <message>
        <source>The address plan %1 could not be read: %2</source>
        <translation>The address plan %1 could not be read: %2</translation>
    </message>
</context>
<context>
    <name>Row</name>
    <message>
        <source>Through a router, a device that takes requests only by broadcast cannot be configured.</source>
        <translation>Through a router, a device that takes requests only by broadcast cannot be configured.</translation>
    </message>
    <message>
        <source>Device type</source>
        <translation>Device Type</translation>
    </message>
    <message>
        <source>Serial No.</source>
        <translation>Serial No.</translation>
    </message>
    <message>
        <source>Waiting for confirmation ...</source>
        <translation>Waiting for confirmation ...</translation>
    </message>
    <message>
        <source>New configuration confirmed</source>
        <translation>New configuration confirmed</translation>
    </message>
    <message>
        <source>Already had this configuration</source>
        <translation>Already had this configuration</translation>
    </message>
    <message>
        <source>Not confirmed within %1 s</source>
        <translation>Not confirmed within %1 s</translation>
    </message>
    <message>
        <source>Confirmed after %1 s</source>
        <translation>Confirmed after %1 s</translation>
    </message>
    <message>
        <source>selected</source>
        <translation>selected</translation>
    </message>
</context>
<context>
    <name>RowText</name>
    <message>
        <source>Not heard: its network %1 is unchecked (Networks... in the context menu), so it is neither scanned nor listened on.</source>
        <translation>Not heard: its network %1 is unchecked (Networks... in the context menu), so it is neither scanned nor listened on.</translation>
    </message>
    <message>
        <source>Silent for %1</source>
        <translation>Silent for %1</translation>
    </message>
    <message>
        <source>target %1</source>
        <translation>target %1</translation>
    </message>
    <message>
        <source>This address lies outside the networks of this computer (%1), so its web interface cannot be opened from here. Use the gear button to give the device an address in one of them.</source>
        <translation>This address lies outside the networks of this computer (%1), so its web interface cannot be opened from here. Use the gear button to give the device an address in one of them.</translation>
    </message>
    <message>
        <source>Through network %1 (netmask %2)</source>
        <translation>Through network %1 (netmask %2)</translation>
    </message>
    <message>
        <source>Answered from %1 through a router (target %2)</source>
        <translation>Answered from %1 through a router (target %2)</translation>
    </message>
    <message>
        <source>answered from %1 through a router</source>
        <translation>answered from %1 through a router</translation>
    </message>
    <message>
        <source>Answering</source>
        <translation>Answering</translation>
    </message>
    <message>
        <source>No answer since %1 (%2)</source>
        <translation>No answer since %1 (%2)</translation>
    </message>
    <message>
        <source>reports may have been lost</source>
        <translation>reports may have been lost</translation>
    </message>
    <message>
        <source>MAC: %1</source>
        <translation>MAC: %1</translation>
    </message>
    <message>
        <source>DHCP: %1</source>
        <translation>DHCP: %1</translation>
    </message>
    <message>
        <source>on</source>
        <translation>on</translation>
    </message>
    <message>
        <source>off</source>
        <translation>off</translation>
    </message>
    <message>
        <source>Stored address: %1</source>
        <translation>Stored address: %1</translation>
    </message>
    <message>
        <source>Netmask: %1</source>
        <translation>Netmask: %1</translation>
    </message>
    <message>
        <source>First answer: %1</source>
        <translation>First answer: %1</translation>
    </message>
    <message>
        <source>Last answer: %1</source>
        <translation>Last answer: %1</translation>
    </message>
    <message>
        <source>%1, serial %2</source>
        <translation>%1, serial %2</translation>
    </message>
    <message>
        <source>Change the IP configuration of %1</source>
        <translation>Change the IP configuration of %1</translation>
    </message>
    <message>
        <source>Open the web interface of %1 at http://%2</source>
        <translation>Open the web interface of %1 at http://%2</translation>
    </message>
</context>
<context>
    <name>SearchDiagnosis</name>
    <message>
        <source>Every network of this computer is unchecked (Networks... in the context menu), so no device is searched for. Check at least one network.</source>
        <translation>Every network of this computer is unchecked (Networks... in the context menu), so no device is searched for. Check at least one network.</translation>
    </message>
    <message>
        <source>Nothing has answered from %1 for 10 s. Devices that answer by broadcast cannot be reached through a router; only those that answer by unicast are found there.</source>
        <translation>Nothing has answered from %1 for 10 s. Devices that answer by broadcast cannot be reached through a router; only those that answer by unicast are found there.</translation>
    </message>
    <message>
        <source>This computer has no IPv4 address except loopback. Connect it to the network of the devices.</source>
        <translation>This computer has no IPv4 address except loopback. Connect it to the network of the devices.</translation>
    </message>
    <message>
        <source>UDP port 50502 on %1 is in use by another program. Close that program: until then no device on that network is found, and replies that devices broadcast are lost on every network.</source>
        <translation>UDP port 50502 on %1 is in use by another program. Close that program: until then no device on that network is found, and replies that devices broadcast are lost on every network.</translation>
    </message>
    <message>
        <source>UDP port 50502 on %1 is in use by %2. Close that program: until then no device on that network is found, and replies that devices broadcast are lost on every network.</source>
        <translation>UDP port 50502 on %1 is in use by %2. Close that program: until then no device on that network is found, and replies that devices broadcast are lost on every network.</translation>
    </message>
    <message>
        <source>Windows reserves UDP port 50502 for itself, so no device is found on %1. The command &quot;netsh interface ipv4 show excludedportrange protocol=udp&quot; lists the reserved ports.</source>
        <translation>Windows reserves UDP port 50502 for itself, so no device is found on %1. The command &quot;netsh interface ipv4 show excludedportrange protocol=udp&quot; lists the reserved ports.</translation>
    </message>
    <message>
        <source>Replies that devices broadcast cannot be received (%1).</source>
        <translation>Replies that devices broadcast cannot be received (%1).</translation>
    </message>
    <message>
        <source>UDP port 50502 is in use by another program, so replies that devices broadcast are lost on every network. Close that program.</source>
        <translation>UDP port 50502 is in use by another program, so replies that devices broadcast are lost on every network. Close that program.</translation>
    </message>
    <message>
        <source>UDP port 50502 is in use by %1, so replies that devices broadcast are lost on every network. Close that program.</source>
        <translation>UDP port 50502 is in use by %1, so replies that devices broadcast are lost on every network. Close that program.</translation>
    </message>
    <message>
        <source>process %1</source>
        <translation>process %1</translation>
    </message>
    <message>
        <source>%1 (process %2)</source>
        <translation>%1 (process %2)</translation>
    </message>
    <message>
        <source>Scans cannot be sent from %1.</source>
        <translation>Scans cannot be sent from %1.</translation>
    </message>
    <message>
        <source>Scans go out on 1 network (%1), but nothing has answered for 10 s. A firewall may block UDP port 50502, or the devices are on another network.</source>
        <translation>Scans go out on 1 network (%1), but nothing has answered for 10 s. A firewall may block UDP port 50502, or the devices are on another network.</translation>
    </message>
    <message>
        <source>Scans go out on %1 networks (%2), but nothing has answered for 10 s. A firewall may block UDP port 50502, or the devices are on another network.</source>
        <translation>Scans go out on %1 networks (%2), but nothing has answered for 10 s. A firewall may block UDP port 50502, or the devices are on another network.</translation>
    </message>
    <message>
        <source>Nothing has answered for 10 s, and on this network, marked Public, Windows Firewall has no rule that lets replies through to this program. Run the Brenk Discover installer, allow the program for public networks in Windows Security (Firewall &amp; network protection, Allow an app through firewall), or mark the network Private if you trust it.</source>
        <translation>Nothing has answered for 10 s, and on this network, marked Public, Windows Firewall has no rule that lets replies through to this program. Run the Brenk Discover installer, allow the program for public networks in Windows Security (Firewall &amp; network protection, Allow an app through firewall), or mark the network Private if you trust it.</translation>
    </message>
    <message>
        <source>Nothing has answered for 10 s, and Windows Firewall has no rule that lets replies through to this program. Run the Brenk Discover installer, or allow the program in Windows Security (Firewall &amp; network protection, Allow an app through firewall).</source>
        <translation>Nothing has answered for 10 s, and Windows Firewall has no rule that lets replies through to this program. Run the Brenk Discover installer, or allow the program in Windows Security (Firewall &amp; network protection, Allow an app through firewall).</translation>
    </message>
    <message>
        <source>Nothing has answered for 10 s, and on this network, marked Public, a Windows Firewall rule blocks replies to this program. Allow it for public networks in Windows Security (Firewall &amp; network protection, Allow an app through firewall), or run the Brenk Discover installer and start the installed program.</source>
        <translation>Nothing has answered for 10 s, and on this network, marked Public, a Windows Firewall rule blocks replies to this program. Allow it for public networks in Windows Security (Firewall &amp; network protection, Allow an app through firewall), or run the Brenk Discover installer and start the installed program.</translation>
    </message>
    <message>
        <source>Nothing has answered for 10 s, and a Windows Firewall rule blocks replies to this program. Allow it in Windows Security (Firewall &amp; network protection, Allow an app through firewall), or run the Brenk Discover installer and start the installed program.</source>
        <translation>Nothing has answered for 10 s, and a Windows Firewall rule blocks replies to this program. Allow it in Windows Security (Firewall &amp; network protection, Allow an app through firewall), or run the Brenk Discover installer and start the installed program.</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>Brenk Discover is already running.</source>
        <translation>Brenk Discover is already running.</translation>
    </message>
    <message>
        <source>Brenk Discover is already running; its window has been brought forward.</source>
        <translation>Brenk Discover is already running; its window has been brought forward.</translation>
    </message>
</context>
<context>
    <name>StartOptions</name>
    <message>
        <source>Also scan T by unicast, beyond the local networks.</source>
        <translation>Also scan T by unicast, beyond the local networks.</translation>
    </message>
    <message>
        <source>Unexpected argument &quot;%1&quot;; the options are --target T, --version and --reset-settings.</source>
        <translation>Unexpected argument &quot;%1&quot;; the options are --target T, --version and --reset-settings.</translation>
    </message>
    <message>
        <source>Print the version and exit.</source>
        <translation>Print the version and exit.</translation>
    </message>
    <message>
        <source>Start with the default settings.</source>
        <translation>Start with the default settings.</translation>
    </message>
</context>
<context>
    <name>NetworksDialog</name>
    <message>
        <source>Networks</source>
        <translation>Networks</translation>
    </message>
    <message>
        <source>Devices are searched on every checked network. An unchecked network is neither scanned nor listened on, and its devices go silent. A network that appears later is scanned unless it was unchecked before.</source>
        <translation>Devices are searched on every checked network. An unchecked network is neither scanned nor listened on, and its devices go silent. A network that appears later is scanned unless it was unchecked before.</translation>
    </message>
    <message>
        <source>Networks of this computer</source>
        <translation>Networks of this computer</translation>
    </message>
    <message>
        <source>Adapter</source>
        <translation>Adapter</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Prefix</source>
        <translation>Prefix</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>This computer has no IPv4 network except loopback.</source>
        <translation>This computer has no IPv4 network except loopback.</translation>
    </message>
</context>
<context>
    <name>TargetsDialog</name>
    <message>
        <source>Scan other networks</source>
        <translation>Scan other networks</translation>
    </message>
    <message>
        <source>Devices behind a router are scanned by unicast, every 2 s: give an address (10.50.0.17), a network (10.50.0.0/24) or a range (10.50.0.10-10.50.0.60), at most %1 addresses in all. Only devices that answer by unicast are found this way; routers drop broadcasts.</source>
        <translation>Devices behind a router are scanned by unicast, every 2 s: give an address (10.50.0.17), a network (10.50.0.0/24) or a range (10.50.0.10-10.50.0.60), at most %1 addresses in all. Only devices that answer by unicast are found this way; routers drop broadcasts.</translation>
    </message>
    <message>
        <source>Target to scan</source>
        <translation>Target to scan</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Targets scanned</source>
        <translation>Targets scanned</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no target: give an address (10.50.0.17), a network (10.50.0.0/24) or a range (10.50.0.10-10.50.0.60).</source>
        <translation>&quot;%1&quot; is no target: give an address (10.50.0.17), a network (10.50.0.0/24) or a range (10.50.0.10-10.50.0.60).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds no valid address: each of the four parts is 0 to 255.</source>
        <translation>&quot;%1&quot; holds no valid address: each of the four parts is 0 to 255.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no valid prefix length: give 0 to 32 after the /.</source>
        <translation>&quot;%1&quot; has no valid prefix length: give 0 to 32 after the /.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is an empty range: its end lies before its start.</source>
        <translation>&quot;%1&quot; is an empty range: its end lies before its start.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has more than %2 addresses (a /20 at most); scan a smaller part.</source>
        <translation>&quot;%1&quot; has more than %2 addresses (a /20 at most); scan a smaller part.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; would bring all targets together above %2 addresses.</source>
        <translation>&quot;%1&quot; would bring all targets together above %2 addresses.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is scanned already.</source>
        <translation>&quot;%1&quot; is scanned already.</translation>
    </message>
    <message>
        <source>%1 (%2 addresses)</source>
        <translation>%1 (%2 addresses)</translation>
    </message>
</context>
<context>
    <name>OpenPlan</name>
    <message>
        <source>not in the plan</source>
        <translation>not in the plan</translation>
    </message>
    <message>
        <source>has the planned configuration</source>
        <translation>has the planned configuration</translation>
    </message>
    <message>
        <source>planned %1</source>
        <translation>planned %1</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message numerus="yes">
        <source>The address plan %1 has %n problem(s); nothing can be sent from it:</source>
        <translation>
            <numerusform>The address plan %1 has %n problem; nothing can be sent from it:</numerusform>
            <numerusform>The address plan %1 has %n problems; nothing can be sent from it:</numerusform>
        </translation>
    </message>
    <message>
        <source>Address plan %1</source>
        <translation>Address plan %1</translation>
    </message>
    <message>
        <source>%1: planned, not found (%2)</source>
        <translation>%1: planned, not found (%2)</translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>assigned in the window</source>
        <translation>assigned in the window</translation>
    </message>
</context>
<context>
    <name>PlanApply</name>
    <message>
        <source>already as planned</source>
        <translation>already as planned</translation>
    </message>
    <message>
        <source>planned, not found</source>
        <translation>planned, not found</translation>
    </message>
    <message>
        <source>sent %1, waiting for the device&apos;s report</source>
        <translation>sent %1, waiting for the device&apos;s report</translation>
    </message>
    <message>
        <source>confirmed after %1 s</source>
        <translation>confirmed after %1 s</translation>
    </message>
    <message>
        <source>not confirmed: no report with %1 within %2 s</source>
        <translation>not confirmed: no report with %1 within %2 s</translation>
    </message>
    <message>
        <source>not sent: no network card could send the request</source>
        <translation>not sent: no network card could send the request</translation>
    </message>
    <message numerus="yes">
        <source>cancelled after %n request(s) sent, not confirmed</source>
        <translation>
            <numerusform>cancelled after %n request sent, not confirmed</numerusform>
            <numerusform>cancelled after %n requests sent, not confirmed</numerusform>
        </translation>
    </message>
    <message>
        <source>cancelled, nothing sent</source>
        <translation>cancelled, nothing sent</translation>
    </message>
    <message>
        <source>%1 to change, %2 already as planned, %3 planned and not found; %4 not in the plan, left alone.</source>
        <translation>%1 to change, %2 already as planned, %3 planned and not found; %4 not in the plan, left alone.</translation>
    </message>
    <message>
        <source>Nothing can be sent: new addresses that other listed devices have:</source>
        <translation>Nothing can be sent: new addresses that other listed devices have:</translation>
    </message>
    <message>
        <source>%1 confirmed, %2 already as planned, %3 not confirmed, %4 planned and not found</source>
        <translation>%1 confirmed, %2 already as planned, %3 not confirmed, %4 planned and not found</translation>
    </message>
    <message>
        <source>, %1 waiting</source>
        <translation>, %1 waiting</translation>
    </message>
    <message>
        <source>, %1 cancelled</source>
        <translation>, %1 cancelled</translation>
    </message>
</context>
<context>
    <name>PlanApplyWindow</name>
    <message>
        <source>Apply address plan</source>
        <translation>Apply address plan</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Save report as CSV...</source>
        <translation>Save report as CSV...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Save the report</source>
        <translation>Save the report</translation>
    </message>
</context>
<context>
    <name>AboutDialog</name>
    <message>
        <source>About Brenk Discover</source>
        <translation>About Brenk Discover</translation>
    </message>
    <message>
        <source>Finds Brenk network devices on every local IPv4 network and sets their IP configuration.</source>
        <translation>Finds Brenk network devices on every local IPv4 network and sets their IP configuration.</translation>
    </message>
    <message>
        <source>Qt %1 (built with Qt %2)</source>
        <translation>Qt %1 (built with Qt %2)</translation>
    </message>
    <message>
        <source>License notice:</source>
        <translation>License notice:</translation>
    </message>
</context>
<context>
    <name>AssignDialog</name>
    <message>
        <source>Assign addresses</source>
        <translation>Assign addresses</translation>
    </message>
    <message>
        <source>By serial number</source>
        <translation>By serial number</translation>
    </message>
    <message>
        <source>As listed</source>
        <translation>As listed</translation>
    </message>
    <message>
        <source>First address:</source>
        <translation>First address:</translation>
    </message>
    <message>
        <source>Netmask:</source>
        <translation>Netmask:</translation>
    </message>
    <message>
        <source>Order:</source>
        <translation>Order:</translation>
    </message>
    <message>
        <source>Serial No.</source>
        <translation>Serial No.</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>IP now</source>
        <translation>IP now</translation>
    </message>
    <message>
        <source>New address / netmask</source>
        <translation>New address / netmask</translation>
    </message>
    <message>
        <source>Apply...</source>
        <translation>Apply...</translation>
    </message>
    <message>
        <source>no address left</source>
        <translation>no address left</translation>
    </message>
    <message>
        <source>This cannot be applied:</source>
        <translation>This cannot be applied:</translation>
    </message>
    <message numerus="yes">
        <source>The plan covers %n device(s); nothing is sent before its summary.</source>
        <translation>
            <numerusform>The plan covers %n device; nothing is sent before its summary.</numerusform>
            <numerusform>The plan covers %n devices; nothing is sent before its summary.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
