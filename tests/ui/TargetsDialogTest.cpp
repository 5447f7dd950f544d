#include "StartOptions.h"
#include "TargetsDialog.h"
#include "UiTestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

class TargetsDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void problemsShowAsTypedAndTargetsComeAndGo();
    // Qt Test pairs this slot with its namesake by the _data suffix and runs the test once per
    // row, so the two are renamed together.
    void startOptionsTakeTargetsByTheSameRule_data();
    void startOptionsTakeTargetsByTheSameRule();
};

// What is wrong shows while it is typed, with Add off; a target added is
// scanned at once, one removed no longer.
void TargetsDialogTest::problemsShowAsTypedAndTargetsComeAndGo()
{
    ScriptedTask scripted;
    TargetsDialog dialog(scripted.task);
    dialog.show();
    auto* input = dialog.findChild<QLineEdit*>("targetInput");
    auto* problem = dialog.findChild<QLabel*>("targetProblem");
    auto* add = dialog.findChild<QPushButton*>("addButton");
    auto* list = dialog.findChild<QListWidget*>("targetList");
    // A hidden label reads as no problem, whatever text it still holds. isVisible() is also false
    // while the parent is hidden, hence the show() above.
    const auto problemShown = [problem] { return problem->isVisible() ? problem->text() : QString(); };

    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {"10.0.0.0/8", "\"10.0.0.0/8\" has more than 4096 addresses (a /20 at most); scan a smaller part."},
        {"300.1.1.1", "\"300.1.1.1\" holds no valid address: each of the four parts is 0 to 255."},
        {"a-b", "\"a-b\" is no target: give an address (10.50.0.17), a network (10.50.0.0/24) or a range "
                "(10.50.0.10-10.50.0.60)."},
        {"10.50.0.60-10.50.0.10", "\"10.50.0.60-10.50.0.10\" is an empty range: its end lies before its start."},
    };
    for (const auto& c : cases) {
        input->setText(c.text);
        QCOMPARE(problemShown(), QString(c.problem));
        QVERIFY(!add->isEnabled());
        // Return in the input is a second way to add, so it is tried as well as the disabled
        // button.
        QTest::keyClick(input, Qt::Key_Return);
        QVERIFY(scripted.task.targets().empty());
    }
    input->clear();
    QCOMPARE(problemShown(), QString());

    input->setText("10.50.0.0/24");
    QCOMPARE(problemShown(), QString());
    QVERIFY(add->isEnabled());
    QTest::keyClick(input, Qt::Key_Return);
    QCOMPARE(scripted.task.targets().size(), size_t{1});
    QVERIFY2(!scripted.script->sentTo.empty(), "scanned at once");
    QCOMPARE(list->count(), 1);
    // The count is the whole block, 2^(32-24) = 256, with its first and last address included.
    QCOMPARE(list->item(0)->text(), QString("10.50.0.0/24 (256 addresses)"));
    QVERIFY(input->text().isEmpty());

    // The message quotes the text without the blanks, so they are trimmed before the target is
    // compared with the list.
    input->setText(" 10.50.0.0/24 ");
    QCOMPARE(problemShown(), QString("\"10.50.0.0/24\" is scanned already."));

    list->setCurrentRow(0);
    dialog.findChild<QPushButton*>("removeButton")->click();
    QVERIFY(scripted.task.targets().empty());
    QCOMPARE(list->count(), 0);
    // Counted after the removal, so the scans of the added target don't matter; the wait runs the
    // event loop, where a later one would show.
    const auto sent = scripted.script->sentTo.size();
    QTest::qWait(100);
    QCOMPARE(scripted.script->sentTo.size(), sent);
}

void TargetsDialogTest::startOptionsTakeTargetsByTheSameRule_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("targets");
    QTest::addColumn<QString>("problem");
    QTest::newRow("none") << QStringList{} << 0 << QString();
    QTest::newRow("two") << QStringList{"--target", "10.50.0.0/24", "--target=10.60.0.1"} << 2 << QString();
    QTest::newRow("bad address") << QStringList{"--target", "300.1.1.1"} << 0
                                 << "\"300.1.1.1\" holds no valid address: each of the four parts is 0 to 255.";
    QTest::newRow("too many together")
        << QStringList{"--target", "10.50.0.0/21", "--target", "10.51.0.0/21", "--target", "10.52.0.1"} << 0
        << "\"10.52.0.1\" would bring all targets together above 4096 addresses.";
    QTest::newRow("no value") << QStringList{"--target"} << 0 << "Missing value after '--target'.";
    QTest::newRow("unknown option") << QStringList{"--scan"} << 0 << "Unknown option 'scan'.";
    QTest::newRow("argument") << QStringList{"10.50.0.1"} << 0
                              << "Unexpected argument \"10.50.0.1\"; the options are --target T, --version and --reset-settings.";
}

void TargetsDialogTest::startOptionsTakeTargetsByTheSameRule()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, targets);
    QFETCH(QString, problem);
    StartOptions read;
    QString said;
    QCOMPARE(StartOptions::parse(QStringList{"brenk_discover"} + arguments, &read, &said), problem.isEmpty());
    QCOMPARE(said, problem);
    if (problem.isEmpty())
        QCOMPARE(static_cast<int>(read.targets.size()), targets);
}

QTEST_MAIN(TargetsDialogTest)
#include "TargetsDialogTest.moc"
