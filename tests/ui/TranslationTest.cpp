/*
 * Runs one data-driven test over five locales, checking which translation gets loaded and what
 * text the widgets then show. Each data row gives a locale, whether loading should succeed and the
 * expected texts. The test loads the translation first, then builds the main window, a device row,
 * the IP dialog and the progress box, and compares their labels. A scripted task stands in for the
 * network, and the process-wide pointers are cleared at the end.
 */
#include "IpAddrDialog.h"
#include "MainWindow.h"
#include "Progress.h"
#include "Row.h"
#include "Startup.h"
#include "UiTestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTranslator>
#include <QtTest>

class TranslationTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the data for a test slot by its name plus "_data", so the two must be renamed
    // together.
    void picksLanguageOfLocale_data();
    void picksLanguageOfLocale();
};

void TranslationTest::picksLanguageOfLocale_data()
{
    // The values of each row below follow this column order, and QFETCH looks the columns up by
    // these names and types.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("placeholder");
    QTest::addColumn<QString>("rowType");
    QTest::addColumn<QString>("rowSerial");
    QTest::addColumn<QString>("rowWeb");
    QTest::addColumn<QString>("dialogTitle");
    QTest::addColumn<QString>("dialogCancel");
    QTest::addColumn<QString>("tooLong");

    // The umlauts are written as UTF-8 bytes. The literal is split before "ffnen" because a hex
    // escape would otherwise take in the two f's as further digits.
    const auto de = [](const char* text) { return QString::fromUtf8(text); };
    QTest::newRow("de_AT") << "de_AT" << true << de("Keine Brenk Ger\xc3\xa4te gefunden, suche...")
                           << de("Ger\xc3\xa4tetyp") << "Serien-Nr. 42" << de("Webinterface \xc3\xb6""ffnen")
                           << de("IP \xc3\xa4ndern") << "Abbrechen" << "Eingaben zu lang zum Senden.";
    QTest::newRow("de_CH") << "de_CH" << true << de("Keine Brenk Ger\xc3\xa4te gefunden, suche...")
                           << de("Ger\xc3\xa4tetyp") << "Serien-Nr. 42" << de("Webinterface \xc3\xb6""ffnen")
                           << de("IP \xc3\xa4ndern") << "Abbrechen" << "Eingaben zu lang zum Senden.";
    QTest::newRow("en_US") << "en_US" << true << "No Brenk devices found, searching ..." << "Device Type"
                           << "Serial No. 42" << "Open webinterface" << "Change IP" << "Cancel"
                           << "Entries too long to send.";
    QTest::newRow("en_GB") << "en_GB" << true << "No Brenk devices found, searching ..." << "Device Type"
                           << "Serial No. 42" << "Open webinterface" << "Change IP" << "Cancel"
                           << "Entries too long to send.";
    // No translation loads here, so the source texts show: "Device type", where the English
    // translation has "Device Type".
    QTest::newRow("fr_FR") << "fr_FR" << false << "No Brenk devices found, searching ..." << "Device type"
                           << "Serial No. 42" << "Open webinterface" << "Change IP" << "Cancel"
                           << "Entries too long to send.";
}

void TranslationTest::picksLanguageOfLocale()
{
    QFETCH(QString, locale);
    QFETCH(bool, loaded);
    QFETCH(QString, placeholder);
    QFETCH(QString, rowType);
    QFETCH(QString, rowSerial);
    QFETCH(QString, rowWeb);
    QFETCH(QString, dialogTitle);
    QFETCH(QString, dialogCancel);
    QFETCH(QString, tooLong);

    QTranslator translator;
    StdoutCapture output;
    QCOMPARE(loadTranslation(translator, QLocale(locale)), loaded);
    // Read before the main window is made, whose start-up lines would break this exact match. For
    // de_AT it is "locale: de_AT\r\ntranslator.load(): true\r\n".
    QCOMPARE(output.text(),
             "locale: " + locale.toUtf8() + "\r\ntranslator.load(): " + (loaded ? "true" : "false") + "\r\n");

    // Declared before the window and the dialog, so that the task outlives both.
    ScriptedTask scripted;
    attachTask(scripted.task);
    auto window = createMainWindow();
    QCOMPARE(searchLabel->text(), placeholder);
    QCOMPARE(window->windowTitle(), QString("Brenk Discover 5403"));

    Row row(nullptr);
    QCOMPARE(row.findChild<QLabel*>("devicetype")->text(), rowType);
    // Checked before setIp, which replaces this text with the device's URL.
    QCOMPARE(row.findChild<QPushButton*>("openweb")->text(), rowWeb);
    row.setSerialno("42");
    row.setIp("10.77.0.5");
    QCOMPARE(row.findChild<QLabel*>("serialno")->text(), rowSerial);
    QCOMPARE(row.findChild<QLabel*>("ip")->text(), QString("IP: 10.77.0.5"));
    QCOMPARE(row.findChild<QPushButton*>("openweb")->text(), QString("http://10.77.0.5"));

    IpAddrDialog dialog(&scripted.task, makeReport("T", "42", "10.77.0.5"));
    QCOMPARE(dialog.windowTitle(), dialogTitle);
    QCOMPARE(dialog.findChild<QPushButton*>("cancelButton")->text(), dialogCancel);
    QCOMPARE(dialog.findChild<QPushButton*>("okButton")->text(), QString("OK"));
    QCOMPARE(dialog.findChild<QLabel*>("tooLong")->text(), tooLong);

    // Its only text is German in every language.
    Progress progress(nullptr);
    QCOMPARE(progress.findChild<QLabel*>("label")->text(), QString::fromUtf8("Suche Brenk Ger\xc3\xa4te..."));
    // With a minimum of 0 as well, Qt shows a busy indicator instead of a percentage.
    QCOMPARE(progress.findChild<QProgressBar*>("progressBar")->maximum(), 0);

    window.reset();
    forgetMainWindowPointers();
}

QTEST_MAIN(TranslationTest)
#include "TranslationTest.moc"
