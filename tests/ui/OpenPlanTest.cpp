#include "DeviceList.h"
#include "DeviceModel.h"
#include "DeviceTable.h"
#include "FallSilent.h"
#include "ListChoice.h"
#include "MainWindow.h"
#include "OpenPlan.h"
#include "PlanApply.h"
#include "PlanApplyWindow.h"
#include "Row.h"
#include "UiTestSupport.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {

// The devices of most cases: A1 to be moved, A2 as planned, C3 not in the
// plan; the plan's D4 has not answered.
const char* rackPlan = "serialno,dhcp,address,netmask\r\n"
                       "A1,no,10.0.0.17,255.255.255.0\r\n"
                       "A2,no,192.168.0.10,255.255.255.0\r\n"
                       "D4,no,10.0.0.19,255.255.255.0\r\n";

QString planLineOf(const QString& serial)
{
    for (auto* row : deviceList->rows()) {
        if (row->serialno() == serial) {
            auto* line = row->findChild<QLabel*>("planState");
            return line && !line->isHidden() ? line->text() : QString("(none)");
        }
    }
    return "(no card)";
}

} // namespace

class OpenPlanTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void eachDeviceSaysWhatThePlanWantsForIt();
    void selectedCardFramesItsPlanLine();
    void closingLeavesTheDevicesAsTheyAre();
    void planWithProblemsNamesItsLinesAndMatchesNothing();
    void detailsViewShowsThePlansLines();
    void spreadsheetSerialWithoutLeadingZerosFindsItsDevice();
    void droppedCsvFileOpensAsThePlan();
    void germanTexts();
    void applySendsAllAtOnceAndEachRowTellsItsOutcome();
    void cancelSaysWhatWasSent();
    void anotherPlanEndsTheOldOnesApply();
    void deviceForgottenAfterTheSummaryIsNotSentTo();
    void conflictSendsNothing();
    void planWithProblemsCannotBeApplied();
    void applyPlanAgainGoesOnInTheOpenWindow();

private:
    std::unique_ptr<ScriptedTask> scripted;
    std::unique_ptr<QScrollArea> window;
    QTemporaryDir files;
    // As the program loads it for an English-speaking user: it has the plural forms.
    QTranslator english;

    OpenPlan* plan() const { return window->findChild<OpenPlan*>("openPlan"); }
    QString planFile(const QByteArray& text, const QString& name = "plan.csv")
    {
        const auto path = files.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text);
        return path;
    }
    void feed(const QList<BrenkDiscoverReportV0>& reports)
    {
        for (const auto& report : reports)
            scripted->script->incoming.push_back(reportDatagram(report));
        while (!scripted->script->incoming.empty())
            scripted->task.tickRecv();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    void openPlan(const QByteArray& text)
    {
        QString error;
        QVERIFY2(plan()->open(planFile(text), &error), qPrintable(error));
        QCoreApplication::processEvents();
    }
    BrenkDiscoverReportV0 configured(const char* serial, const char* ip, const char* address)
    {
        auto report = makeReport("BDS", serial, ip);
        report.ipaddr = address;
        return report;
    }
    // A1 and B5 to change, A2 as planned, C3 left alone, D4 not found.
    std::unique_ptr<PlanApply> rackApply()
    {
        feed({makeReport("BDS", "B5", "192.168.0.15")});
        openPlan(QByteArray(rackPlan) + "B5,no,10.0.0.18,255.255.255.0\r\n");
        auto apply = std::make_unique<PlanApply>(&scripted->task, deviceList->model(), *plan(), nullptr);
        apply->setClock([this] { return now; });
        QObject::connect(apply.get(), &PlanApply::progressed, plan(), [this, apply = apply.get()](int entry) {
            plan()->setOutcome(static_cast<size_t>(entry), PlanApply::outcomeText(apply->entries()[entry]));
        });
        return apply;
    }
    PlanApply::Clock::time_point now = PlanApply::Clock::now();
    // An item of the column's context menu, which is left open.
    QAction* columnMenuItem(const char* name) const
    {
        auto* column = window->widget();
        const QPoint at(5, column->height() - 5);
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, column->mapToGlobal(at));
        QApplication::sendEvent(column, &click);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu ? menu->findChild<QAction*>(name) : nullptr;
    }
    static void closeMenu()
    {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            menu->close();
    }
    QString detailsText(const QString& serial) const
    {
        auto* table = window->findChild<DeviceTable*>();
        if (table->isColumnHidden(DeviceModel::PlanColumn))
            return "(hidden)";
        auto* lines = table->model();
        for (int line = 0; line < lines->rowCount(); ++line) {
            if (lines->index(line, DeviceModel::SerialColumn).data().toString() == serial)
                return lines->index(line, DeviceModel::PlanColumn).data().toString();
        }
        return "(no line)";
    }
};

void OpenPlanTest::init()
{
    loadTranslationQuietly(english, QLocale(QLocale::English, QLocale::UnitedStates));
    scripted = std::make_unique<ScriptedTask>();
    scripted->script->status.addresses.push_back(sendingFrom("192.168.0.1", 24));
    attachTask(scripted->task);
    scripted->task.sendScan();
    window = showActiveMainWindow();
    feed({makeReport("BDS", "A1", "192.168.0.11"), makeReport("BDS", "A2", "192.168.0.10"),
          makeReport("BDS", "C3", "192.168.0.12")});
}

void OpenPlanTest::cleanup()
{
    window.reset();
    scripted.reset();
    forgetMainWindowPointers();
    QCoreApplication::removeTranslator(&english);
}

void OpenPlanTest::eachDeviceSaysWhatThePlanWantsForIt()
{
    openPlan(rackPlan);
    const QList<QPair<QString, QString>> expected{{"A1", "planned 10.0.0.17 / 255.255.255.0"},
                                                  {"A2", "has the planned configuration"},
                                                  {"C3", "not in the plan"}};
    for (const auto& [serial, text] : expected) {
        QCOMPARE(planLineOf(serial), text);
        QCOMPARE(detailsText(serial), text);
    }
    QVERIFY(deviceList->planNoticeText().contains("D4: planned, not found (10.0.0.19 / 255.255.255.0)"));

    // D4 answers; A2 is moved away by hand meanwhile: the texts follow.
    auto moved = makeReport("BDS", "A2", "192.168.0.10");
    moved.ipaddr = "192.168.0.77";
    feed({makeReport("BDS", "D4", "192.168.0.13"), moved});
    QCOMPARE(planLineOf("D4"), QString("planned 10.0.0.19 / 255.255.255.0"));
    QCOMPARE(planLineOf("A2"), QString("planned 192.168.0.10 / 255.255.255.0"));
    QVERIFY(!deviceList->planNoticeText().contains("not found"));

    // Another plan replaces it whole.
    openPlan("serialno,dhcp,address,netmask\r\nC3,yes,,\r\n");
    QCOMPARE(planLineOf("C3"), QString("planned DHCP"));
    QCOMPARE(planLineOf("A1"), QString("not in the plan"));
}

// The plan's line closes up to the card's other lines and reaches the edge
// of its panel: the frame of a selected card goes round it, clear of its
// letters' descenders, as round the lines above it.
void OpenPlanTest::selectedCardFramesItsPlanLine()
{
    openPlan(rackPlan);
    for (auto* row : deviceList->rows())
        row->setSelected(true);
    for (auto* row : deviceList->rows()) {
        const auto image = row->grab().toImage();
        // The rows of the image that the frame's blue crosses from side to side.
        QList<int> frame;
        for (int y = 0; y < image.height(); ++y) {
            int blue = 0;
            for (int x = 0; x < image.width(); ++x)
                blue += image.pixelColor(x, y) == QColor(0, 120, 215);
            if (blue > image.width() / 2)
                frame << y;
        }
        QCOMPARE(frame.size(), 2);
        for (const auto* name : {"devicetype", "serialno", "ip", "planState"}) {
            const auto line = row->findChild<QLabel*>(name)->geometry();
            QVERIFY2(line.top() > frame.first() && line.bottom() < frame.last(),
                     qPrintable(QString("%1 of %2 at %3 to %4, the frame at %5 and %6")
                                    .arg(name, row->serialno())
                                    .arg(line.top())
                                    .arg(line.bottom())
                                    .arg(frame.first())
                                    .arg(frame.last())));
        }
    }
}

void OpenPlanTest::closingLeavesTheDevicesAsTheyAre()
{
    openPlan(rackPlan);
    plan()->close();
    QCoreApplication::processEvents();
    for (const auto* serial : {"A1", "A2", "C3"}) {
        QCOMPARE(planLineOf(serial), QString("(none)"));
        QCOMPARE(detailsText(serial), QString("(hidden)"));
    }
    QCOMPARE(deviceList->planNoticeText(), QString());
    QCOMPARE(deviceList->model()->rowCount(), 3);
    QVERIFY(scripted->setIpConfigRequests().empty());
}

void OpenPlanTest::planWithProblemsNamesItsLinesAndMatchesNothing()
{
    openPlan("serialno,dhcp,address,netmask\r\n"
             "A1,no,10.0.0.17,255.255.255.0\r\n"
             "A2,no,10.0.0.17,255.255.255.0\r\n"
             "C3,no,10.0.0.300,255.255.255.0\r\n");
    QVERIFY(plan()->isOpen());
    QVERIFY(!plan()->usable());
    const auto notice = deviceList->planNoticeText();
    QVERIFY2(notice.contains("nothing can be sent from it"), qPrintable(notice));
    QVERIFY2(notice.contains("line 3: "), qPrintable(notice));
    QVERIFY2(notice.contains("line 4: "), qPrintable(notice));
    // No device is told anything from a plan that cannot be used.
    for (const auto* serial : {"A1", "A2", "C3"}) {
        QCOMPARE(planLineOf(serial), QString("(none)"));
        QCOMPARE(detailsText(serial), QString("(hidden)"));
    }
    QVERIFY(scripted->setIpConfigRequests().empty());

    // A file of something else, far larger than any plan, is read no further.
    openPlan(QByteArray(rackPlan) + QByteArray(int(maxPlanBytes), '\n'));
    QVERIFY(!plan()->usable());
    QVERIFY2(deviceList->planNoticeText().contains("the file is larger than 4 MiB"),
             qPrintable(deviceList->planNoticeText()));
}

void OpenPlanTest::detailsViewShowsThePlansLines()
{
    listChoiceOf(window.get())->setView(ListChoice::View::Details);
    const auto readable = [this] { return readableLines(window.get()).join('\n'); };
    openPlan(rackPlan);
    QTRY_VERIFY2(readable().contains("D4: planned, not found (10.0.0.19 / 255.255.255.0)"), qPrintable(readable()));

    // However many problems a plan has, they leave the table most of the room.
    QByteArray broken = "serialno,dhcp,address,netmask\r\n";
    for (int line = 0; line < 40; ++line)
        broken += "X" + QByteArray::number(line) + ",no,10.0.0.300,255.255.255.0\r\n";
    openPlan(broken);
    QTRY_VERIFY2(readable().contains("nothing can be sent from it"), qPrintable(readable()));
    QVERIFY2(readable().contains("line 2: "), qPrintable(readable()));
    auto* table = window->findChild<DeviceTable*>();
    auto* notices = window->findChild<QWidget*>("detailsNotices");
    QTRY_COMPARE(table->height() + notices->height(), table->parentWidget()->height());
    QVERIFY2(table->height() > table->parentWidget()->height() / 2, QByteArray::number(table->height()));

    plan()->close();
    QTRY_VERIFY2(!readable().contains("Address plan") && !readable().contains("line 2: "), qPrintable(readable()));
    QCOMPARE(table->height(), table->parentWidget()->height());
}

void OpenPlanTest::spreadsheetSerialWithoutLeadingZerosFindsItsDevice()
{
    feed({makeReport("BDS", "0815", "192.168.0.14")});
    openPlan("serialno,dhcp,address,netmask\r\n815,no,10.0.0.20,255.255.255.0\r\n");
    QCOMPARE(planLineOf("0815"), QString("planned 10.0.0.20 / 255.255.255.0"));
    // The device of the exact serial number wins once it answers.
    feed({makeReport("BDS", "815", "192.168.0.15")});
    QCOMPARE(planLineOf("815"), QString("planned 10.0.0.20 / 255.255.255.0"));
    QCOMPARE(planLineOf("0815"), QString("not in the plan"));
}

void OpenPlanTest::droppedCsvFileOpensAsThePlan()
{
    const auto dropOn = [this](const QString& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &drop);
        QCoreApplication::processEvents();
        return enter.isAccepted();
    };
    // Not a CSV file: refused, nothing opened.
    QVERIFY(!dropOn(planFile(rackPlan, "plan.txt")));
    QVERIFY(!plan()->isOpen());
    QVERIFY(dropOn(planFile(rackPlan)));
    QVERIFY(plan()->usable());
    QCOMPARE(planLineOf("A1"), QString("planned 10.0.0.17 / 255.255.255.0"));
}

void OpenPlanTest::germanTexts()
{
    QTranslator translator;
    loadTranslationQuietly(translator, QLocale("de_DE"));
    openPlan(rackPlan);
    QCOMPARE(planLineOf("A1"), QString("geplant 10.0.0.17 / 255.255.255.0"));
    QCOMPARE(planLineOf("A2"), QString("hat die geplante Konfiguration"));
    QCOMPARE(planLineOf("C3"), QString("nicht im Plan"));
    QVERIFY2(deviceList->planNoticeText().contains("D4: geplant, nicht gefunden"),
             qPrintable(deviceList->planNoticeText()));
    QCoreApplication::removeTranslator(&translator);
}

void OpenPlanTest::applySendsAllAtOnceAndEachRowTellsItsOutcome()
{
    auto apply = rackApply();
    QSignalSpy done(apply.get(), &PlanApply::done);
    QCOMPARE(apply->summaryText(),
             QString("2 to change, 1 already as planned, 1 planned and not found; 1 not in the plan, left alone."));
    QVERIFY(scripted->setIpConfigRequests().empty());

    apply->start();
    QCOMPARE(scripted->setIpConfigRequests().size(), size_t(2));
    QCoreApplication::processEvents();
    QCOMPARE(planLineOf("A1"), QString("sent 10.0.0.17 / 255.255.255.0, waiting for the device's report"));
    QCOMPARE(planLineOf("A2"), QString("has the planned configuration"));
    QCOMPARE(planLineOf("C3"), QString("not in the plan"));

    now += std::chrono::seconds(3);
    feed({configured("A1", "192.168.0.11", "10.0.0.17")});
    QCOMPARE(planLineOf("A1"), QString("confirmed after 3 s"));
    QCOMPARE(detailsText("A1"), QString("confirmed after 3 s"));
    QCOMPARE(done.count(), 0);

    // B5 keeps its old configuration past the deadline.
    now += std::chrono::seconds(31);
    feed({makeReport("BDS", "B5", "192.168.0.15")});
    QCOMPARE(planLineOf("B5"), QString("not confirmed: no report with 10.0.0.18 / 255.255.255.0 within 30 s"));
    QCOMPARE(done.count(), 1);
    QCOMPARE(apply->resultLine(), QString("1 confirmed, 1 already as planned, 1 not confirmed, 1 planned and not found"));

    QCOMPARE(QByteArray::fromStdString(apply->reportTable(RecordFormat::SemicolonCsv)),
             QByteArray("\xef\xbb\xbfserialno;dhcp;address;netmask;outcome;seconds\r\n"
                        "A1;no;10.0.0.17;255.255.255.0;confirmed;3\r\n"
                        "A2;no;192.168.0.10;255.255.255.0;already as planned;\r\n"
                        "D4;no;10.0.0.19;255.255.255.0;planned, not found;\r\n"
                        "B5;no;10.0.0.18;255.255.255.0;not confirmed;\r\n"));
    QVERIFY(apply->reportTable(RecordFormat::Csv).find("\"planned, not found\"") != std::string::npos);

    // A device that restarts slowly takes it after all, past the deadline:
    // its proof counts, and nothing reads as a failure any more.
    now += std::chrono::seconds(5);
    feed({configured("B5", "192.168.0.15", "10.0.0.18")});
    QCOMPARE(planLineOf("B5"), QString("confirmed after 39 s"));
    QCOMPARE(apply->resultLine(), QString("2 confirmed, 1 already as planned, 0 not confirmed, 1 planned and not found"));
    QVERIFY(apply->reportTable(RecordFormat::Csv).find("\r\nB5,no,10.0.0.18,255.255.255.0,confirmed,39\r\n") !=
            std::string::npos);
}

void OpenPlanTest::cancelSaysWhatWasSent()
{
    auto apply = rackApply();
    apply->start();
    apply->cancel();
    QVERIFY(apply->finished());
    QCoreApplication::processEvents();
    QCOMPARE(planLineOf("A1"), QString("cancelled after 1 request sent, not confirmed"));
    QCOMPARE(apply->resultLine(),
             QString("0 confirmed, 1 already as planned, 0 not confirmed, 1 planned and not found, 2 cancelled"));
    // A device that took it all the same says so.
    now += std::chrono::seconds(1);
    feed({configured("B5", "192.168.0.15", "10.0.0.18")});
    QCOMPARE(planLineOf("B5"), QString("confirmed after 1 s"));
}

void OpenPlanTest::anotherPlanEndsTheOldOnesApply()
{
    const QByteArray otherPlan = "serialno,dhcp,address,netmask\r\nC3,no,10.0.0.30,255.255.255.0\r\n";
    const auto applyWindow = [this] {
        openPlan(rackPlan);
        auto* apply = new PlanApply(&scripted->task, deviceList->model(), *plan(), nullptr);
        return QPointer<PlanApplyWindow>(new PlanApplyWindow(apply, plan(), window.get()));
    };

    // Its summary, not applied yet: it cannot send the plan no longer open.
    auto summary = applyWindow();
    summary->show();
    openPlan(otherPlan);
    QTRY_VERIFY(summary.isNull() || !summary->findChild<QPushButton*>("planApplyStart")->isVisibleTo(summary));
    if (summary)
        summary->findChild<QPushButton*>("planApplyStart")->click();
    QVERIFY(scripted->setIpConfigRequests().empty());
    QCOMPARE(planLineOf("C3"), QString("planned 10.0.0.30 / 255.255.255.0"));
    delete summary;

    // Applying: the resends stop, the window still says what was sent, and
    // the new plan's rows tell nothing of the old one's requests.
    auto applying = applyWindow();
    applying->show();
    applying->findChild<QPushButton*>("planApplyStart")->click();
    QCOMPARE(scripted->setIpConfigRequests().size(), size_t(1));
    openPlan(otherPlan);
    QCOMPARE(planLineOf("C3"), QString("planned 10.0.0.30 / 255.255.255.0"));
    QCOMPARE(planLineOf("A1"), QString("not in the plan"));
    QVERIFY(applying);
    QVERIFY2(applying->findChild<QLabel*>("planApplyText")->text().contains("1 cancelled"),
             qPrintable(applying->findChild<QLabel*>("planApplyText")->text()));
    delete applying;
}

void OpenPlanTest::deviceForgottenAfterTheSummaryIsNotSentTo()
{
    auto apply = rackApply();
    // While the summary is read, the list forgets its silent devices; B5
    // answers again, A1 does not.
    auto* model = deviceList->model();
    everyDeviceFallsSilent(window.get());
    QTRY_COMPARE(model->silentCount(), model->rowCount());
    model->forgetSilent();
    feed({makeReport("BDS", "B5", "192.168.0.15")});
    QCOMPARE(model->rowOf("A1"), -1);

    apply->start();
    QCOMPARE(scripted->setIpConfigRequests().size(), size_t(1));
    // The plan's rows: A1, A2, D4, B5.
    QCOMPARE(apply->entries()[0].outcome, PlanApply::Outcome::NotFound);
    QCOMPARE(apply->entries()[3].outcome, PlanApply::Outcome::Sent);
}

void OpenPlanTest::conflictSendsNothing()
{
    // C3 answers at the address planned for A1.
    openPlan("serialno,dhcp,address,netmask\r\nA1,no,192.168.0.12,255.255.255.0\r\n");
    auto* apply = new PlanApply(&scripted->task, deviceList->model(), *plan(), nullptr);
    PlanApplyWindow window(apply, plan(), nullptr);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    QVERIFY2(apply->summaryText().contains("192.168.0.12 is taken: the device C3 (BDS) answers at it"),
             qPrintable(apply->summaryText()));
    QVERIFY(!window.findChild<QPushButton*>("planApplyStart")->isEnabled());
    apply->start();
    QVERIFY(scripted->setIpConfigRequests().empty());
}

void OpenPlanTest::planWithProblemsCannotBeApplied()
{
    const auto applyItem = [this] {
        auto* item = columnMenuItem("applyPlan");
        const auto enabled = item && item->isEnabled();
        closeMenu();
        return enabled;
    };
    openPlan(rackPlan);
    QVERIFY(applyItem());
    openPlan("serialno,dhcp,address,netmask\r\nA1,no,10.0.0.17,255.255.255.0\r\nA2,no,10.0.0.17,255.255.255.0\r\n");
    QVERIFY(!applyItem());
    QVERIFY(scripted->setIpConfigRequests().empty());
}

void OpenPlanTest::applyPlanAgainGoesOnInTheOpenWindow()
{
    const auto applyPlan = [this] {
        auto* item = columnMenuItem("applyPlan");
        QVERIFY(item);
        item->trigger();
        closeMenu();
        QCoreApplication::processEvents();
    };
    const auto shownWindows = [this] {
        QVector<PlanApplyWindow*> shown;
        for (auto* applying : window->findChildren<PlanApplyWindow*>()) {
            if (applying->isVisible())
                shown << applying;
        }
        return shown;
    };
    openPlan(rackPlan);
    applyPlan();
    QCOMPARE(shownWindows().size(), 1);
    auto* first = shownWindows().first();
    // At its summary, then applying: the same window, not a second that
    // would send every request again.
    applyPlan();
    QCOMPARE(shownWindows(), QVector<PlanApplyWindow*>{first});
    first->findChild<QPushButton*>("planApplyStart")->click();
    applyPlan();
    QCOMPARE(shownWindows(), QVector<PlanApplyWindow*>{first});
    QCOMPARE(scripted->setIpConfigRequests().size(), size_t(1));
    // Once it is over, the plan may be applied anew, say to retry.
    first->findChild<QPushButton*>("planApplyCancel")->click();
    applyPlan();
    QCOMPARE(shownWindows().size(), 2);
}

QTEST_MAIN(OpenPlanTest)
#include "OpenPlanTest.moc"
