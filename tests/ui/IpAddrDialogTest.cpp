#include "DeviceList.h"
#include "FormSettings.h"
#include "IpAddrDialog.h"
#include "MainWindowColumn.h"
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

// Lets the type be stored in a QVariant, which a test data column and QFETCH need.
Q_DECLARE_METATYPE(TransportStatus)

namespace {

template <typename T>
T* item(QWidget* dialog, const char* name)
{
    // The assertion names a missing item at once in a debug build. In a build without assertions
    // the null pointer is returned to the caller.
    auto* found = dialog->findChild<T*>(name);
    Q_ASSERT(found);
    return found;
}

void retype(QLineEdit* field, const QString& text)
{
    // Replaces the text by editing, not by setText(): the old text is deleted with a key, and
    // insert() checks the result against a validator if the field has one. An empty text just
    // leaves the field empty.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    field->insert(text);
}

// A form item as "object name" plus its text in quotes where it shows one.
QString describe(QLayoutItem* item)
{
    // QFormLayout gives null for a place with nothing in it, such as the label side of the check
    // box row.
    if (!item)
        return "-";
    // An item holding a nested layout has no widget, so this case has to come before
    // item->widget() is used.
    if (auto* layout = item->layout())
        return layout->objectName();
    auto* widget = item->widget();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return widget->objectName() + " \"" + label->text() + "\"";
    // QAbstractButton takes in check boxes as well as push buttons, so the text of the DHCP box is
    // compared too.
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
    void entriesThatWouldHideTheDeviceAreRefused_data();
    void entriesThatWouldHideTheDeviceAreRefused();
    void staysOpenWhenNothingWasSent_data();
    void staysOpenWhenNothingWasSent();
    void hintsAtWhatAStaticConfigurationWouldDo_data();
    void hintsAtWhatAStaticConfigurationWouldDo();
    void namesAnAddressAnotherListedDeviceHas_data();
    void namesAnAddressAnotherListedDeviceHas();
    void theGearOpensTheDialogWithTheOtherListedDevices();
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

    // Loaded before the dialog is created, as its texts are translated while it is being built.
    // Declared before the dialog, it also outlives it.
    QTranslator translator;
    QVERIFY(loadTranslation(translator, QLocale(locale)));
    ScriptedTask scripted;
    IpAddrDialog dialog(&scripted.task, makeReport("BDS 6", "SN-7", "10.77.0.5"));

    auto* form = item<QFormLayout>(&dialog, "formLayout");
    QStringList actual;
    // A row that does not exist would read "- | -", so a form that is too short fails the
    // comparison instead of crashing.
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
    // Gives the settings that differ as text, so a failure names them; an empty string means that
    // all agree.
    QCOMPARE(settingsThatDiffer(itemsOf(&dialog), look), QString());
}

void IpAddrDialogTest::showsReport_data()
{
    QTest::addColumn<int>("flag");
    QTest::addColumn<bool>("checked");
    QTest::newRow("0") << 0 << false;
    QTest::newRow("1") << 1 << true;
    // The flag is a whole byte in the report: 0 is off, and any other value counts as on.
    QTest::newRow("2") << 2 << true;
    QTest::newRow("255") << 255 << true;
}

void IpAddrDialogTest::showsReport()
{
    QFETCH(int, flag);
    QFETCH(bool, checked);

    ScriptedTask scripted;
    // Markup in the type must appear letter by letter and not be rendered.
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
    // isHidden() and not !isVisible(): the dialog is never shown here, so isVisible() would be
    // false for every item in it.
    QVERIFY(item<QLabel>(&dialog, "tooLong")->isHidden());
    QCOMPARE(dialog.windowTitle(), QString("Change IP"));
}

void IpAddrDialogTest::okSendsFieldsAsTyped_data()
{
    QTest::addColumn<bool>("tick");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("netmask");
    QTest::newRow("static") << false << "10.77.0.99" << "255.255.255.0";
    // With DHCP on, address and netmask are still sent as typed, not blanked.
    QTest::newRow("dhcp keeps fields") << true << "10.77.0.99" << "255.0.0.0";
    QTest::newRow("empty") << false << "" << "";
    // Blanks and non-ASCII letters go out unchanged as UTF-8; the dialog neither trims nor checks
    // the format.
    QTest::newRow("untrimmed non-ascii") << true << QString::fromUtf8(" 1.2.3.\xc3\xa4 ") << "x";
}

void IpAddrDialogTest::okSendsFieldsAsTyped()
{
    QFETCH(bool, tick);
    QFETCH(QString, ip);
    QFETCH(QString, netmask);

    ScriptedTask scripted;
    auto report = makeReport("BDS 6", "SN-7", "10.77.0.5");
    // The QPointer becomes null when the dialog deletes itself, which is how the end of the test
    // can tell that it is gone.
    QPointer<IpAddrDialog> dialog = new IpAddrDialog(&scripted.task, report);
    QSignalSpy submitted(dialog.data(), &IpAddrDialog::onSubmit);
    dialog->setModal(true);
    dialog->show();

    // The report has DHCP off, so a single click turns it on.
    if (tick)
        QTest::mouseClick(item<QCheckBox>(dialog, "dhcpEnable"), Qt::LeftButton);
    retype(item<QLineEdit>(dialog, "ipAddr"), ip);
    retype(item<QLineEdit>(dialog, "ipNetmask"), netmask);
    QTest::mouseClick(item<QPushButton>(dialog, "okButton"), Qt::LeftButton);

    // The serial number comes from the report, as the request has to name the device; the other
    // three values come from the form.
    BrenkDiscoverSetIpConfigV0 expected{"SN-7", static_cast<uint8_t>(tick ? 1 : 0), ip.toUtf8().toStdString(),
                                        netmask.toUtf8().toStdString()};
    QCOMPARE(submitted.count(), 1);
    const auto sent = submitted.first().first().value<BrenkDiscoverSetIpConfigV0>();
    QCOMPARE(sent.serialno, expected.serialno);
    QCOMPARE(sent.dhcpenable, expected.dhcpenable);
    QCOMPARE(sent.ipaddr, expected.ipaddr);
    QCOMPARE(sent.ipnetmask, expected.ipnetmask);
    // Compares the whole datagram, so its encoding and its destination are checked along with the
    // values.
    QCOMPARE(scripted.setIpConfigRequests(), std::vector<ScriptedTransport::Datagram>{setIpConfigDatagram(expected)});
    QTRY_VERIFY(dialog.isNull());
    // Counted again after the dialog is gone: closing and deleting it must not send a second
    // request.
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
    // Return in a line edit reaches the dialog, which presses its default button; that makes this
    // property the condition for the key to work.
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
    // A changed field, so that there is something to lose: a dialog that sent its entries on
    // closing would be caught.
    retype(item<QLineEdit>(dialog, "ipAddr"), "10.77.0.1");

    if (how == "cancel")
        QTest::mouseClick(item<QPushButton>(dialog, "cancelButton"), Qt::LeftButton);
    else if (how == "escape")
        QTest::keyClick(item<QLineEdit>(dialog, "ipAddr"), Qt::Key_Escape);
    else
        dialog->close();

    // The counts are read only after the dialog is gone, so that a request sent on the way out
    // would be included.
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

    // Far too long for a request, whatever the other fields contain.
    item<QLineEdit>(dialog, "ipAddr")->setText(QString(300, '1'));
    QTest::mouseClick(item<QPushButton>(dialog, "okButton"), Qt::LeftButton);
    // Gives a pending close or deletion time to take effect. Without the wait, a dialog about to
    // vanish would still pass the next checks.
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

void IpAddrDialogTest::entriesThatWouldHideTheDeviceAreRefused_data()
{
    // The report of makeReport carries 26 bytes of other strings; 193 are free
    // for all eight. Static: the address counts twice (stored, answered at).
    QTest::addColumn<bool>("dhcp");
    QTest::addColumn<int>("addressLength");
    QTest::addColumn<bool>("refused");
    // Type, serial number and MAC take 5 + 4 + 17 = 26 bytes and the netmask 13, which leaves 193
    // - 39 = 154 for the address counted twice: 77 fits, 78 gives 156.
    QTest::newRow("static, longest") << false << 77 << false;
    QTest::newRow("static, one more") << false << 78 << true;
    QTest::newRow("dhcp, same address") << true << 78 << false;
    // With DHCP the typed address counts once. The numbers work out with 15 bytes, the longest
    // dotted IPv4 address, for the one the device answers at: 193 - 39 - 15 = 139.
    QTest::newRow("dhcp, longest") << true << 139 << false;
    QTest::newRow("dhcp, one more") << true << 140 << true;
}

void IpAddrDialogTest::entriesThatWouldHideTheDeviceAreRefused()
{
    QFETCH(bool, dhcp);
    QFETCH(int, addressLength);
    QFETCH(bool, refused);

    ScriptedTask scripted;
    QPointer<IpAddrDialog> dialog = new IpAddrDialog(&scripted.task, makeReport("BDS 6", "SN-7", "10.77.0.5"));
    dialog->show();
    item<QCheckBox>(dialog, "dhcpEnable")->setChecked(dhcp);
    item<QLineEdit>(dialog, "ipAddr")->setText(QString(addressLength, '1'));
    QTest::mouseClick(item<QPushButton>(dialog, "okButton"), Qt::LeftButton);

    QCOMPARE(scripted.setIpConfigRequests().size(), size_t(refused ? 0 : 1));
    // These entries fit into the request itself; it is the device's later report that would not
    // hold them. The other label is therefore the one in use.
    QCOMPARE(item<QLabel>(dialog, "tooLong")->isVisible(), false);
    if (refused) {
        // Time for a close that must not happen.
        QTest::qWait(50);
        QVERIFY(!dialog.isNull());
        QVERIFY(item<QLabel>(dialog, "sendProblem")->isVisible());
        QCOMPARE(item<QLabel>(dialog, "sendProblem")->text(),
                 QString("With these entries the device's reports would outgrow their 256 bytes, and the device "
                         "could no longer be found. Shorten them."));
    } else {
        QTRY_VERIFY(dialog.isNull());
    }
    // Frees the dialog that was refused and is still open. After an accepted one the QPointer is
    // null, and deleting null does nothing.
    delete dialog;
}

void IpAddrDialogTest::staysOpenWhenNothingWasSent_data()
{
    QTest::addColumn<TransportStatus>("status");
    QTest::addColumn<QString>("problem");
    // The loopback address does send, but it reaches no device, so it neither counts as success
    // nor appears in the message. The failing links are listed in order, joined by "; ".
    QTest::newRow("every link down")
        << TransportStatus{{sendingFrom("127.0.0.1", 8), failingFrom("10.77.1.1", 24, "Network is unreachable"),
                            failingFrom("10.77.2.1", 24, "Network is unreachable")}}
        << "Nothing was sent. 10.77.1.1: Network is unreachable; 10.77.2.1: Network is unreachable";
    // A link whose socket never opened has no send error; the message gives the reason for the
    // failed opening instead.
    auto unopened = sendingFrom("10.77.1.1", 24);
    unopened.sent = false;
    unopened.portInUse = true;
    unopened.openError = "Address already in use";
    QTest::newRow("no socket opened") << TransportStatus{{unopened}}
                                      << "Nothing was sent. 10.77.1.1: Address already in use";
    QTest::newRow("no network") << TransportStatus{{sendingFrom("127.0.0.1", 8)}}
                                << "Nothing was sent: this computer is on no network.";
    // With the cable out, Windows lists the adapter as 0.0.0.0, and a send
    // from there reaches no device.
    QTest::newRow("cable out") << TransportStatus{{sendingFrom("127.0.0.1", 8), sendingFrom("0.0.0.0", 0)}}
                               << "Nothing was sent: this computer is on no network.";
}

// The request is handed over each time; only a status in which some network
// took it lets the dialog close.
void IpAddrDialogTest::staysOpenWhenNothingWasSent()
{
    QFETCH(TransportStatus, status);
    QFETCH(QString, problem);

    ScriptedTask scripted;
    // Set before OK is pressed, as the dialog judges its send by this status.
    scripted.script->status = status;
    QPointer<IpAddrDialog> dialog = new IpAddrDialog(&scripted.task, makeReport("BDS 6", "SN-7", "10.77.0.5"));
    dialog->show();
    QTest::mouseClick(item<QPushButton>(dialog, "okButton"), Qt::LeftButton);
    QTest::qWait(50);
    QVERIFY(!dialog.isNull());
    QVERIFY(item<QLabel>(dialog, "sendProblem")->isVisible());
    QCOMPARE(item<QLabel>(dialog, "sendProblem")->text(), problem);
    // The request did reach the transport. It is the status, not a missing request, that keeps the
    // dialog open.
    QCOMPARE(scripted.setIpConfigRequests().size(), size_t(1));

    // The failures from before stay in the status and another is added, so a single link that
    // sends is enough. The second click sends the request again, which makes two.
    scripted.script->status.addresses.push_back(failingFrom("10.77.3.1", 24, "Operation not permitted"));
    scripted.script->status.addresses.push_back(sendingFrom("10.77.4.1", 24));
    QTest::mouseClick(item<QPushButton>(dialog, "okButton"), Qt::LeftButton);
    QCOMPARE(scripted.setIpConfigRequests().size(), size_t(2));
    QTRY_VERIFY(dialog.isNull());
}

void IpAddrDialogTest::hintsAtWhatAStaticConfigurationWouldDo_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("dhcp");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("netmask");
    QTest::addColumn<QString>("hint");
    const QString none;
    const QString english = "This address lies outside the networks of this computer (10.77.0.1/16): once the "
                            "device has it, its web interface cannot be opened from here.";
    const QString m = "255.255.255.0";
    QTest::newRow("inside") << "en_US" << false << "10.77.9.9" << m << none;
    QTest::newRow("outside") << "en_US" << false << "192.168.50.5" << m << english;
    QTest::newRow("outside, but DHCP") << "en_US" << true << "192.168.50.5" << m << none;
    // An unfinished address is not judged, so the hint does not flicker up while the user types.
    QTest::newRow("still typing") << "en_US" << false << "192.168." << m << none;
    // The literals are split after some escapes because a hexadecimal escape takes in every hex
    // digit that follows: the "e" of "erhalb" and the "ff" of "ffnen" would become part of the
    // byte.
    QTest::newRow("German") << "de_DE" << false << "192.168.50.5" << m
                            << QString::fromUtf8("Diese Adresse liegt au\xc3\x9f" "erhalb der Netzwerke dieses "
                                                 "Computers (10.77.0.1/16): sobald das Ger\xc3\xa4t sie hat, "
                                                 "l\xc3\xa4sst sich sein Webinterface von hier aus nicht "
                                                 "\xc3\xb6" "ffnen.");
    // What would cut the device off comes first, outside or not.
    const QString cutOff = "With these entries the device would be cut off: %1.";
    QTest::newRow("loopback") << "en_US" << false << "127.0.0.1" << m
                              << cutOff.arg("127.0.0.1 is a loopback address, which never leaves a device");
    QTest::newRow("the subnet's broadcast") << "en_US" << false << "10.77.0.255" << m
                                            << cutOff.arg("10.77.0.255 is the broadcast address of the network "
                                                          "10.77.0.0/24");
    // Both entries are at fault, and both reasons appear in one hint, joined by a semicolon.
    QTest::newRow("netmask 0.0.0.0 and 0.0.0.0")
        << "en_US" << false << "0.0.0.0" << "0.0.0.0"
        << cutOff.arg("0.0.0.0 is no address a device can have; the netmask 0.0.0.0 takes every address for the "
                      "device's own link");
    QTest::newRow("cut off, but DHCP") << "en_US" << true << "127.0.0.1" << "255.255.255.255" << none;
    QTest::newRow("cut off, German") << "de_DE" << false << "10.77.1.9" << "255.255.255.255"
                                     << QString::fromUtf8("Mit diesen Eingaben w\xc3\xa4re das Ger\xc3\xa4t "
                                                          "abgeschnitten: die Netzmaske 255.255.255.255 l\xc3\xa4sst "
                                                          "dem Ger\xc3\xa4t kein Netzwerk.");
}

// A hint, never a block: the device may be moving to another network.
void IpAddrDialogTest::hintsAtWhatAStaticConfigurationWouldDo()
{
    QFETCH(QString, locale);
    QFETCH(bool, dhcp);
    QFETCH(QString, ip);
    QFETCH(QString, netmask);
    QFETCH(QString, hint);

    QTranslator translator;
    loadTranslationQuietly(translator, QLocale(locale));
    ScriptedTask scripted;
    QPointer<IpAddrDialog> dialog = new IpAddrDialog(&scripted.task, makeReport("BDS 6", "SN-7", "10.77.0.5"));
    dialog->show();
    auto* shown = item<QLabel>(dialog, "outsideHint");
    // The report's stored 192.168.0.10 is outside already; the dialog grows
    // to show the whole wrapped hint.
    QVERIFY(shown->isVisible());
    // True when the label is at least as high as its wrapped text needs at the present width and
    // ends above the lower edge of the dialog.
    const auto whole = [&] {
        return shown->height() >= shown->heightForWidth(shown->width()) &&
               shown->geometry().bottom() < dialog->height();
    };
    // The layout settles while events are processed, so the size may be right only a little later.
    QTRY_VERIFY(whole());

    retype(item<QLineEdit>(dialog, "ipAddr"), ip);
    retype(item<QLineEdit>(dialog, "ipNetmask"), netmask);
    // Changed last, after the entries: the box alone has to make a hint that is already showing
    // disappear.
    item<QCheckBox>(dialog, "dhcpEnable")->setChecked(dhcp);
    // Checked without waiting, as the hint has to follow each change at once; only the size below
    // may take time.
    QCOMPARE(shown->isVisible(), !hint.isEmpty());
    if (!hint.isEmpty()) {
        QCOMPARE(shown->text(), hint);
        QTRY_VERIFY(whole());
    }

    // OK sends the request whether or not a hint is showing.
    QTest::mouseClick(item<QPushButton>(dialog, "okButton"), Qt::LeftButton);
    QCOMPARE(scripted.setIpConfigRequests().size(), size_t(1));
    QTRY_VERIFY(dialog.isNull());
    QCoreApplication::removeTranslator(&translator);
}

void IpAddrDialogTest::namesAnAddressAnotherListedDeviceHas_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("dhcp");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("hint");
    QTest::newRow("another answers at it") << "en_US" << false << "10.77.0.9"
                                           << "10.77.0.9 is taken: the device B-2 (Brenk IO) answers at it.";
    QTest::newRow("another keeps it") << "en_US" << false << "10.77.0.20"
                                      << "10.77.0.20 is taken: the device B-3 (Brenk PLC) keeps it as its static "
                                         "address.";
    QTest::newRow("its own address") << "en_US" << false << "10.77.0.5" << "";
    QTest::newRow("a free one") << "en_US" << false << "10.77.0.8" << "";
    QTest::newRow("DHCP asks for none") << "en_US" << true << "10.77.0.9" << "";
    QTest::newRow("German") << "de_DE" << false << "10.77.0.9"
                            << QString::fromUtf8("10.77.0.9 ist schon vergeben: das Ger\xc3\xa4t B-2 (Brenk IO) "
                                                 "antwortet unter dieser Adresse.");
}

// Named before anything is sent, by the rule that the command line's
// set-ip and apply refuse by; a hint, as the dialog's others are.
void IpAddrDialogTest::namesAnAddressAnotherListedDeviceHas()
{
    QFETCH(QString, locale);
    QFETCH(bool, dhcp);
    QFETCH(QString, ip);
    QFETCH(QString, hint);

    QTranslator translator;
    loadTranslationQuietly(translator, QLocale(locale));
    ScriptedTask scripted;
    const auto self = makeReport("BDS 6", "SN-7", "10.77.0.5");
    auto keeper = makeReport("Brenk PLC", "B-3", "10.77.0.21");
    keeper.ipaddr = "10.77.0.20";
    QPointer<IpAddrDialog> dialog = new IpAddrDialog(&scripted.task, self);
    const std::vector<BrenkDiscoverReportV0> listed{self, makeReport("Brenk IO", "B-2", "10.77.0.9"), keeper};
    dialog->setListedDevices([&] { return listed; });
    dialog->show();
    auto* shown = item<QLabel>(dialog, "outsideHint");

    item<QCheckBox>(dialog, "dhcpEnable")->setChecked(dhcp);
    retype(item<QLineEdit>(dialog, "ipAddr"), ip);
    retype(item<QLineEdit>(dialog, "ipNetmask"), "255.255.0.0");
    QCOMPARE(shown->isVisible(), !hint.isEmpty());
    if (!hint.isEmpty())
        QCOMPARE(shown->text(), hint);
    QVERIFY(scripted.setIpConfigRequests().empty());
    QCoreApplication::removeTranslator(&translator);
    delete dialog;
}

// The row's gear hands the dialog the devices listed beside its own.
void IpAddrDialogTest::theGearOpensTheDialogWithTheOtherListedDevices()
{
    ScriptedTask scripted;
    attachTask(scripted.task);
    auto window = showActiveMainWindow();
    handleReport(makeReport("Brenk PLC", "A-1", "10.77.1.2"));
    handleReport(makeReport("Brenk IO", "B-2", "10.77.1.3"));
    QCoreApplication::processEvents();
    QTRY_COMPARE(columnRows().size(), size_t(2));
    columnRows().back()->findChild<QPushButton*>("changeip")->click();
    QTRY_COMPARE(topLevelWindows<IpAddrDialog>().size(), 1);
    auto* dialog = topLevelWindows<IpAddrDialog>().front();
    retype(item<QLineEdit>(dialog, "ipAddr"), "10.77.1.2");
    QCOMPARE(item<QLabel>(dialog, "outsideHint")->text(),
             QString("10.77.1.2 is taken: the device A-1 (Brenk PLC) answers at it."));
    delete dialog;
    window.reset();
    forgetMainWindowPointers();
}

void IpAddrDialogTest::logsConstructionAndDestruction()
{
    ScriptedTask scripted;
    // Starts after the task has been created, so only output from the dialog's own lifetime is
    // captured.
    StdoutCapture output;
    // Never shown: construction and destruction alone must write one line each, ended by CR LF.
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
        // The chain also contains widgets that cannot take the focus, such as labels, and these
        // are skipped. It is a ring, so the check for the dialog itself keeps the loop from
        // running forever.
        do
            widget = widget->nextInFocusChain();
        while (widget->focusPolicy() == Qt::NoFocus && widget != &dialog);
    }

    const auto* meta = &IpAddrDialog::staticMetaObject;
    // The offset leaves out the methods inherited from the base classes. Of the dialog's own, moc
    // lists signals before slots, so the signal is at the offset and the slot one after it.
    QCOMPARE(meta->methodCount() - meta->methodOffset(), 2);
    const auto signal = meta->method(meta->methodOffset());
    // Qt normalises signatures, so a parameter passed by const reference is listed as the plain
    // type.
    QCOMPARE(signal.methodSignature(), QByteArray("onSubmit(BrenkDiscoverSetIpConfigV0)"));
    QCOMPARE(signal.methodType(), QMetaMethod::Signal);
    const auto slot = meta->method(meta->methodOffset() + 1);
    QCOMPARE(slot.methodSignature(), QByteArray("onOkButtonClicked()"));
    QCOMPARE(slot.access(), QMetaMethod::Private);
}

QTEST_MAIN(IpAddrDialogTest)
#include "IpAddrDialogTest.moc"
