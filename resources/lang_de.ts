<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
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
</context>
</TS>
