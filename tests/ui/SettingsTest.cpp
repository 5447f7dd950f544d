#include "Settings.h"
#include "StdoutCapture.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const int columns = 9;

std::unique_ptr<QSettings> iniAt(const QString& path)
{
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

QStringList targetTexts(const std::vector<ScanTarget>& targets)
{
    QStringList texts;
    for (const auto& target : targets)
        texts << QString::fromStdString(target.text);
    return texts;
}

// One value as a test compares it.
QString shown(const Settings& settings, const QString& what)
{
    if (what == "window") {
        const auto place = settings.windowPlace();
        return place.isNull() ? "none" : QString("%1,%2 %3x%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height());
    }
    if (what == "targets")
        return targetTexts(settings.targets()).join(' ');
    if (what == "csvFolder")
        return settings.csvFolder();
    if (what == "view")
        return settings.view() == Settings::View::Details ? "details" : "cards";
    if (what == "sortColumn")
        return QString::number(settings.sortColumn(columns));
    if (what == "sortOrder")
        return settings.sortOrder() == Qt::DescendingOrder ? "descending" : "ascending";
    if (what == "unchecked")
        return settings.uncheckedNetworks().join(' ');
    return "(unknown)";
}

// The debug lines about settings.
QStringList settingLines(const QByteArray& log)
{
    QStringList lines;
    for (const auto& line : QString::fromUtf8(log).split("\r\n"))
        if (line.startsWith("setting ") || line.startsWith("cannot write the settings"))
            lines << line;
    return lines;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class SettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void everyValueComesBack();
    void missingValuesGiveTheDefaults();
    void wrongOrForeignValuesGiveTheDefault_data();
    void wrongOrForeignValuesGiveTheDefault();
    void resetForgetsEverything();
    void storeThatCannotBeWrittenIsSaidOnce();
};

void SettingsTest::everyValueComesBack()
{
    QTemporaryDir dir;
    const auto path = dir.filePath("settings.ini");
    const auto screen = QGuiApplication::primaryScreen()->geometry();
    const QRect place(screen.x() + 40, screen.y() + 30, 350, 420);
    {
        Settings settings(iniAt(path));
        settings.setWindowPlace(place);
        std::vector<ScanTarget> targets;
        addScanTarget("10.50.0.0/24", &targets);
        addScanTarget("10.60.1.10-10.60.1.40", &targets);
        settings.setTargets(targets);
        settings.setCsvFolder(dir.path());
        settings.setView(Settings::View::Details);
        settings.setSort(2, Qt::DescendingOrder);
        settings.setUncheckedNetworks({"wlan0|192.168.1.0/24", "Ethernet 2|10.0.0.0/8"});
    }
    StdoutCapture log;
    Settings again(iniAt(path));
    QCOMPARE(again.windowPlace(), place);
    QCOMPARE(targetTexts(again.targets()), (QStringList{"10.50.0.0/24", "10.60.1.10-10.60.1.40"}));
    QCOMPARE(again.targets().back().size(), size_t(31));
    QCOMPARE(again.csvFolder(), dir.path());
    QCOMPARE(again.view(), Settings::View::Details);
    QCOMPARE(again.sortColumn(columns), 2);
    QCOMPARE(again.sortOrder(), Qt::DescendingOrder);
    QCOMPARE(again.uncheckedNetworks(), (QStringList{"wlan0|192.168.1.0/24", "Ethernet 2|10.0.0.0/8"}));

    // A list emptied stays empty, and an empty list is no missing value.
    again.setTargets({});
    again.setUncheckedNetworks({});
    Settings emptied(iniAt(path));
    QVERIFY(emptied.targets().empty());
    QVERIFY(emptied.uncheckedNetworks().isEmpty());
    QCOMPARE(settingLines(log.text()), QStringList());
}

void SettingsTest::missingValuesGiveTheDefaults()
{
    QTemporaryDir dir;
    Settings settings(iniAt(dir.filePath("settings.ini")));
    StdoutCapture log;
    const QStringList values{"window", "targets", "csvFolder", "view", "sortColumn", "sortOrder", "unchecked"};
    QStringList got;
    for (const auto& what : values)
        got << shown(settings, what);
    QCOMPARE(got, (QStringList{"none", "", Settings::defaultCsvFolder(), "cards", "-1", "ascending", ""}));
    // One line each.
    QCOMPARE(settingLines(log.text()).size(), values.size());
}

void SettingsTest::wrongOrForeignValuesGiveTheDefault_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("logged");

    QTest::newRow("view a number") << QByteArray("[list]\nview=7\n") << "view" << "cards"
                                   << "setting list/view is neither cards nor details, the default is used";
    QTest::newRow("view a list") << QByteArray("[list]\nview=details, cards\n") << "view" << "cards"
                                 << "setting list/view is neither cards nor details, the default is used";
    QTest::newRow("sort column a word") << QByteArray("[list]\nsortColumn=abc\n") << "sortColumn" << "-1"
                                        << "setting list/sortColumn is no whole number, the default is used";
    QTest::newRow("sort column past the last") << QByteArray("[list]\nsortColumn=9\n") << "sortColumn" << "-1"
                                               << "setting list/sortColumn is out of range, the default is used";
    QTest::newRow("sort column far too large") << QByteArray("[list]\nsortColumn=99999999999999999999\n")
                                               << "sortColumn" << "-1"
                                               << "setting list/sortColumn is no whole number, the default is used";
    QTest::newRow("sort order unknown") << QByteArray("[list]\nsortOrder=sideways\n") << "sortOrder" << "ascending"
                                        << "setting list/sortOrder is neither ascending nor descending, the default is used";
    QTest::newRow("one bad target among good ones")
        << QByteArray("[scan]\ntargets=300.1.1.1, 10.50.0.7\n") << "targets" << "10.50.0.7"
        << "setting scan/targets: target \"300.1.1.1\" ignored";
    QTest::newRow("targets beyond the limit")
        << QByteArray("[scan]\ntargets=10.50.0.0/21, 10.51.0.0/21, 10.52.0.1\n") << "targets"
        << "10.50.0.0/21 10.51.0.0/21" << "setting scan/targets: target \"10.52.0.1\" ignored";
    QTest::newRow("targets a rectangle") << QByteArray("[scan]\ntargets=@Rect(1 2 3 4)\n") << "targets" << ""
                                         << "setting scan/targets is no list of texts, the default is used";
    QTest::newRow("CSV folder gone") << QByteArray("[export]\ncsvFolder=/no/such/folder\n") << "csvFolder"
                                     << Settings::defaultCsvFolder()
                                     << "setting export/csvFolder is no folder, the default is used";
    QTest::newRow("CSV folder relative") << QByteArray("[export]\ncsvFolder=tmp\n") << "csvFolder"
                                         << Settings::defaultCsvFolder()
                                         << "setting export/csvFolder is no folder, the default is used";
    QTest::newRow("window on no screen")
        << QByteArray("[window]\nleft=30000\ntop=30000\nwidth=350\nheight=400\n") << "window" << "none"
        << "setting window lies on no screen, the default is used";
    QTest::newRow("window without a size")
        << QByteArray("[window]\nleft=10\ntop=10\nwidth=-5\nheight=400\n") << "window" << "none"
        << "setting window/width is out of range, the default is used";
    QTest::newRow("window place in words")
        << QByteArray("[window]\nleft=ten\ntop=10\nwidth=350\nheight=400\n") << "window" << "none"
        << "setting window/left is no whole number, the default is used";
    QTest::newRow("networks a size") << QByteArray("[scan]\nuncheckedNetworks=@Size(2 3)\n")
                                            << "unchecked" << ""
                                            << "setting scan/uncheckedNetworks is no list of texts, the default is used";
    QTest::newRow("an empty network among others")
        << QByteArray("[scan]\nuncheckedNetworks=eth0|10.0.0.0/8, \"\", eth0|10.0.0.0/8\n") << "unchecked"
        << "eth0|10.0.0.0/8" << "setting scan/uncheckedNetworks holds an empty network, the default is used";
}

// Values that another program, an older version or a damaged disk left:
// each is ignored with one line, and the rest of the file still counts.
void SettingsTest::wrongOrForeignValuesGiveTheDefault()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, what);
    QFETCH(QString, expected);
    QFETCH(QString, logged);

    QTemporaryDir dir;
    const auto path = dir.filePath("settings.ini");
    // Garbage around the value, and one good value beside it.
    writeFile(path, QByteArray("\x01\x02\xff garbage\n=\n[[[\n") + ini + "\n[good]\nview=details\n\xfe\xfe\n");
    Settings settings(iniAt(path));
    StdoutCapture log;
    QCOMPARE(shown(settings, what), expected);
    QCOMPARE(settingLines(log.text()), QStringList{logged});
    QSettings raw(path, QSettings::IniFormat);
    QCOMPARE(raw.value("good/view").toString(), QString("details"));
}

void SettingsTest::resetForgetsEverything()
{
    QTemporaryDir dir;
    const auto path = dir.filePath("settings.ini");
    {
        Settings settings(iniAt(path));
        settings.setView(Settings::View::Details);
        settings.setSort(3, Qt::DescendingOrder);
        settings.setCsvFolder(dir.path());
        settings.reset();
    }
    StdoutCapture log;
    Settings again(iniAt(path));
    QCOMPARE(again.view(), Settings::View::Cards);
    QCOMPARE(again.sortColumn(columns), -1);
    QCOMPARE(again.csvFolder(), Settings::defaultCsvFolder());
}

// A file in the way of the settings' folder: nothing can be written there,
// even by root. The program goes on with what it has, and says so once.
void SettingsTest::storeThatCannotBeWrittenIsSaidOnce()
{
    QTemporaryDir dir;
    writeFile(dir.filePath("in-the-way"), "a file, not a folder");
    const auto path = dir.filePath("in-the-way/settings.ini");
    Settings settings(iniAt(path));
    StdoutCapture log;
    settings.setView(Settings::View::Details);
    settings.setSort(1, Qt::AscendingOrder);
    settings.setWindowPlace(QRect(10, 10, 300, 300));
    QCOMPARE(settingLines(log.text()), QStringList{"cannot write the settings to " + path + ": they are not kept"});
    QVERIFY(!QFileInfo::exists(path));
}

QTEST_MAIN(SettingsTest)
#include "SettingsTest.moc"
