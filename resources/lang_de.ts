<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>ColumnMenu</name>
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
</context>
<context>
    <name>DeviceFilterBar</name>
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
        <source>Nothing was sent: this computer is on no network.</source>
        <translation>Nichts gesendet: dieser Computer ist in keinem Netzwerk.</translation>
    </message>
    <message>
        <source>Nothing was sent. %1</source>
        <translation>Nichts gesendet. %1</translation>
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
</context>
<context>
    <name>Row</name>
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
        <source>This address lies outside the networks of this computer (%1), so its web interface cannot be opened from here. Use the gear button to give the device an address in one of them.</source>
        <translation>Diese Adresse liegt außerhalb der Netzwerke dieses Computers (%1), daher lässt sich das Webinterface von hier aus nicht öffnen. Geben Sie dem Gerät mit dem Zahnrad-Knopf eine Adresse in einem davon.</translation>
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
</context>
<context>
    <name>RowText</name>
    <message>
        <source>Answering</source>
        <translation>Antwortet</translation>
    </message>
    <message>
        <source>No answer since %1 (%2)</source>
        <translation>Keine Antwort seit %1 (%2)</translation>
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
</context>
</TS>
