#include <QFile>
#include <QLocale>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

// The compiled translations as the program reaches them: embedded, at ":/".
class TranslationsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs the slots by name: the one ending in _data fills a table, and its partner then
    // runs once per row.
    void embeddedTexts_data();
    void embeddedTexts();
    void selectionByLocale_data();
    void selectionByLocale();
    void sourceEntries_data();
    void sourceEntries();
};

void TranslationsTest::embeddedTexts_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("english");

    // A null expectation means the file has no entry, so the source shows.
    const QString none;
    auto row = [](const char* context, const char* source, const QString& german,
                  const QString& english) {
        QTest::addRow("%s: %s", context, source)
            << QString::fromUtf8(context) << QString::fromUtf8(source) << german << english;
    };
    row("IpAddrDialog", "Change IP", QStringLiteral("IP ändern"), none);
    row("IpAddrDialog", "Device type", QStringLiteral("Gerätetyp"), QStringLiteral("Device Type"));
    row("IpAddrDialog", "Serial no.", QStringLiteral("Serien-Nr."), none);
    row("IpAddrDialog", "DHCP enable", QStringLiteral("DHCP aktiviert"), none);
    row("IpAddrDialog", "IP address", QStringLiteral("IP-Adresse"), none);
    row("IpAddrDialog", "Netmask", QStringLiteral("Netzmaske"), none);
    row("IpAddrDialog", "OK", QStringLiteral("OK"), none);
    row("IpAddrDialog", "Cancel", QStringLiteral("Abbrechen"), none);
    row("IpAddrDialog", "Entries too long to send.", QStringLiteral("Eingaben zu lang zum Senden."),
        none);
    row("QObject", "No Brenk devices found, searching ...",
        QStringLiteral("Keine Brenk Geräte gefunden, suche..."), none);
    row("QObject", "The list is full with %1 devices; further devices are not listed.",
        QStringLiteral("Die Liste ist mit %1 Geräten voll; weitere Geräte werden nicht aufgeführt."),
        QStringLiteral("The list is full with %1 devices; further devices are not listed."));
    row("Row", "Device type", QStringLiteral("Gerätetyp"), QStringLiteral("Device Type"));
    row("Row", "Serial No.", QStringLiteral("Serien-Nr."), QStringLiteral("Serial No."));
    row("Row", "IP: 255.255.255.255", none, none);
    row("Row", "Open webinterface", QStringLiteral("Webinterface öffnen"), none);
    row("Progress", "Form", none, none);
    row("Progress", "Suche Brenk Geräte...", none, none);
    // Entries added later: the English file repeats their source text.
    auto added = [&row](const char* context, const char* source, const QString& german) {
        row(context, source, german, QString::fromUtf8(source));
    };
    added("SearchDiagnosis",
          "This computer has no IPv4 address except loopback. Connect it to the network of the devices.",
          QStringLiteral("Dieser Computer hat außer Loopback keine IPv4-Adresse. Verbinden Sie ihn mit dem Netzwerk der Geräte."));
    added("SearchDiagnosis",
          "UDP port 50502 on %1 is in use by another program. Close that program: until then no device on that network is found, and replies that devices broadcast are lost on every network.",
          QStringLiteral("UDP-Port 50502 auf %1 wird von einem anderen Programm belegt. Beenden Sie es: bis dahin wird in diesem Netzwerk kein Gerät gefunden, und Antworten, die Geräte als Broadcast senden, gehen in allen Netzwerken verloren."));
    added("SearchDiagnosis",
          "UDP port 50502 on %1 is in use by %2. Close that program: until then no device on that network is found, and replies that devices broadcast are lost on every network.",
          QStringLiteral("UDP-Port 50502 auf %1 wird von %2 belegt. Beenden Sie es: bis dahin wird in diesem Netzwerk kein Gerät gefunden, und Antworten, die Geräte als Broadcast senden, gehen in allen Netzwerken verloren."));
    added("SearchDiagnosis", "%1 (process %2)", QStringLiteral("%1 (Prozess %2)"));
    added("SearchDiagnosis", "process %1", QStringLiteral("Prozess %1"));
    added("SearchDiagnosis",
          "Windows reserves UDP port 50502 for itself, so no device is found on %1. The command \"netsh interface ipv4 show excludedportrange protocol=udp\" lists the reserved ports.",
          QStringLiteral("Windows reserviert UDP-Port 50502 für sich selbst, daher wird auf %1 kein Gerät gefunden. Der Befehl \"netsh interface ipv4 show excludedportrange protocol=udp\" zeigt die reservierten Ports."));
    added("SearchDiagnosis",
          "UDP port 50502 is in use by %1, so replies that devices broadcast are lost on every network. Close that program.",
          QStringLiteral("UDP-Port 50502 wird von %1 belegt, daher gehen Antworten, die Geräte als Broadcast senden, in allen Netzwerken verloren. Beenden Sie dieses Programm."));
    added("SearchDiagnosis",
          "UDP port 50502 is in use by another program, so replies that devices broadcast are lost on every network. Close that program.",
          QStringLiteral("UDP-Port 50502 wird von einem anderen Programm belegt, daher gehen Antworten, die Geräte als Broadcast senden, in allen Netzwerken verloren. Beenden Sie dieses Programm."));
    added("SearchDiagnosis",
          "Replies that devices broadcast cannot be received (%1).",
          QStringLiteral("Antworten, die Geräte als Broadcast senden, können nicht empfangen werden (%1)."));
    added("SearchDiagnosis",
          "Scans cannot be sent from %1.",
          QStringLiteral("Über %1 lassen sich keine Suchanfragen senden."));
    added("SearchDiagnosis",
          "Scans go out on 1 network (%1), but nothing has answered for 10 s. A firewall may block UDP port 50502, or the devices are on another network.",
          QStringLiteral("Suchanfragen gehen in 1 Netzwerk hinaus (%1), aber seit 10 s hat nichts geantwortet. Vielleicht sperrt eine Firewall UDP-Port 50502, oder die Geräte sind in einem anderen Netzwerk."));
    added("SearchDiagnosis",
          "Scans go out on %1 networks (%2), but nothing has answered for 10 s. A firewall may block UDP port 50502, or the devices are on another network.",
          QStringLiteral("Suchanfragen gehen in %1 Netzwerke hinaus (%2), aber seit 10 s hat nichts geantwortet. Vielleicht sperrt eine Firewall UDP-Port 50502, oder die Geräte sind in einem anderen Netzwerk."));
    added("RowText",
          "This address lies outside the networks of this computer (%1), so its web interface cannot be opened from here. Use the gear button to give the device an address in one of them.",
          QStringLiteral("Diese Adresse liegt außerhalb der Netzwerke dieses Computers (%1), daher lässt sich das Webinterface von hier aus nicht öffnen. Geben Sie dem Gerät mit dem Zahnrad-Knopf eine Adresse in einem davon."));
    added("RowText", "Silent for %1", QStringLiteral("Seit %1 keine Antwort"));
    added("DeviceModel", "Network or target", QStringLiteral("Netzwerk oder Ziel"));
    // Qt's own texts of the standard buttons (Close, Cancel), which Qt's
    // translations would bring, and the program ships none of those.
    added("QPlatformTheme", "Close", QStringLiteral("Schließen"));
    added("QPlatformTheme", "Cancel", QStringLiteral("Abbrechen"));
    added("ColumnMenu", "Forget silent devices", QStringLiteral("Geräte ohne Antwort entfernen"));
    added("ColumnMenu", "%1 of %2 shown: save the %1 or all %2?",
          QStringLiteral("%1 von %2 angezeigt: die %1 speichern oder alle %2?"));
    added("DeviceFilterBar", "Outside this computer's networks", QStringLiteral("Außerhalb der Netzwerke dieses Computers"));
    added("IpAddrDialog",
          "With these entries the device's reports would outgrow their 256 bytes, and the device could no longer be found. Shorten them.",
          QStringLiteral("Mit diesen Eingaben würden die Meldungen des Geräts ihre 256 Bytes überschreiten, und das Gerät wäre nicht mehr auffindbar. Bitte kürzen."));
    added("IpAddrDialog",
          "This address lies outside the networks of this computer (%1): once the device has it, its web interface cannot be opened from here.",
          QStringLiteral("Diese Adresse liegt außerhalb der Netzwerke dieses Computers (%1): sobald das Gerät sie hat, lässt sich sein Webinterface von hier aus nicht öffnen."));
    added("IpAddrDialog",
          "%1 is taken: the device %2 (%3) answers at it.",
          QStringLiteral("%1 ist schon vergeben: das Gerät %2 (%3) antwortet unter dieser Adresse."));
    added("IpAddrDialog",
          "%1 is taken: the device %2 (%3) keeps it as its static address.",
          QStringLiteral("%1 ist schon vergeben: das Gerät %2 (%3) hat sie als feste Adresse gespeichert."));
    added("IpAddrDialog",
          "Nothing was sent: this computer is on no network.",
          QStringLiteral("Nichts gesendet: dieser Computer ist in keinem Netzwerk."));
    added("IpAddrDialog",
          "Nothing was sent. %1",
          QStringLiteral("Nichts gesendet. %1"));
    added("IpAddrDialog",
          "With these entries the device would be cut off: %1.",
          QStringLiteral("Mit diesen Eingaben wäre das Gerät abgeschnitten: %1."));
    added("IpAddrDialog",
          "0.0.0.0 is no address a device can have",
          QStringLiteral("0.0.0.0 ist keine Adresse, die ein Gerät haben kann"));
    added("IpAddrDialog",
          "255.255.255.255 is the broadcast address of every network",
          QStringLiteral("255.255.255.255 ist die Broadcast-Adresse jedes Netzwerks"));
    added("IpAddrDialog",
          "%1 is a loopback address, which never leaves a device",
          QStringLiteral("%1 ist eine Loopback-Adresse, die ein Gerät nie verlässt"));
    added("IpAddrDialog",
          "%1 is a multicast or reserved address (224.0.0.0 and above)",
          QStringLiteral("%1 ist eine Multicast- oder reservierte Adresse (224.0.0.0 und höher)"));
    added("IpAddrDialog",
          "the netmask %1 is no netmask (such as 255.255.255.0)",
          QStringLiteral("die Netzmaske %1 ist keine Netzmaske (wie 255.255.255.0)"));
    added("IpAddrDialog",
          "the netmask 0.0.0.0 takes every address for the device's own link",
          QStringLiteral("die Netzmaske 0.0.0.0 hält jede Adresse für eine im eigenen Netzsegment des Geräts"));
    added("IpAddrDialog",
          "the netmask 255.255.255.255 leaves the device no network",
          QStringLiteral("die Netzmaske 255.255.255.255 lässt dem Gerät kein Netzwerk"));
    added("IpAddrDialog",
          "%1 is the address of the network %2 itself",
          QStringLiteral("%1 ist die Adresse des Netzwerks %2 selbst"));
    added("IpAddrDialog",
          "%1 is the broadcast address of the network %2",
          QStringLiteral("%1 ist die Broadcast-Adresse des Netzwerks %2"));
    added("AboutDialog", "About Brenk Discover", QStringLiteral("Über Brenk Discover"));
    added("ColumnMenu", "About Brenk Discover...", QStringLiteral("Über Brenk Discover..."));
    added("SingleInstance",
          "Brenk Discover is already running.",
          QStringLiteral("Brenk Discover läuft bereits."));
    added("RowText",
          "Answering",
          QStringLiteral("Antwortet"));
    added("RowText",
          "No answer since %1 (%2)",
          QStringLiteral("Keine Antwort seit %1 (%2)"));
    added("RowText",
          "MAC: %1",
          QStringLiteral("MAC: %1"));
    added("RowText",
          "DHCP: %1",
          QStringLiteral("DHCP: %1"));
    added("RowText",
          "on",
          QStringLiteral("ein"));
    added("RowText",
          "off",
          QStringLiteral("aus"));
    added("RowText",
          "Stored address: %1",
          QStringLiteral("Gespeicherte Adresse: %1"));
    added("RowText",
          "Netmask: %1",
          QStringLiteral("Netzmaske: %1"));
    added("RowText",
          "First answer: %1",
          QStringLiteral("Erste Antwort: %1"));
    added("RowText",
          "Last answer: %1",
          QStringLiteral("Letzte Antwort: %1"));
    added("RowText",
          "%1, serial %2",
          QStringLiteral("%1, Seriennummer %2"));
    added("RowText",
          "Change the IP configuration of %1",
          QStringLiteral("IP-Konfiguration von %1 ändern"));
    added("RowText",
          "Open the web interface of %1 at http://%2",
          QStringLiteral("Webinterface von %1 unter http://%2 öffnen"));
    added("DeviceFilterBar",
          "Type, serial number, IP or MAC",
          QStringLiteral("Typ, Seriennummer, IP oder MAC"));
    added("DeviceFilterBar",
          "Filter the devices",
          QStringLiteral("Geräte filtern"));
    added("DeviceFilterBar",
          "%1 of %2 hidden",
          QStringLiteral("%1 von %2 ausgeblendet"));
    added("ColumnMenu",
          "Copy serial number",
          QStringLiteral("Seriennummer kopieren"));
    added("ColumnMenu",
          "Copy IP address",
          QStringLiteral("IP-Adresse kopieren"));
    added("ColumnMenu",
          "Copy MAC address",
          QStringLiteral("MAC-Adresse kopieren"));
    added("ColumnMenu",
          "Copy row",
          QStringLiteral("Zeile kopieren"));
    added("ColumnMenu",
          "Copy all devices",
          QStringLiteral("Alle Geräte kopieren"));
    added("ColumnMenu",
          "Save as CSV...",
          QStringLiteral("Als CSV speichern..."));
    added("ColumnMenu",
          "Save the device list",
          QStringLiteral("Geräteliste speichern"));
    added("ColumnMenu",
          "CSV files (*.csv)",
          QStringLiteral("CSV-Dateien (*.csv)"));
    added("ColumnMenu",
          "The list could not be saved to %1: %2",
          QStringLiteral("Die Liste konnte nicht unter %1 gespeichert werden: %2"));
    added("Row",
          "Waiting for confirmation ...",
          QStringLiteral("Warte auf Bestätigung ..."));
    added("Row",
          "New configuration confirmed",
          QStringLiteral("Neue Konfiguration bestätigt"));
    added("Row",
          "Already had this configuration",
          QStringLiteral("Hatte diese Konfiguration schon"));
    added("Row",
          "Not confirmed within %1 s",
          QStringLiteral("Nicht bestätigt binnen %1 s"));
    added("RowText", "answered from %1 through a router", QStringLiteral("antwortete von %1 über einen Router"));
    added("ColumnMenu", "Scan other networks...", QStringLiteral("Andere Netze durchsuchen..."));
    added("SearchDiagnosis",
          "Nothing has answered from %1 for 10 s. Devices that answer by broadcast cannot be reached through a "
          "router; only those that answer by unicast are found there.",
          QStringLiteral("Von %1 hat seit 10 s nichts geantwortet. Geräte, die per Broadcast antworten, sind über "
                         "einen Router nicht erreichbar; dort werden nur Geräte gefunden, die per Unicast antworten."));
    added("TargetsDialog", "\"%1\" is an empty range: its end lies before its start.",
          QStringLiteral("„%1“ ist ein leerer Bereich: Sein Ende liegt vor seinem Anfang."));
    added("Row",
          "Confirmed after %1 s",
          QStringLiteral("Bestätigt nach %1 s"));
    added("ColumnMenu", "Networks...", QStringLiteral("Netzwerke..."));
    added("NetworksDialog", "Prefix", QStringLiteral("Präfix"));
    added("RowText",
          "Not heard: its network %1 is unchecked (Networks... in the context menu), so it is neither scanned nor "
          "listened on.",
          QStringLiteral("Nicht zu hören: Sein Netzwerk %1 ist abgewählt (Netzwerke... im Kontextmenü), es wird also "
                         "weder durchsucht noch abgehört."));
    added("ColumnMenu", "Assign addresses...", QStringLiteral("Adressen vergeben..."));
    added("AssignDialog", "First address:", QStringLiteral("Erste Adresse:"));
    added("AssignDialog", "By serial number", QStringLiteral("Nach Seriennummer"));
    added("AssignDialog", "This cannot be applied:", QStringLiteral("Das lässt sich nicht anwenden:"));
    added("OpenPlan", "assigned in the window", QStringLiteral("in diesem Fenster vergeben"));
}

void TranslationsTest::embeddedTexts()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, german);
    QFETCH(QString, english);

    // New translators for every row, and each file is loaded by its full name, so the locale of
    // the machine has no influence here.
    QTranslator de;
    QTranslator en;
    QVERIFY(de.load(QStringLiteral(":/lang_de.qm")));
    QVERIFY(en.load(QStringLiteral(":/lang_en.qm")));
    // Named variables keep the UTF-8 bytes alive for both lookups, as translate takes bare
    // pointers.
    const auto c = context.toUtf8();
    const auto s = source.toUtf8();
    // QString counts null and empty as equal, so a row with a null expectation accepts either;
    // sourceEntries makes sure that no translation in the .ts files is empty.
    QCOMPARE(de.translate(c.constData(), s.constData()), german);
    QCOMPARE(en.translate(c.constData(), s.constData()), english);
}

// The expected texts all differ from their sources, so a row passes only if the right language
// answered.
void TranslationsTest::selectionByLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("shown");

    // Loading by locale tries the name with the region before shorter ones, so de_AT can end at
    // lang_de.qm.
    QTest::newRow("German with region") << "de_AT" << true << "QObject"
        << "No Brenk devices found, searching ..." << QStringLiteral("Keine Brenk Geräte gefunden, suche...");
    QTest::newRow("German, other region") << "de_CH" << true << "IpAddrDialog" << "Cancel"
        << "Abbrechen";
    QTest::newRow("English with region") << "en_GB" << true << "Row" << "Device type"
        << "Device Type";
    // No file fits French: load reports false, and the empty translator returns null for a text
    // that both files do contain.
    QTest::newRow("French") << "fr_FR" << false << "IpAddrDialog" << "Device type" << QString();
}

// The program's own call: locale, "lang", "_", ":/".
void TranslationsTest::selectionByLocale()
{
    QFETCH(QString, locale);
    QFETCH(bool, loaded);
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, shown);

    QTranslator translator;
    QCOMPARE(translator.load(QLocale(locale), QStringLiteral("lang"), QStringLiteral("_"),
                             QStringLiteral(":/")),
             loaded);
    // The temporary byte arrays live until the whole statement ends, which is long enough for the
    // pointers taken from them.
    QCOMPARE(translator.translate(context.toUtf8().constData(), source.toUtf8().constData()), shown);
}

void TranslationsTest::sourceEntries_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("entries");

    QTest::newRow("German") << "lang_de.ts" << 207;
    QTest::newRow("English") << "lang_en.ts" << 197;
}

// Every entry finished, none with a disambiguation; plural forms only where
// a count is told, each form filled in. An entry whose translation equals its
// source still counts.
void TranslationsTest::sourceEntries()
{
    QFETCH(QString, file);
    QFETCH(int, entries);

    QFile ts(QStringLiteral(BRENK_RESOURCES_DIR "/") + file);
    QVERIFY2(ts.open(QIODevice::ReadOnly), qPrintable(ts.fileName()));
    QXmlStreamReader xml(&ts);
    int messages = 0;
    bool plural = false;
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("message")) {
            ++messages;
            plural = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (name == QLatin1String("source")) {
            source = xml.readElementText();
            QCOMPARE(plural, source.contains(QLatin1String("%n")));
        } else if (name == QLatin1String("translation")) {
            QCOMPARE(xml.attributes().value(QLatin1String("type")).toString(), QString());
            if (!plural)
                QVERIFY(!xml.readElementText().isEmpty());
        } else if (name == QLatin1String("numerusform")) {
            QVERIFY2(!xml.readElementText().isEmpty(), qPrintable(source));
        } else {
            QVERIFY2(name != QLatin1String("comment"), "disambiguation comment");
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(messages, entries);
}

// Runs without a display, since the translators and the XML reader need no more than a
// QCoreApplication.
QTEST_GUILESS_MAIN(TranslationsTest)
#include "TranslationsTest.moc"
