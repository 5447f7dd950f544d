#include "DeviceModel.h"
#include "DeviceSortFilter.h"
#include "NaturalOrder.h"
#include "UiTestSupport.h"

#include <QTimer>
#include <QtTest>

namespace {

// Device i of a case, its one value set in the column under test; the
// serial number names it where the serial is not what is sorted.
BrenkDiscoverReportV0 deviceWith(int column, const QString& value, int i)
{
    auto report = makeReport("BDS", "S" + std::to_string(i), "10.77.1." + std::to_string(10 + i));
    const auto bytes = value.toStdString();
    switch (column) {
    case DeviceModel::TypeColumn:
        report.devicetype = bytes;
        break;
    case DeviceModel::SerialColumn:
        report.serialno = bytes;
        break;
    case DeviceModel::IpColumn:
        report.ip = bytes;
        break;
    case DeviceModel::NetmaskColumn:
        report.ipnetmask = bytes;
        break;
    case DeviceModel::DhcpColumn:
        report.dhcpenable = value == "on";
        break;
    case DeviceModel::MacColumn:
        report.mac = bytes;
        break;
    }
    return report;
}

// The devices shown, by the number of their first answer.
QList<int> shownOrder(const DeviceSortFilter& shown)
{
    QList<int> order;
    for (const auto row : shown.shownRows())
        order << row;
    return order;
}

} // namespace

class DeviceSortFilterTest : public QObject
{
    Q_OBJECT

private slots:
    void sortsEachColumnAsItsValuesRead_data();
    void sortsEachColumnAsItsValuesRead();
    void naturalOrderOfTexts_data();
    void naturalOrderOfTexts();
    void filtersByTextAndState();
};

void DeviceSortFilterTest::sortsEachColumnAsItsValuesRead_data()
{
    QTest::addColumn<int>("column");
    // In the order of first answer; for the state and the last answer, "silent"
    // marks the devices that fell silent, one after the other.
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QList<int>>("ascending");
    QTest::addColumn<QList<int>>("descending");

    QTest::newRow("serial numbers naturally, the empty one last")
        << int(DeviceModel::SerialColumn) << QStringList{"A10", "A2", "B1", "a3", ""} << QList<int>{1, 3, 0, 2, 4}
        << QList<int>{2, 0, 3, 1, 4};
    QTest::newRow("IPs by value, no address last")
        << int(DeviceModel::IpColumn) << QStringList{"10.0.0.10", "10.0.0.9", "9.255.1.1", "device-7", "192.168.0.1"}
        << QList<int>{2, 1, 0, 4, 3} << QList<int>{4, 0, 1, 2, 3};
    QTest::newRow("equal types keep the order of first answer")
        << int(DeviceModel::TypeColumn) << QStringList{"BDS 4", "IO", "BDS 4", "BDS 12"} << QList<int>{0, 2, 3, 1}
        << QList<int>{1, 3, 0, 2};
    QTest::newRow("netmasks by value, none last")
        << int(DeviceModel::NetmaskColumn) << QStringList{"255.255.0.0", "255.255.255.0", "", "255.0.0.0"}
        << QList<int>{3, 0, 1, 2} << QList<int>{1, 0, 3, 2};
    QTest::newRow("MACs ignoring case, none last")
        << int(DeviceModel::MacColumn) << QStringList{"00:aa", "00:0b", "", "00:AB"} << QList<int>{1, 0, 3, 2}
        << QList<int>{3, 0, 1, 2};
    QTest::newRow("DHCP off first") << int(DeviceModel::DhcpColumn) << QStringList{"on", "off", "on", "off"}
                                    << QList<int>{1, 3, 0, 2} << QList<int>{0, 2, 1, 3};
    QTest::newRow("state silent first, or last")
        << int(DeviceModel::StateColumn) << QStringList{"", "silent", "", "silent"} << QList<int>{1, 3, 0, 2}
        << QList<int>{0, 2, 1, 3};
    QTest::newRow("last answer: the silent by their time, the answering alike")
        << int(DeviceModel::LastAnswerColumn) << QStringList{"", "silent", "", "silent"} << QList<int>{1, 3, 0, 2}
        << QList<int>{0, 2, 3, 1};
    QTest::newRow("network unknown for all: the order of first answer")
        << int(DeviceModel::ThroughColumn) << QStringList{"", "", ""} << QList<int>{0, 1, 2} << QList<int>{0, 1, 2};
}

void DeviceSortFilterTest::sortsEachColumnAsItsValuesRead()
{
    QFETCH(int, column);
    QFETCH(QStringList, values);
    QFETCH(QList<int>, ascending);
    QFETCH(QList<int>, descending);

    DeviceModel model(nullptr);
    QDateTime now(QDate(2026, 12, 17), QTime(14, 0, 0), Qt::UTC);
    model.setClock([&] { return now; });
    DeviceSortFilter shown(&model);
    QList<BrenkDiscoverReportV0> reports;
    for (int i = 0; i < values.size(); ++i) {
        reports << deviceWith(column, values[i], i);
        now = now.addSecs(1);
        model.handle(reports.back());
    }
    for (int i = 0; i < values.size(); ++i) {
        if (values[i] != "silent")
            continue;
        // Its time is up now.
        model.findChildren<QTimer*>().at(i)->start(0);
        QTRY_VERIFY(!model.device(i).answering());
    }

    // Sorted by another column first: equal values still come in the order
    // of first answer, not in the order shown before.
    shown.sort(DeviceModel::SerialColumn, Qt::DescendingOrder);
    shown.sort(column, Qt::AscendingOrder);
    QCOMPARE(shownOrder(shown), ascending);
    // Reports that change nothing of the sorted value move no line.
    for (int i = values.size() - 1; i >= 0; --i) {
        if (values[i] != "silent")
            model.handle(reports[i]);
    }
    QCOMPARE(shownOrder(shown), ascending);
    shown.sort(column, Qt::DescendingOrder);
    QCOMPARE(shownOrder(shown), descending);
}

void DeviceSortFilterTest::naturalOrderOfTexts_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<int>("order");

    QTest::newRow("a number's value") << "A2" << "A10" << -1;
    QTest::newRow("numbers inside") << "40-999" << "40-1000" << -1;
    QTest::newRow("letters before numbers decide") << "B1" << "A10" << 1;
    QTest::newRow("case ignored first") << "a3" << "A10" << -1;
    QTest::newRow("then case") << "A2" << "a2" << -1;
    QTest::newRow("leading zeros, then the text") << "A02" << "A2" << -1;
    QTest::newRow("long numbers") << "S99999999999999999998" << "S99999999999999999999" << -1;
    QTest::newRow("a prefix first") << "A" << "A1" << -1;
    QTest::newRow("equal") << "60-00184" << "60-00184" << 0;
}

void DeviceSortFilterTest::naturalOrderOfTexts()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(int, order);
    QCOMPARE(naturalCompare(left, right), order);
    QCOMPARE(naturalCompare(right, left), -order);
}

void DeviceSortFilterTest::filtersByTextAndState()
{
    ScriptedTask scripted;
    scripted.script->status.addresses.push_back(sendingFrom("10.77.1.1", 24));
    scripted.task.sendScan();
    DeviceModel model(&scripted.task);
    DeviceSortFilter shown(&model);
    model.handle(makeReport("BDS 6 Controller", "60-00184", "10.77.1.20"));
    model.handle(makeReport("IO Gateway", "20-00093", "192.168.5.5"));
    model.handle(makeReport("BDS 4 Remote I/O", "40-01027", "10.77.1.31"));
    model.findChildren<QTimer*>().at(2)->start(0);
    QTRY_VERIFY(!model.device(2).answering());
    QCOMPARE(model.silentCount(), 1);
    QCOMPARE(model.outsideCount(), 1);

    const auto serials = [&] {
        QStringList list;
        for (const auto row : shown.shownRows())
            list << model.device(row).serialno;
        return list;
    };
    QVERIFY(shown.showsAll());
    shown.setState(DeviceSortFilter::State::Answering);
    QCOMPARE(serials(), (QStringList{"60-00184", "20-00093"}));
    shown.setState(DeviceSortFilter::State::Silent);
    QCOMPARE(serials(), QStringList{"40-01027"});
    shown.setState(DeviceSortFilter::State::Outside);
    QCOMPARE(serials(), QStringList{"20-00093"});
    // Text and state together.
    shown.setState(DeviceSortFilter::State::Answering);
    shown.setText("bds");
    QCOMPARE(serials(), QStringList{"60-00184"});
    QVERIFY(!shown.showsAll());

    // A silent device that answers again comes back into "answering".
    model.handle(makeReport("BDS 4 Remote I/O", "40-01027", "10.77.1.31"));
    QCOMPARE(serials(), (QStringList{"60-00184", "40-01027"}));
    QCOMPARE(model.silentCount(), 0);

    // Forgotten: only the silent ones go.
    model.findChildren<QTimer*>().at(0)->start(0);
    QTRY_VERIFY(!model.device(0).answering());
    model.forgetSilent();
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.device(0).serialno, QString("20-00093"));
    QCOMPARE(model.rowOf("40-01027"), 1);
    QCOMPARE(model.rowOf("60-00184"), -1);
}

QTEST_MAIN(DeviceSortFilterTest)
#include "DeviceSortFilterTest.moc"
