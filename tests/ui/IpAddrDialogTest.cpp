#include "FormSettings.h"
#include "IpAddrDialog.h"
#include "Startup.h"
#include "UiTestSupport.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

namespace {

template <typename T>
T* item(QWidget* dialog, const char* name)
{
    auto* found = dialog->findChild<T*>(name);
    Q_ASSERT(found);
    return found;
}

void retype(QLineEdit* field, const QString& text)
{
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    field->insert(text);
}

// A form item as "object name" plus its text in quotes where it shows one.
QString describe(QLayoutItem* item)
{
    if (!item)
        return "-";
    if (auto* layout = item->layout())
        return layout->objectName();
    auto* widget = item->widget();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return widget->objectName() + " \"" + label->text() + "\"";
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return widget->objectName() + " \"" + button->text() + "\"";
    return widget->objectName();
}

} // namespace

class IpAddrDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void formRows_data();
    void formRows();
    void formLook();
    void showsReport_data();
    void showsReport();
    void okSendsFieldsAsTyped_data();
    void okSendsFieldsAsTyped();
    void returnPressesOk_data();
    void returnPressesOk();
    void dismissingSendsNothing_data();
    void dismissingSendsNothing();
    void tooLongEntriesStayOpen();
    void logsConstructionAndDestruction();
    void focusOrderAndMetaObject();
};

void IpAddrDialogTest::formRows_data()
{
    QTest::addColumn<QString>("locale");
    // Per form row: its label, then its field.
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("en_US") << "en_US"
                           << QStringList{"label_4 \"Device Type\" | deviceType",
                                          "label \"Serial no.\" | serialNo",
                                          "- | dhcpEnable \"DHCP enable\"",
                                          "label_2 \"IP address\" | ipAddr",
                                          "label_3 \"Netmask\" | ipNetmask",
                                          "- | horizontalLayout"};
    QTest::newRow("de_AT") << "de_AT"
                           << QStringList{QString::fromUtf8("label_4 \"Ger\xc3\xa4tetyp\" | deviceType"),
                                          "label \"Serien-Nr.\" | serialNo",
                                          "- | dhcpEnable \"DHCP aktiviert\"",
                                          "label_2 \"IP-Adresse\" | ipAddr",
                                          "label_3 \"Netzmaske\" | ipNetmask",
                                          "- | horizontalLayout"};
}

void IpAddrDialogTest::formRows()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, rows);

    QTranslator translator;
    QVERIFY(loadTranslation(translator, QLocale(locale)));
    ScriptedTask scripted;
    IpAddrDialog dialog(&scripted.task, makeReport("BDS 6", "SN-7", "10.77.0.5"));

    auto* form = item<QFormLayout>(&dialog, "formLayout");
    QStringList actual;
    for (int row = 0; row < rows.size(); ++row)
        actual << describe(form->itemAt(row, QFormLayout::LabelRole)) + " | "
                      + describe(form->itemAt(row, QFormLayout::FieldRole));
    QCOMPARE(actual, rows);
}

void IpAddrDialogTest::formLook()
{
    ScriptedTask scripted;
    IpAddrDialog dialog(&scripted.task, makeReport("BDS 6", "SN-7", "10.77.0.5"));
    const std::vector<FormSetting> look{
        {"IpAddrDialog", "size", QSize(246, 170)},
        {"IpAddrDialog", "styleSheet", "QWidget#IpAddrDialog{\n\t\n\tbackground-color: rgb(255, 255, 255);\n}"},
    };
    QCOMPARE(settingsThatDiffer(itemsOf(&dialog), look), QString());
}

void IpAddrDialogTest::showsReport_data()
{
    QTest::addColumn<int>("flag");
    QTest::addColumn<bool>("checked");
    QTest::newRow("0") << 0 << false;
    QTest::newRow("1") << 1 << true;
    QTest::newRow("2") << 2 << true;
    QTest::newRow("255") << 255 << true;
}

void IpAddrDialogTest::showsReport()
{
    QFETCH(int, flag);
    QFETCH(bool, checked);

    ScriptedTask scripted;
    auto report = makeReport("<b>Ger\xc3\xa4t</b>", "SN 1", "10.77.0.5");
    report.dhcpenable = static_cast<uint8_t>(flag);
    report.ipaddr = "10.77.0.50";
    report.ipnetmask = "255.255.0.0";
    IpAddrDialog dialog(&scripted.task, report);

    QCOMPARE(item<QCheckBox>(&dialog, "dhcpEnable")->isChecked(), checked);
    QCOMPARE(item<QLineEdit>(&dialog, "deviceType")->text(), QString::fromUtf8("<b>Ger\xc3\xa4t</b>"));
    QCOMPARE(item<QLineEdit>(&dialog, "serialNo")->text(), QString("SN 1"));
    QCOMPARE(item<QLineEdit>(&dialog, "ipAddr")->text(), QString("10.77.0.50"));
    QCOMPARE(item<QLineEdit>(&dialog, "ipNetmask")->text(), QString("255.255.0.0"));
    QVERIFY(item<QLineEdit>(&dialog, "deviceType")->isReadOnly());
    QVERIFY(item<QLineEdit>(&dialog, "serialNo")->isReadOnly());
    QVERIFY(!item<QLineEdit>(&dialog, "ipAddr")->isReadOnly());
    QVERIFY(!item<QLineEdit>(&dialog, "ipNetmask")->isReadOnly());
    QVERIFY(item<QLabel>(&dialog, "tooLong")->isHidden());
    QCOMPARE(dialog.windowTitle(), QString("Change IP"));
}

void IpAddrDialogTest::okSendsFieldsAsTyped_data()
{
    QTest::addColumn<bool>("tick");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("netmask");
    QTest::newRow("static") << false << "10.77.0.99" << "255.255.255.0";
    QTest::newRow("dhcp keeps fields") << true << "10.77.0.99" << "255.0.0.0";
    QTest::newRow("empty") << false << "" << "";
    QTest::newRow("untrimmed non-ascii") << true << QString::fromUtf8(" 1.2.3.\xc3\xa4 ") << "x";
}

void IpAddrDialogTest::okSendsFieldsAsTyped()
{
    QFETCH(bool, tick);
    QFETCH(QString, ip);
    QFETCH(QString, netmask);

    ScriptedTask scripted;
    auto report = makeReport("BDS 6", "SN-7", "10.77.0.5");
    QPointer<IpAddrDialog> dialog = new IpAddrDialog(&scripted.task, report);
    QSignalSpy submitted(dialog.data(), &IpAddrDialog::onSubmit);
    dialog->setModal(true);
    dialog->show();

    if (tick)
        QTest::mouseClick(item<QCheckBox>(dialog, "dhcpEnable"), Qt::LeftButton);
    retype(item<QLineEdit>(dialog, "ipAddr"), ip);
    retype(item<QLineEdit>(dialog, "ipNetmask"), netmask);
    QTest::mouseClick(item<QPushButton>(dialog, "okButton"), Qt::LeftButton);

    BrenkDiscoverSetIpConfigV0 expected{"SN-7", static_cast<uint8_t>(tick ? 1 : 0), ip.toUtf8().toStdString(),
                                        netmask.toUtf8().toStdString()};
    QCOMPARE(submitted.count(), 1);
    const auto sent = submitted.first().first().value<BrenkDiscoverSetIpConfigV0>();
    QCOMPARE(sent.serialno, expected.serialno);
    QCOMPARE(sent.dhcpenable, expected.dhcpenable);
    QCOMPARE(sent.ipaddr, expected.ipaddr);
    QCOMPARE(sent.ipnetmask, expected.ipnetmask);
    QCOMPARE(scripted.setIpConfigRequests(), std::vector<ScriptedTransport::Datagram>{setIpConfigDatagram(expected)});
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(scripted.setIpConfigRequests().size(), size_t(1));
}

void IpAddrDialogTest::returnPressesOk_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("ipAddr") << "ipAddr";
    QTest::newRow("ipNetmask") << "ipNetmask";
}

void IpAddrDialogTest::returnPressesOk()
{
    QFETCH(QString, field);

    ScriptedTask scripted;
    QPointer<IpAddrDialog> dialog = new IpAddrDialog(&scripted.task, makeReport("BDS 6", "SN-7", "10.77.0.5"));
    dialog->setModal(true);
    dialog->show();
    QVERIFY(item<QPushButton>(dialog, "okButton")->isDefault());

    QTest::keyClick(item<QLineEdit>(dialog, field.toLatin1().constData()), Qt::Key_Return);

    QCOMPARE(scripted.setIpConfigRequests().size(), size_t(1));
    QTRY_VERIFY(dialog.isNull());
}

void IpAddrDialogTest::dismissingSendsNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("cancel") << "cancel";
    QTest::newRow("escape") << "escape";
    QTest::newRow("close") << "close";
}

void IpAddrDialogTest::dismissingSendsNothing()
{
    QFETCH(QString, how);

    ScriptedTask scripted;
    QPointer<IpAddrDialog> dialog = new IpAddrDialog(&scripted.task, makeReport("BDS 6", "SN-7", "10.77.0.5"));
    QSignalSpy submitted(dialog.data(), &IpAddrDialog::onSubmit);
    dialog->setModal(true);
    dialog->show();
    retype(item<QLineEdit>(dialog, "ipAddr"), "10.77.0.1");

    if (how == "cancel")
        QTest::mouseClick(item<QPushButton>(dialog, "cancelButton"), Qt::LeftButton);
    else if (how == "escape")
        QTest::keyClick(item<QLineEdit>(dialog, "ipAddr"), Qt::Key_Escape);
    else
        dialog->close();

    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(submitted.count(), 0);
    QVERIFY(scripted.setIpConfigRequests().empty());
}

void IpAddrDialogTest::tooLongEntriesStayOpen()
{
    ScriptedTask scripted;
    QPointer<IpAddrDialog> dialog = new IpAddrDialog(&scripted.task, makeReport("BDS 6", "SN-7", "10.77.0.5"));
    QSignalSpy submitted(dialog.data(), &IpAddrDialog::onSubmit);
    dialog->show();
    auto* warning = item<QLabel>(dialog, "tooLong");

    item<QLineEdit>(dialog, "ipAddr")->setText(QString(300, '1'));
    QTest::mouseClick(item<QPushButton>(dialog, "okButton"), Qt::LeftButton);
    QTest::qWait(50);
    QVERIFY(!dialog.isNull());
    QVERIFY(dialog->isVisible());
    QVERIFY(warning->isVisible());
    QCOMPARE(warning->text(), QString("Entries too long to send."));
    QCOMPARE(submitted.count(), 0);
    QVERIFY(scripted.setIpConfigRequests().empty());

    // The warning stays while the entries are still too long and goes as
    // soon as they fit; mended entries go out as usual.
    item<QLineEdit>(dialog, "ipAddr")->setText(QString(299, '1'));
    QVERIFY(warning->isVisible());
    item<QLineEdit>(dialog, "ipAddr")->setText("10.77.0.1");
    QVERIFY(warning->isHidden());
    QTest::mouseClick(item<QPushButton>(dialog, "okButton"), Qt::LeftButton);
    QCOMPARE(submitted.count(), 1);
    QCOMPARE(scripted.setIpConfigRequests().size(), size_t(1));
    QTRY_VERIFY(dialog.isNull());
}

void IpAddrDialogTest::logsConstructionAndDestruction()
{
    ScriptedTask scripted;
    StdoutCapture output;
    delete new IpAddrDialog(&scripted.task, makeReport("BDS 6", "SN-7", "10.77.0.5"));
    QCOMPARE(output.text(), QByteArray("IpAddrDialog()\r\n~IpAddrDialog()\r\n"));
}

void IpAddrDialogTest::focusOrderAndMetaObject()
{
    ScriptedTask scripted;
    IpAddrDialog dialog(&scripted.task, makeReport("BDS 6", "SN-7", "10.77.0.5"));
    const QStringList order{"deviceType", "serialNo", "dhcpEnable", "ipAddr", "ipNetmask", "okButton", "cancelButton"};
    QWidget* widget = item<QWidget>(&dialog, "deviceType");
    for (const auto& name : order) {
        QCOMPARE(widget->objectName(), name);
        do
            widget = widget->nextInFocusChain();
        while (widget->focusPolicy() == Qt::NoFocus && widget != &dialog);
    }

    const auto* meta = &IpAddrDialog::staticMetaObject;
    QCOMPARE(meta->methodCount() - meta->methodOffset(), 2);
    const auto signal = meta->method(meta->methodOffset());
    QCOMPARE(signal.methodSignature(), QByteArray("onSubmit(BrenkDiscoverSetIpConfigV0)"));
    QCOMPARE(signal.methodType(), QMetaMethod::Signal);
    const auto slot = meta->method(meta->methodOffset() + 1);
    QCOMPARE(slot.methodSignature(), QByteArray("onOkButtonClicked()"));
    QCOMPARE(slot.access(), QMetaMethod::Private);
}

QTEST_MAIN(IpAddrDialogTest)
#include "IpAddrDialogTest.moc"
