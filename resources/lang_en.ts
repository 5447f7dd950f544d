<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>IpAddrDialog</name>
    <message>
        <source>Device type</source>
        <translation>Device Type</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>The list is full with %1 devices; further devices are not listed.</source>
        <translation>The list is full with %1 devices; further devices are not listed.</translation>
    </message>
</context>
<context>
    <name>Row</name>
    <message>
        <source>Device type</source>
        <translation>Device Type</translation>
    </message>
    <message>
        <source>Serial No.</source>
        <translation>Serial No.</translation>
    </message>
</context>
</TS>
