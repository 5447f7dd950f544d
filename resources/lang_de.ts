<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>ColumnMenu</name>
    <message>
        <source>Networks...</source>
        <translation>Netzwerke...</translation>
    </message>
    <message>
        <source>Open web interface</source>
        <translation>Webinterface öffnen</translation>
    </message>
    <message>
        <source>Change IP configuration...</source>
        <translation>IP-Konfiguration ändern...</translation>
    </message>
    <message>
        <source>Copy serial numbers</source>
        <translation>Seriennummern kopieren</translation>
    </message>
    <message>
        <source>Copy IP addresses</source>
        <translation>IP-Adressen kopieren</translation>
    </message>
    <message>
        <source>Copy MAC addresses</source>
        <translation>MAC-Adressen kopieren</translation>
    </message>
    <message>
        <source>Copy rows</source>
        <translation>Zeilen kopieren</translation>
    </message>
    <message>
        <source>Forget silent devices</source>
        <translation>Geräte ohne Antwort entfernen</translation>
    </message>
    <message>
        <source>Sort by</source>
        <translation>Sortieren nach</translation>
    </message>
    <message>
        <source>First answer</source>
        <translation>Erste Antwort</translation>
    </message>
    <message>
        <source>Descending</source>
        <translation>Absteigend</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>Cards</source>
        <translation>Karten</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>The %1 shown</source>
        <translation>Die %1 angezeigten</translation>
    </message>
    <message>
        <source>All %1</source>
        <translation>Alle %1</translation>
    </message>
    <message>
        <source>%1 of %2 shown: copy the %1 or all %2?</source>
        <translation>%1 von %2 angezeigt: die %1 kopieren oder alle %2?</translation>
    </message>
    <message>
        <source>%1 of %2 shown: save the %1 or all %2?</source>
        <translation>%1 von %2 angezeigt: die %1 speichern oder alle %2?</translation>
    </message>
    <message>
        <source>Scan other networks...</source>
        <translation>Andere Netze durchsuchen...</translation>
    </message>
    <message>
        <source>Copy serial number</source>
        <translation>Seriennummer kopieren</translation>
    </message>
    <message>
        <source>Copy IP address</source>
        <translation>IP-Adresse kopieren</translation>
    </message>
    <message>
        <source>Copy MAC address</source>
        <translation>MAC-Adresse kopieren</translation>
    </message>
    <message>
        <source>Copy row</source>
        <translation>Zeile kopieren</translation>
    </message>
    <message>
        <source>Copy all devices</source>
        <translation>Alle Geräte kopieren</translation>
    </message>
    <message>
        <source>Save as CSV...</source>
        <translation>Als CSV speichern...</translation>
    </message>
    <message>
        <source>Save the device list</source>
        <translation>Geräteliste speichern</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>The list could not be saved to %1: %2</source>
        <translation>Die Liste konnte nicht unter %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <source>Open address plan...</source>
        <translation>Adressplan öffnen...</translation>
    </message>
    <message>
        <source>Close address plan</source>
        <translation>Adressplan schließen</translation>
    </message>
    <message>
        <source>Apply plan...</source>
        <translation>Plan anwenden...</translation>
    </message>
    <message>
        <source>About Brenk Discover...</source>
        <translation>Über Brenk Discover...</translation>
    </message>
    <message>
        <source>Assign addresses...</source>
        <translation>Adressen vergeben...</translation>
    </message>
</context>
<context>
    <name>DeviceCountsLine</name>
    <message numerus="yes">
        <source>%n device(s)</source>
        <translation>
            <numerusform>%n Gerät</numerusform>
            <numerusform>%n Geräte</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n silent</source>
        <translation>
            <numerusform>%n ohne Antwort</numerusform>
            <numerusform>%n ohne Antwort</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n outside this computer's networks</source>
        <translation>
            <numerusform>%n außerhalb der Netzwerke dieses Computers</numerusform>
            <numerusform>%n außerhalb der Netzwerke dieses Computers</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DeviceFilterBar</name>
    <message>
        <source>Show devices in this state</source>
        <translation>Geräte in diesem Zustand zeigen</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Answering</source>
        <translation>Antwortend</translation>
    </message>
    <message>
        <source>Silent</source>
        <translation>Ohne Antwort</translation>
    </message>
    <message>
        <source>Outside this computer's networks</source>
        <translation>Außerhalb der Netzwerke dieses Computers</translation>
    </message>
    <message>
        <source>Type, serial number, IP or MAC</source>
        <translation>Typ, Seriennummer, IP oder MAC</translation>
    </message>
    <message>
        <source>Filter the devices</source>
        <translation>Geräte filtern</translation>
    </message>
    <message>
        <source>%1 of %2 hidden</source>
        <translation>%1 von %2 ausgeblendet</translation>
    </message>
</context>
<context>
    <name>DeviceModel</name>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Netmask</source>
        <translation>Netzmaske</translation>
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
        <translation>Zustand</translation>
    </message>
    <message>
        <source>Last answer</source>
        <translation>Letzte Antwort</translation>
    </message>
    <message>
        <source>Network or target</source>
        <translation>Netzwerk oder Ziel</translation>
    </message>
    <message>
        <source>Address plan</source>
        <translation>Adressplan</translation>
    </message>
</context>
<context>
    <name>IpAddrDialog</name>
    <message>
        <source>Change IP</source>
        <translation>IP ändern</translation>
    </message>
    <message>
        <source>Device type</source>
        <translation>Gerätetyp</translation>
    </message>
    <message>
        <source>Serial no.</source>
        <translation>Serien-Nr.</translation>
    </message>
    <message>
        <source>DHCP enable</source>
        <translation>DHCP aktiviert</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>IP-Adresse</translation>
    </message>
    <message>
        <source>Netmask</source>
        <translation>Netzmaske</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Entries too long to send.</source>
        <translation>Eingaben zu lang zum Senden.</translation>
    </message>
    <message>
        <source>With these entries the device&apos;s reports would outgrow their 256 bytes, and the device could no longer be found. Shorten them.</source>
        <translation>Mit diesen Eingaben würden die Meldungen des Geräts ihre 256 Bytes überschreiten, und das Gerät wäre nicht mehr auffindbar. Bitte kürzen.</translation>
    </message>
    <message>
        <source>This address lies outside the networks of this computer (%1): once the device has it, its web interface cannot be opened from here.</source>
        <translation>Diese Adresse liegt außerhalb der Netzwerke dieses Computers (%1): sobald das Gerät sie hat, lässt sich sein Webinterface von hier aus nicht öffnen.</translation>
    </message>
    <message>
        <source>%1 is taken: the device %2 (%3) answers at it.</source>
        <translation>%1 ist schon vergeben: das Gerät %2 (%3) antwortet unter dieser Adresse.</translation>
    </message>
    <message>
        <source>%1 is taken: the device %2 (%3) keeps it as its static address.</source>
        <translation>%1 ist schon vergeben: das Gerät %2 (%3) hat sie als feste Adresse gespeichert.</translation>
    </message>
    <message>
        <source>Nothing was sent: this computer is on no network.</source>
        <translation>Nichts gesendet: dieser Computer ist in keinem Netzwerk.</translation>
    </message>
    <message>
        <source>Nothing was sent. %1</source>
        <translation>Nichts gesendet. %1</translation>
    </message>
    <message>
        <source>With these entries the device would be cut off: %1.</source>
        <translation>Mit diesen Eingaben wäre das Gerät abgeschnitten: %1.</translation>
    </message>
    <message>
        <source>0.0.0.0 is no address a device can have</source>
        <translation>0.0.0.0 ist keine Adresse, die ein Gerät haben kann</translation>
    </message>
    <message>
        <source>255.255.255.255 is the broadcast address of every network</source>
        <translation>255.255.255.255 ist die Broadcast-Adresse jedes Netzwerks</translation>
    </message>
    <message>
        <source>%1 is a loopback address, which never leaves a device</source>
        <translation>%1 ist eine Loopback-Adresse, die ein Gerät nie verlässt</translation>
    </message>
    <message>
        <source>%1 is a multicast or reserved address (224.0.0.0 and above)</source>
        <translation>%1 ist eine Multicast- oder reservierte Adresse (224.0.0.0 und höher)</translation>
    </message>
    <message>
        <source>the netmask %1 is no netmask (such as 255.255.255.0)</source>
        <translation>die Netzmaske %1 ist keine Netzmaske (wie 255.255.255.0)</translation>
    </message>
    <message>
        <source>the netmask 0.0.0.0 takes every address for the device&apos;s own link</source>
        <translation>die Netzmaske 0.0.0.0 hält jede Adresse für eine im eigenen Netzsegment des Geräts</translation>
    </message>
    <message>
        <source>the netmask 255.255.255.255 leaves the device no network</source>
        <translation>die Netzmaske 255.255.255.255 lässt dem Gerät kein Netzwerk</translation>
    </message>
    <message>
        <source>%1 is the address of the network %2 itself</source>
        <translation>%1 ist die Adresse des Netzwerks %2 selbst</translation>
    </message>
    <message>
        <source>%1 is the broadcast address of the network %2</source>
        <translation>%1 ist die Broadcast-Adresse des Netzwerks %2</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>No Brenk devices found, searching ...</source>
        <translation>Keine Brenk Geräte gefunden, suche...</translation>
    </message>
    <message>
        <source>The list is full with %1 devices; further devices are not listed.</source>
        <translation>Die Liste ist mit %1 Geräten voll; weitere Geräte werden nicht aufgeführt.</translation>
    </message>
    <message>
        <source>Open address plan</source>
        <translation>Adressplan öffnen</translation>
    </message>
    <message>
        <source>The address plan %1 could not be read: %2</source>
        <translation>Der Adressplan %1 konnte nicht gelesen werden: %2</translation>
    </message>
</context>
<context>
    <name>Row</name>
    <message>
        <source>Through a router, a device that takes requests only by broadcast cannot be configured.</source>
        <translation>Über einen Router lässt sich ein Gerät, das Anfragen nur per Broadcast annimmt, nicht konfigurieren.</translation>
    </message>
    <message>
        <source>Device type</source>
        <translation>Gerätetyp</translation>
    </message>
    <message>
        <source>Serial No.</source>
        <translation>Serien-Nr.</translation>
    </message>
    <message>
        <source>Open webinterface</source>
        <translation>Webinterface öffnen</translation>
    </message>
    <message>
        <source>Waiting for confirmation ...</source>
        <translation>Warte auf Bestätigung ...</translation>
    </message>
    <message>
        <source>New configuration confirmed</source>
        <translation>Neue Konfiguration bestätigt</translation>
    </message>
    <message>
        <source>Already had this configuration</source>
        <translation>Hatte diese Konfiguration schon</translation>
    </message>
    <message>
        <source>Not confirmed within %1 s</source>
        <translation>Nicht bestätigt binnen %1 s</translation>
    </message>
    <message>
        <source>Confirmed after %1 s</source>
        <translation>Bestätigt nach %1 s</translation>
    </message>
    <message>
        <source>selected</source>
        <translation>ausgewählt</translation>
    </message>
</context>
<context>
    <name>RowText</name>
    <message>
        <source>Not heard: its network %1 is unchecked (Networks... in the context menu), so it is neither scanned nor listened on.</source>
        <translation>Nicht zu hören: Sein Netzwerk %1 ist abgewählt (Netzwerke... im Kontextmenü), es wird also weder durchsucht noch abgehört.</translation>
    </message>
    <message>
        <source>Silent for %1</source>
        <translation>Seit %1 keine Antwort</translation>
    </message>
    <message>
        <source>target %1</source>
        <translation>Ziel %1</translation>
    </message>
    <message>
        <source>This address lies outside the networks of this computer (%1), so its web interface cannot be opened from here. Use the gear button to give the device an address in one of them.</source>
        <translation>Diese Adresse liegt außerhalb der Netzwerke dieses Computers (%1), daher lässt sich das Webinterface von hier aus nicht öffnen. Geben Sie dem Gerät mit dem Zahnrad-Knopf eine Adresse in einem davon.</translation>
    </message>
    <message>
        <source>Through network %1 (netmask %2)</source>
        <translation>Über Netz %1 (Netzmaske %2)</translation>
    </message>
    <message>
        <source>Answered from %1 through a router (target %2)</source>
        <translation>Antwortete von %1 über einen Router (Ziel %2)</translation>
    </message>
    <message>
        <source>answered from %1 through a router</source>
        <translation>antwortete von %1 über einen Router</translation>
    </message>
    <message>
        <source>Answering</source>
        <translation>Antwortet</translation>
    </message>
    <message>
        <source>No answer since %1 (%2)</source>
        <translation>Keine Antwort seit %1 (%2)</translation>
    </message>
    <message>
        <source>reports may have been lost</source>
        <translation>Meldungen können verloren gegangen sein</translation>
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
        <translation>ein</translation>
    </message>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>Stored address: %1</source>
        <translation>Gespeicherte Adresse: %1</translation>
    </message>
    <message>
        <source>Netmask: %1</source>
        <translation>Netzmaske: %1</translation>
    </message>
    <message>
        <source>First answer: %1</source>
        <translation>Erste Antwort: %1</translation>
    </message>
    <message>
        <source>Last answer: %1</source>
        <translation>Letzte Antwort: %1</translation>
    </message>
    <message>
        <source>%1, serial %2</source>
        <translation>%1, Seriennummer %2</translation>
    </message>
    <message>
        <source>Change the IP configuration of %1</source>
        <translation>IP-Konfiguration von %1 ändern</translation>
    </message>
    <message>
        <source>Open the web interface of %1 at http://%2</source>
        <translation>Webinterface von %1 unter http://%2 öffnen</translation>
    </message>
</context>
<context>
    <name>SearchDiagnosis</name>
    <message>
        <source>Every network of this computer is unchecked (Networks... in the context menu), so no device is searched for. Check at least one network.</source>
        <translation>Alle Netzwerke dieses Computers sind abgewählt (Netzwerke... im Kontextmenü), daher wird kein Gerät gesucht. Wählen Sie mindestens ein Netzwerk aus.</translation>
    </message>
    <message>
        <source>Nothing has answered from %1 for 10 s. Devices that answer by broadcast cannot be reached through a router; only those that answer by unicast are found there.</source>
        <translation>Von %1 hat seit 10 s nichts geantwortet. Geräte, die per Broadcast antworten, sind über einen Router nicht erreichbar; dort werden nur Geräte gefunden, die per Unicast antworten.</translation>
    </message>
    <message>
        <source>This computer has no IPv4 address except loopback. Connect it to the network of the devices.</source>
        <translation>Dieser Computer hat außer Loopback keine IPv4-Adresse. Verbinden Sie ihn mit dem Netzwerk der Geräte.</translation>
    </message>
    <message>
        <source>UDP port 50502 on %1 is in use by another program. Close that program: until then no device on that network is found, and replies that devices broadcast are lost on every network.</source>
        <translation>UDP-Port 50502 auf %1 wird von einem anderen Programm belegt. Beenden Sie es: bis dahin wird in diesem Netzwerk kein Gerät gefunden, und Antworten, die Geräte als Broadcast senden, gehen in allen Netzwerken verloren.</translation>
    </message>
    <message>
        <source>UDP port 50502 on %1 is in use by %2. Close that program: until then no device on that network is found, and replies that devices broadcast are lost on every network.</source>
        <translation>UDP-Port 50502 auf %1 wird von %2 belegt. Beenden Sie es: bis dahin wird in diesem Netzwerk kein Gerät gefunden, und Antworten, die Geräte als Broadcast senden, gehen in allen Netzwerken verloren.</translation>
    </message>
    <message>
        <source>Windows reserves UDP port 50502 for itself, so no device is found on %1. The command &quot;netsh interface ipv4 show excludedportrange protocol=udp&quot; lists the reserved ports.</source>
        <translation>Windows reserviert UDP-Port 50502 für sich selbst, daher wird auf %1 kein Gerät gefunden. Der Befehl &quot;netsh interface ipv4 show excludedportrange protocol=udp&quot; zeigt die reservierten Ports.</translation>
    </message>
    <message>
        <source>Replies that devices broadcast cannot be received (%1).</source>
        <translation>Antworten, die Geräte als Broadcast senden, können nicht empfangen werden (%1).</translation>
    </message>
    <message>
        <source>UDP port 50502 is in use by another program, so replies that devices broadcast are lost on every network. Close that program.</source>
        <translation>UDP-Port 50502 wird von einem anderen Programm belegt, daher gehen Antworten, die Geräte als Broadcast senden, in allen Netzwerken verloren. Beenden Sie dieses Programm.</translation>
    </message>
    <message>
        <source>UDP port 50502 is in use by %1, so replies that devices broadcast are lost on every network. Close that program.</source>
        <translation>UDP-Port 50502 wird von %1 belegt, daher gehen Antworten, die Geräte als Broadcast senden, in allen Netzwerken verloren. Beenden Sie dieses Programm.</translation>
    </message>
    <message>
        <source>process %1</source>
        <translation>Prozess %1</translation>
    </message>
    <message>
        <source>%1 (process %2)</source>
        <translation>%1 (Prozess %2)</translation>
    </message>
    <message>
        <source>Scans cannot be sent from %1.</source>
        <translation>Über %1 lassen sich keine Suchanfragen senden.</translation>
    </message>
    <message>
        <source>Scans go out on 1 network (%1), but nothing has answered for 10 s. A firewall may block UDP port 50502, or the devices are on another network.</source>
        <translation>Suchanfragen gehen in 1 Netzwerk hinaus (%1), aber seit 10 s hat nichts geantwortet. Vielleicht sperrt eine Firewall UDP-Port 50502, oder die Geräte sind in einem anderen Netzwerk.</translation>
    </message>
    <message>
        <source>Scans go out on %1 networks (%2), but nothing has answered for 10 s. A firewall may block UDP port 50502, or the devices are on another network.</source>
        <translation>Suchanfragen gehen in %1 Netzwerke hinaus (%2), aber seit 10 s hat nichts geantwortet. Vielleicht sperrt eine Firewall UDP-Port 50502, oder die Geräte sind in einem anderen Netzwerk.</translation>
    </message>
    <message>
        <source>Nothing has answered for 10 s, and on this network, marked Public, Windows Firewall has no rule that lets replies through to this program. Run the Brenk Discover installer, allow the program for public networks in Windows Security (Firewall &amp; network protection, Allow an app through firewall), or mark the network Private if you trust it.</source>
        <translation>Seit 10 s hat nichts geantwortet, und in diesem als öffentlich markierten Netzwerk hat die Windows-Firewall keine Regel, die Antworten an dieses Programm durchlässt. Führen Sie das Installationsprogramm von Brenk Discover aus, lassen Sie das Programm in Windows-Sicherheit für öffentliche Netzwerke zu (Firewall- &amp; Netzwerkschutz, Zugriff von App durch Firewall zulassen), oder markieren Sie das Netzwerk als privat, wenn Sie ihm vertrauen.</translation>
    </message>
    <message>
        <source>Nothing has answered for 10 s, and Windows Firewall has no rule that lets replies through to this program. Run the Brenk Discover installer, or allow the program in Windows Security (Firewall &amp; network protection, Allow an app through firewall).</source>
        <translation>Seit 10 s hat nichts geantwortet, und die Windows-Firewall hat keine Regel, die Antworten an dieses Programm durchlässt. Führen Sie das Installationsprogramm von Brenk Discover aus, oder lassen Sie das Programm in Windows-Sicherheit zu (Firewall- &amp; Netzwerkschutz, Zugriff von App durch Firewall zulassen).</translation>
    </message>
    <message>
        <source>Nothing has answered for 10 s, and on this network, marked Public, a Windows Firewall rule blocks replies to this program. Allow it for public networks in Windows Security (Firewall &amp; network protection, Allow an app through firewall), or run the Brenk Discover installer and start the installed program.</source>
        <translation>Seit 10 s hat nichts geantwortet, und in diesem als öffentlich markierten Netzwerk sperrt eine Regel der Windows-Firewall Antworten an dieses Programm. Lassen Sie es in Windows-Sicherheit für öffentliche Netzwerke zu (Firewall- &amp; Netzwerkschutz, Zugriff von App durch Firewall zulassen), oder führen Sie das Installationsprogramm von Brenk Discover aus und starten Sie das installierte Programm.</translation>
    </message>
    <message>
        <source>Nothing has answered for 10 s, and a Windows Firewall rule blocks replies to this program. Allow it in Windows Security (Firewall &amp; network protection, Allow an app through firewall), or run the Brenk Discover installer and start the installed program.</source>
        <translation>Seit 10 s hat nichts geantwortet, und eine Regel der Windows-Firewall sperrt Antworten an dieses Programm. Lassen Sie es in Windows-Sicherheit zu (Firewall- &amp; Netzwerkschutz, Zugriff von App durch Firewall zulassen), oder führen Sie das Installationsprogramm von Brenk Discover aus und starten Sie das installierte Programm.</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>Brenk Discover is already running.</source>
        <translation>Brenk Discover läuft bereits.</translation>
    </message>
    <message>
        <source>Brenk Discover is already running; its window has been brought forward.</source>
        <translation>Brenk Discover läuft bereits; sein Fenster wurde nach vorn geholt.</translation>
    </message>
</context>
<context>
    <name>StartOptions</name>
    <message>
        <source>Also scan T by unicast, beyond the local networks.</source>
        <translation>T zusätzlich per Unicast durchsuchen, jenseits der lokalen Netze.</translation>
    </message>
    <message>
        <source>Unexpected argument &quot;%1&quot;; the options are --target T, --version and --reset-settings.</source>
        <translation>Unerwartetes Argument „%1“; die Optionen sind --target T, --version und --reset-settings.</translation>
    </message>
    <message>
        <source>Print the version and exit.</source>
        <translation>Version ausgeben und beenden.</translation>
    </message>
    <message>
        <source>Start with the default settings.</source>
        <translation>Mit den Standardeinstellungen starten.</translation>
    </message>
</context>
<context>
    <name>NetworksDialog</name>
    <message>
        <source>Networks</source>
        <translation>Netzwerke</translation>
    </message>
    <message>
        <source>Devices are searched on every checked network. An unchecked network is neither scanned nor listened on, and its devices go silent. A network that appears later is scanned unless it was unchecked before.</source>
        <translation>Geräte werden in jedem ausgewählten Netzwerk gesucht. Ein abgewähltes Netzwerk wird weder durchsucht noch abgehört, und seine Geräte verstummen. Ein Netzwerk, das später hinzukommt, wird durchsucht, sofern es nicht schon einmal abgewählt war.</translation>
    </message>
    <message>
        <source>Networks of this computer</source>
        <translation>Netzwerke dieses Computers</translation>
    </message>
    <message>
        <source>Adapter</source>
        <translation>Adapter</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Prefix</source>
        <translation>Präfix</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>This computer has no IPv4 network except loopback.</source>
        <translation>Dieser Computer hat außer Loopback kein IPv4-Netzwerk.</translation>
    </message>
</context>
<context>
    <name>TargetsDialog</name>
    <message>
        <source>Scan other networks</source>
        <translation>Andere Netze durchsuchen</translation>
    </message>
    <message>
        <source>Devices behind a router are scanned by unicast, every 2 s: give an address (10.50.0.17), a network (10.50.0.0/24) or a range (10.50.0.10-10.50.0.60), at most %1 addresses in all. Only devices that answer by unicast are found this way; routers drop broadcasts.</source>
        <translation>Geräte hinter einem Router werden alle 2 s per Unicast gesucht: Geben Sie eine Adresse (10.50.0.17), ein Netz (10.50.0.0/24) oder einen Bereich (10.50.0.10-10.50.0.60) an, insgesamt höchstens %1 Adressen. So werden nur Geräte gefunden, die per Unicast antworten; Router verwerfen Broadcasts.</translation>
    </message>
    <message>
        <source>Target to scan</source>
        <translation>Zu durchsuchendes Ziel</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Targets scanned</source>
        <translation>Durchsuchte Ziele</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no target: give an address (10.50.0.17), a network (10.50.0.0/24) or a range (10.50.0.10-10.50.0.60).</source>
        <translation>„%1“ ist kein Ziel: Geben Sie eine Adresse (10.50.0.17), ein Netz (10.50.0.0/24) oder einen Bereich (10.50.0.10-10.50.0.60) an.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds no valid address: each of the four parts is 0 to 255.</source>
        <translation>„%1“ enthält keine gültige Adresse: Jeder der vier Teile liegt zwischen 0 und 255.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no valid prefix length: give 0 to 32 after the /.</source>
        <translation>„%1“ hat keine gültige Präfixlänge: Geben Sie nach dem / 0 bis 32 an.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is an empty range: its end lies before its start.</source>
        <translation>„%1“ ist ein leerer Bereich: Sein Ende liegt vor seinem Anfang.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has more than %2 addresses (a /20 at most); scan a smaller part.</source>
        <translation>„%1“ hat mehr als %2 Adressen (höchstens ein /20); durchsuchen Sie einen kleineren Teil.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; would bring all targets together above %2 addresses.</source>
        <translation>Mit „%1“ hätten alle Ziele zusammen mehr als %2 Adressen.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is scanned already.</source>
        <translation>„%1“ wird bereits durchsucht.</translation>
    </message>
    <message>
        <source>%1 (%2 addresses)</source>
        <translation>%1 (%2 Adressen)</translation>
    </message>
</context>
<context>
    <name>OpenPlan</name>
    <message>
        <source>not in the plan</source>
        <translation>nicht im Plan</translation>
    </message>
    <message>
        <source>has the planned configuration</source>
        <translation>hat die geplante Konfiguration</translation>
    </message>
    <message>
        <source>planned %1</source>
        <translation>geplant %1</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message numerus="yes">
        <source>The address plan %1 has %n problem(s); nothing can be sent from it:</source>
        <translation>
            <numerusform>Der Adressplan %1 hat %n Problem; nichts kann aus ihm gesendet werden:</numerusform>
            <numerusform>Der Adressplan %1 hat %n Probleme; nichts kann aus ihm gesendet werden:</numerusform>
        </translation>
    </message>
    <message>
        <source>Address plan %1</source>
        <translation>Adressplan %1</translation>
    </message>
    <message>
        <source>%1: planned, not found (%2)</source>
        <translation>%1: geplant, nicht gefunden (%2)</translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>assigned in the window</source>
        <translation>in diesem Fenster vergeben</translation>
    </message>
</context>
<context>
    <name>PlanApply</name>
    <message>
        <source>already as planned</source>
        <translation>bereits wie geplant</translation>
    </message>
    <message>
        <source>planned, not found</source>
        <translation>geplant, nicht gefunden</translation>
    </message>
    <message>
        <source>sent %1, waiting for the device&apos;s report</source>
        <translation>%1 gesendet, warte auf die Meldung des Geräts</translation>
    </message>
    <message>
        <source>confirmed after %1 s</source>
        <translation>bestätigt nach %1 s</translation>
    </message>
    <message>
        <source>not confirmed: no report with %1 within %2 s</source>
        <translation>nicht bestätigt: keine Meldung mit %1 innerhalb von %2 s</translation>
    </message>
    <message>
        <source>not sent: no network card could send the request</source>
        <translation>nicht gesendet: keine Netzwerkkarte konnte die Anfrage senden</translation>
    </message>
    <message numerus="yes">
        <source>cancelled after %n request(s) sent, not confirmed</source>
        <translation>
            <numerusform>abgebrochen nach %n gesendeten Anfrage, nicht bestätigt</numerusform>
            <numerusform>abgebrochen nach %n gesendeten Anfragen, nicht bestätigt</numerusform>
        </translation>
    </message>
    <message>
        <source>cancelled, nothing sent</source>
        <translation>abgebrochen, nichts gesendet</translation>
    </message>
    <message>
        <source>%1 to change, %2 already as planned, %3 planned and not found; %4 not in the plan, left alone.</source>
        <translation>%1 zu ändern, %2 bereits wie geplant, %3 geplant und nicht gefunden; %4 nicht im Plan, bleiben unverändert.</translation>
    </message>
    <message>
        <source>Nothing can be sent: new addresses that other listed devices have:</source>
        <translation>Nichts kann gesendet werden: neue Adressen, die andere aufgeführte Geräte haben:</translation>
    </message>
    <message>
        <source>%1 confirmed, %2 already as planned, %3 not confirmed, %4 planned and not found</source>
        <translation>%1 bestätigt, %2 bereits wie geplant, %3 nicht bestätigt, %4 geplant und nicht gefunden</translation>
    </message>
    <message>
        <source>, %1 waiting</source>
        <translation>, %1 warten</translation>
    </message>
    <message>
        <source>, %1 cancelled</source>
        <translation>, %1 abgebrochen</translation>
    </message>
</context>
<context>
    <name>PlanApplyWindow</name>
    <message>
        <source>Apply address plan</source>
        <translation>Adressplan anwenden</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Save report as CSV...</source>
        <translation>Bericht als CSV speichern...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Save the report</source>
        <translation>Bericht speichern</translation>
    </message>
</context>
<context>
    <name>AboutDialog</name>
    <message>
        <source>About Brenk Discover</source>
        <translation>Über Brenk Discover</translation>
    </message>
    <message>
        <source>Finds Brenk network devices on every local IPv4 network and sets their IP configuration.</source>
        <translation>Findet Brenk-Netzwerkgeräte in jedem lokalen IPv4-Netzwerk und stellt ihre IP-Konfiguration ein.</translation>
    </message>
    <message>
        <source>Qt %1 (built with Qt %2)</source>
        <translation>Qt %1 (erstellt mit Qt %2)</translation>
    </message>
    <message>
        <source>License notice:</source>
        <translation>Lizenzhinweis:</translation>
    </message>
</context>
<context>
    <name>AssignDialog</name>
    <message>
        <source>Assign addresses</source>
        <translation>Adressen vergeben</translation>
    </message>
    <message>
        <source>By serial number</source>
        <translation>Nach Seriennummer</translation>
    </message>
    <message>
        <source>As listed</source>
        <translation>Wie aufgeführt</translation>
    </message>
    <message>
        <source>First address:</source>
        <translation>Erste Adresse:</translation>
    </message>
    <message>
        <source>Netmask:</source>
        <translation>Netzmaske:</translation>
    </message>
    <message>
        <source>Order:</source>
        <translation>Reihenfolge:</translation>
    </message>
    <message>
        <source>Serial No.</source>
        <translation>Serien-Nr.</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>IP now</source>
        <translation>IP jetzt</translation>
    </message>
    <message>
        <source>New address / netmask</source>
        <translation>Neue Adresse / Netzmaske</translation>
    </message>
    <message>
        <source>Apply...</source>
        <translation>Anwenden...</translation>
    </message>
    <message>
        <source>no address left</source>
        <translation>keine Adresse mehr frei</translation>
    </message>
    <message>
        <source>This cannot be applied:</source>
        <translation>Das lässt sich nicht anwenden:</translation>
    </message>
    <message numerus="yes">
        <source>The plan covers %n device(s); nothing is sent before its summary.</source>
        <translation>
            <numerusform>Der Plan umfasst %n Gerät; vor seiner Übersicht wird nichts gesendet.</numerusform>
            <numerusform>Der Plan umfasst %n Geräte; vor seiner Übersicht wird nichts gesendet.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
</TS>
