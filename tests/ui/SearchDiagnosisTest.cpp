#include "SearchDiagnosis.h"
#include "Startup.h"
#include "UiTestSupport.h"

#include <QTranslator>
#include <QtTest>

// QTest::addColumn and QFETCH pass values through Qt's metatype system, so both types are declared
// here, ahead of the data methods that use them as columns.
Q_DECLARE_METATYPE(TransportStatus)
Q_DECLARE_METATYPE(FirewallVerdict)

namespace {

// The second half of the silence sentence. It starts in lower case because each row puts the count
// and list of networks before it.
const char* const nothingAnswered = "but nothing has answered for 10 s. A firewall may block UDP port 50502, or the "
                                    "devices are on another network.";

// Takes the entry by value, so the caller's entry stays as it was. Only the list of programs is
// replaced; that the port is in use must already be in the entry, which is why the rows pass the
// result of heldOn.
AddressStatus heldBy(AddressStatus entry, std::vector<PortHolder> holders)
{
    entry.portHolders = std::move(holders);
    return entry;
}

// Starts from an entry that sends and turns it into one whose socket never opened. The system's
// error is filled in as well, yet the expected texts leave it out: portReserved has to win over
// the plain "cannot be sent" sentence that would quote it.
AddressStatus reservedOn(const char* address)
{
    auto entry = sendingFrom(address, 24);
    entry.sent = false;
    entry.portReserved = true;
    entry.openError = "An attempt was made to access a socket in a way forbidden by its access permissions";
    return entry;
}

// The status of a transport whose broadcast receiver did not open.
TransportStatus withReceiver(TransportStatus status, bool portInUse, std::vector<PortHolder> holders)
{
    // The flag, not the error text, decides between "in use" and "cannot be received". Only the
    // second sentence quotes the error, so "Permission denied" turns up in expected texts and
    // "Address already in use" does not.
    status.broadcastReceiver.openError = portInUse ? "Address already in use" : "Permission denied";
    status.broadcastReceiver.portInUse = portInUse;
    status.broadcastReceiver.portHolders = std::move(holders);
    return status;
}

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name with _data at its end has
// added. A new test with rows therefore needs both slots, with matching names.
class SearchDiagnosisTest : public QObject
{
    Q_OBJECT

private slots:
    void mostSpecificCauseFirst_data();
    void mostSpecificCauseFirst();
    void firewallOnceSilent_data();
    void firewallOnceSilent();
    void germanTexts_data();
    void germanTexts();
    void germanFirewallTexts_data();
    void germanFirewallTexts();
};

void SearchDiagnosisTest::mostSpecificCauseFirst_data()
{
    QTest::addColumn<TransportStatus>("status");
    QTest::addColumn<qint64>("silentMs");
    QTest::addColumn<QString>("text");

    const auto loopback = sendingFrom("127.0.0.1", 8);
    const auto net1 = sendingFrom("10.77.1.1", 24);
    const auto net2 = sendingFrom("172.20.9.1", 16);
    const QString noAddress = "This computer has no IPv4 address except loopback. Connect it to the network of the "
                              "devices.";
    const auto held = [](const char* where) {
        return QString("UDP port 50502 on %1 is in use by another program. Close that program: until then no device "
                       "on that network is found, and replies that devices broadcast are lost on every network.")
            .arg(where);
    };

    QTest::newRow("no address at all") << TransportStatus{} << qint64(0) << noAddress;
    QTest::newRow("loopback only") << TransportStatus{{loopback}} << qint64(60000) << noAddress;
    // Windows lists 0.0.0.0 for an adapter without an address.
    const auto unaddressed = sendingFrom("0.0.0.0", 0);
    QTest::newRow("adapters without an address only")
        << TransportStatus{{loopback, unaddressed, unaddressed}} << qint64(60000) << noAddress;
    const QString everyUnchecked = "Every network of this computer is unchecked (Networks... in the context menu), so "
                                   "no device is searched for. Check at least one network.";
    auto allUnchecked = TransportStatus{{loopback}};
    allUnchecked.unchecked = {net1.network, net2.network};
    QTest::newRow("every network unchecked") << allUnchecked << qint64(0) << everyUnchecked;
    auto oneUnchecked = TransportStatus{{loopback, net2}};
    oneUnchecked.unchecked = {net1.network};
    QTest::newRow("one of two unchecked, silent")
        << oneUnchecked << qint64(10000)
        << "Scans go out on 1 network (172.20.9.1/16), but nothing has answered for 10 s. A firewall may block UDP "
           "port 50502, or the devices are on another network.";
    QTest::newRow("port held on one address")
        << TransportStatus{{loopback, heldOn("10.77.1.1", 24), net2}} << qint64(0) << held("10.77.1.1");
    QTest::newRow("port held on two, before a send failure")
        << TransportStatus{{heldOn("10.77.1.1", 24), failingFrom("10.77.3.1", 24, "Network is unreachable"),
                            heldOn("10.77.2.1", 24)}}
        << qint64(0) << held("10.77.1.1, 10.77.2.1");
    QTest::newRow("port held by programs found, each named once")
        << TransportStatus{{heldBy(heldOn("10.77.1.1", 24), {{1234, "nc"}}),
                            heldBy(heldOn("10.77.2.1", 24), {{1234, "nc"}, {55, ""}}), reservedOn("10.77.3.1")}}
        << qint64(0)
        << "UDP port 50502 on 10.77.1.1, 10.77.2.1 is in use by nc (process 1234), process 55. Close that program: "
           "until then no device on that network is found, and replies that devices broadcast are lost on every "
           "network.";
    QTest::newRow("a name that looks like a place marker stays as it is")
        << TransportStatus{{heldBy(heldOn("10.77.1.1", 24), {{7, "%2 %1.exe"}})}} << qint64(0)
        << "UDP port 50502 on 10.77.1.1 is in use by %2 %1.exe (process 7). Close that program: until then no "
           "device on that network is found, and replies that devices broadcast are lost on every network.";
    const QString reserved = "Windows reserves UDP port 50502 for itself, so no device is found on %1. The command "
                             "\"netsh interface ipv4 show excludedportrange protocol=udp\" lists the reserved ports.";
    QTest::newRow("port reserved by Windows, before a send failure")
        << TransportStatus{{net1, reservedOn("10.77.2.1"), failingFrom("10.77.3.1", 24, "Network is unreachable"),
                            reservedOn("10.77.4.1")}}
        << qint64(0) << reserved.arg("10.77.2.1, 10.77.4.1");
    const QString receiverHeld = "UDP port 50502 is in use by %1, so replies that devices broadcast are lost on every "
                                 "network. Close that program.";
    QTest::newRow("broadcast receiver held by a program found, before a send failure")
        << withReceiver(TransportStatus{{net1, failingFrom("10.77.3.1", 24, "Network is unreachable")}}, true,
                        {{1234, "nc"}, {88, "python3"}})
        << qint64(0) << receiverHeld.arg("nc (process 1234), python3 (process 88)");
    QTest::newRow("broadcast receiver held by another program")
        << withReceiver(TransportStatus{{net1}}, true, {}) << qint64(0) << receiverHeld.arg("another program");
    QTest::newRow("broadcast receiver failing otherwise")
        << withReceiver(TransportStatus{{net1}}, false, {}) << qint64(0)
        << "Replies that devices broadcast cannot be received (Permission denied).";
    QTest::newRow("port held on an address goes before the broadcast receiver")
        << withReceiver(TransportStatus{{heldOn("10.77.1.1", 24)}}, true, {}) << qint64(0) << held("10.77.1.1");
    QTest::newRow("send refused, with the system's reason")
        << TransportStatus{{net1, failingFrom("10.77.2.1", 24, "Operation not permitted")}} << qint64(0)
        << "Scans cannot be sent from 10.77.2.1 (Operation not permitted).";
    auto unopened = sendingFrom("10.77.2.1", 24);
    unopened.sent = false;
    unopened.openError = "Cannot assign requested address";
    QTest::newRow("socket not opened, not for the port")
        << TransportStatus{{unopened, failingFrom("10.77.3.1", 24, "Network is unreachable")}} << qint64(0)
        << "Scans cannot be sent from 10.77.2.1 (Cannot assign requested address), 10.77.3.1 (Network is "
           "unreachable).";
    QTest::newRow("loopback failing says nothing")
        << TransportStatus{{failingFrom("127.0.0.1", 8, "Network is unreachable"), net1}} << qint64(9999)
        << QString();
    QTest::newRow("silence shorter than 10 s") << TransportStatus{{net1, net2}} << qint64(9999) << QString();
    QTest::newRow("one network, 10 s silent")
        << TransportStatus{{loopback, net1}} << qint64(10000)
        << QString("Scans go out on 1 network (10.77.1.1/24), ") + nothingAnswered;
    QTest::newRow("one network besides an adapter without an address and a zero netmask")
        << TransportStatus{{unaddressed, net1, sendingFrom("10.77.9.1", 0),
                            failingFrom("0.0.0.0", 0, "Network is unreachable")}}
        << qint64(10000) << QString("Scans go out on 1 network (10.77.1.1/24), ") + nothingAnswered;
    QTest::newRow("two networks, 10 s silent")
        << TransportStatus{{loopback, net1, net2}} << qint64(25000)
        << QString("Scans go out on 2 networks (10.77.1.1/24, 172.20.9.1/16), ") + nothingAnswered;
}

// Calls describe with two arguments, so these rows also pin what it says when no firewall verdict
// is given. The names in QFETCH must equal the column names of the data method.
void SearchDiagnosisTest::mostSpecificCauseFirst()
{
    QFETCH(TransportStatus, status);
    QFETCH(qint64, silentMs);
    QFETCH(QString, text);
    QCOMPARE(SearchDiagnosis::describe(status, silentMs), text);
}

// What the firewall keeps out is said only once the silence is long, and
// only where its state could be read; a more specific cause goes first.
void SearchDiagnosisTest::firewallOnceSilent_data()
{
    QTest::addColumn<TransportStatus>("status");
    QTest::addColumn<qint64>("silentMs");
    QTest::addColumn<FirewallVerdict>("firewall");
    QTest::addColumn<QString>("text");

    // One address that sends, so that the firewall verdict is the only thing that differs between
    // most rows.
    const TransportStatus scanning{{sendingFrom("10.77.1.1", 24)}};
    const QString silence = QString("Scans go out on 1 network (10.77.1.1/24), ") + nothingAnswered;
    const QString noRule = "Nothing has answered for 10 s, and Windows Firewall has no rule that lets replies "
                           "through to this program. Run the Brenk Discover installer, or allow the program in "
                           "Windows Security (Firewall & network protection, Allow an app through firewall).";
    // The second member says whether the network is marked Public; it changes the wording only
    // together with a missing allow rule or a block rule.
    const FirewallVerdict unknown{FirewallVerdict::unknown, false};
    const FirewallVerdict open{FirewallVerdict::open, false};
    const FirewallVerdict noAllow{FirewallVerdict::noAllowRule, false};

    // A verdict that could not be read and an open firewall give the same general sentence, which
    // speaks of a firewall only as a possibility.
    QTest::newRow("unreadable: the usual silence") << scanning << qint64(10000) << unknown << silence;
    QTest::newRow("open: the usual silence") << scanning << qint64(10000) << open << silence;
    QTest::newRow("no allow rule") << scanning << qint64(10000) << noAllow << noRule;
    // On a Public network the advice changes too: the program must be allowed for public networks,
    // and marking the network Private is offered as a third way.
    QTest::newRow("no allow rule on a Public network")
        << scanning << qint64(10000) << FirewallVerdict{FirewallVerdict::noAllowRule, true}
        << "Nothing has answered for 10 s, and on this network, marked Public, Windows Firewall has no rule that "
           "lets replies through to this program. Run the Brenk Discover installer, allow the program for public "
           "networks in Windows Security (Firewall & network protection, Allow an app through firewall), or mark "
           "the network Private if you trust it.";
    QTest::newRow("a block rule") << scanning << qint64(10000) << FirewallVerdict{FirewallVerdict::blockRule, false}
                                  << "Nothing has answered for 10 s, and a Windows Firewall rule blocks replies to "
                                     "this program. Allow it in Windows Security (Firewall & network protection, "
                                     "Allow an app through firewall), or run the Brenk Discover installer and start "
                                     "the installed program.";
    // Unlike the missing rule on a Public network, a block rule brings no advice to mark the
    // network Private.
    QTest::newRow("a block rule on a Public network")
        << scanning << qint64(10000) << FirewallVerdict{FirewallVerdict::blockRule, true}
        << "Nothing has answered for 10 s, and on this network, marked Public, a Windows Firewall rule blocks "
           "replies to this program. Allow it for public networks in Windows Security (Firewall & network "
           "protection, Allow an app through firewall), or run the Brenk Discover installer and start the installed "
           "program.";
    // Same verdict as in the rows above but 1 ms short of the limit: a missing rule alone is no
    // reason for a message.
    QTest::newRow("not yet silent for long") << scanning << qint64(9999) << noAllow << QString();
    // The silence is long enough and the verdict is bad, but no scan left this computer, so the
    // failed send is told instead.
    QTest::newRow("nothing scanned") << TransportStatus{{failingFrom("10.77.1.1", 24, "Network is unreachable")}}
                                     << qint64(10000) << noAllow
                                     << "Scans cannot be sent from 10.77.1.1 (Network is unreachable).";
    QTest::newRow("port held goes first")
        << TransportStatus{{heldOn("10.77.1.1", 24)}} << qint64(10000) << noAllow
        << "UDP port 50502 on 10.77.1.1 is in use by another program. Close that program: until then no device on "
           "that network is found, and replies that devices broadcast are lost on every network.";
}

void SearchDiagnosisTest::firewallOnceSilent()
{
    QFETCH(TransportStatus, status);
    QFETCH(qint64, silentMs);
    QFETCH(FirewallVerdict, firewall);
    QFETCH(QString, text);
    QCOMPARE(SearchDiagnosis::describe(status, silentMs, firewall), text);
}

void SearchDiagnosisTest::germanTexts_data()
{
    QTest::addColumn<TransportStatus>("status");
    QTest::addColumn<QString>("text");

    QTest::newRow("no address") << TransportStatus{}
                                << QString::fromUtf8("Dieser Computer hat au\xc3\x9f" "er Loopback keine IPv4-Adresse. "
                                                     "Verbinden Sie ihn mit dem Netzwerk der Ger\xc3\xa4te.");
    auto allUnchecked = TransportStatus{};
    allUnchecked.unchecked = {sendingFrom("10.77.1.1", 24).network};
    QTest::newRow("every network unchecked")
        << allUnchecked
        << QString::fromUtf8("Alle Netzwerke dieses Computers sind abgew\xc3\xa4hlt (Netzwerke... im Kontextmen\xc3\xbc), "
                             "daher wird kein Ger\xc3\xa4t gesucht. W\xc3\xa4hlen Sie mindestens ein Netzwerk aus.");
    QTest::newRow("port held") << TransportStatus{{heldOn("10.77.1.1", 24)}}
                               << QString::fromUtf8("UDP-Port 50502 auf 10.77.1.1 wird von einem anderen Programm "
                                                    "belegt. Beenden Sie es: bis dahin wird in diesem Netzwerk kein "
                                                    "Ger\xc3\xa4t gefunden, und Antworten, die Ger\xc3\xa4te als "
                                                    "Broadcast senden, gehen in allen Netzwerken verloren.");
    QTest::newRow("port held by programs found")
        << TransportStatus{{heldBy(heldOn("10.77.1.1", 24), {{1234, "nc"}, {55, ""}})}}
        << QString::fromUtf8("UDP-Port 50502 auf 10.77.1.1 wird von nc (Prozess 1234), Prozess 55 belegt. Beenden Sie "
                             "es: bis dahin wird in diesem Netzwerk kein Ger\xc3\xa4t gefunden, und Antworten, die "
                             "Ger\xc3\xa4te als Broadcast senden, gehen in allen Netzwerken verloren.");
    QTest::newRow("port reserved by Windows")
        << TransportStatus{{reservedOn("10.77.1.1")}}
        << QString::fromUtf8("Windows reserviert UDP-Port 50502 f\xc3\xbcr sich selbst, daher wird auf 10.77.1.1 kein "
                             "Ger\xc3\xa4t gefunden. Der Befehl \"netsh interface ipv4 show excludedportrange "
                             "protocol=udp\" zeigt die reservierten Ports.");
    const auto receiverLost = "daher gehen Antworten, die Ger\xc3\xa4te als Broadcast senden, in allen Netzwerken "
                              "verloren. Beenden Sie dieses Programm.";
    QTest::newRow("broadcast receiver held by a program found")
        << withReceiver(TransportStatus{{sendingFrom("10.77.1.1", 24)}}, true, {{1234, "nc"}})
        << QString::fromUtf8("UDP-Port 50502 wird von nc (Prozess 1234) belegt, ") + QString::fromUtf8(receiverLost);
    QTest::newRow("broadcast receiver held by another program")
        << withReceiver(TransportStatus{{sendingFrom("10.77.1.1", 24)}}, true, {})
        << QString::fromUtf8("UDP-Port 50502 wird von einem anderen Programm belegt, ") + QString::fromUtf8(receiverLost);
    QTest::newRow("broadcast receiver failing otherwise")
        << withReceiver(TransportStatus{{sendingFrom("10.77.1.1", 24)}}, false, {})
        << QString::fromUtf8("Antworten, die Ger\xc3\xa4te als Broadcast senden, k\xc3\xb6nnen nicht empfangen "
                             "werden (Permission denied).");
    QTest::newRow("send refused") << TransportStatus{{failingFrom("10.77.2.1", 24, "Operation not permitted")}}
                                  << QString::fromUtf8("\xc3\x9c" "ber 10.77.2.1 (Operation not permitted) lassen sich "
                                                       "keine Suchanfragen senden.");
    QTest::newRow("one network") << TransportStatus{{sendingFrom("10.77.1.1", 24)}}
                                 << QString::fromUtf8("Suchanfragen gehen in 1 Netzwerk hinaus (10.77.1.1/24), aber "
                                                      "seit 10 s hat nichts geantwortet. Vielleicht sperrt eine "
                                                      "Firewall UDP-Port 50502, oder die Ger\xc3\xa4te sind in "
                                                      "einem anderen Netzwerk.");
    QTest::newRow("two networks") << TransportStatus{{sendingFrom("10.77.1.1", 24), sendingFrom("10.77.2.1", 24)}}
                                  << QString::fromUtf8("Suchanfragen gehen in 2 Netzwerke hinaus (10.77.1.1/24, "
                                                       "10.77.2.1/24), aber seit 10 s hat nichts geantwortet. "
                                                       "Vielleicht sperrt eine Firewall UDP-Port 50502, oder die "
                                                       "Ger\xc3\xa4te sind in einem anderen Netzwerk.");
}

// Through the program's own translation loading, for a German system.
void SearchDiagnosisTest::germanTexts()
{
    QFETCH(TransportStatus, status);
    QFETCH(QString, text);

    // Lives until the method ends, because the application uses the translator for each text that
    // describe looks up.
    QTranslator translator;
    StdoutCapture output;
    QVERIFY(loadTranslation(translator, QLocale("de_DE")));
    QCOMPARE(SearchDiagnosis::describe(status, 10000), text);
    // Taken out again so that the next row, which loads a translator of its own, starts without
    // this one.
    QCoreApplication::removeTranslator(&translator);
}

void SearchDiagnosisTest::germanFirewallTexts_data()
{
    QTest::addColumn<FirewallVerdict>("firewall");
    QTest::addColumn<QString>("text");

    // The path through Windows Security, the same in all four texts. It holds only ASCII
    // characters, so it can be appended without fromUtf8.
    const auto allow = " (Firewall- & Netzwerkschutz, Zugriff von App durch Firewall zulassen)";
    QTest::newRow("no allow rule")
        << FirewallVerdict{FirewallVerdict::noAllowRule, false}
        << QString::fromUtf8("Seit 10 s hat nichts geantwortet, und die Windows-Firewall hat keine Regel, die "
                             "Antworten an dieses Programm durchl\xc3\xa4sst. F\xc3\xbchren Sie das "
                             "Installationsprogramm von Brenk Discover aus, oder lassen Sie das Programm in "
                             "Windows-Sicherheit zu") + allow + ".";
    // The empty pair of quotes before "ffentlich" ends the hex escape; "f" would be read as
    // another digit of it.
    QTest::newRow("no allow rule on a Public network")
        << FirewallVerdict{FirewallVerdict::noAllowRule, true}
        << QString::fromUtf8("Seit 10 s hat nichts geantwortet, und in diesem als \xc3\xb6""ffentlich markierten "
                             "Netzwerk hat die Windows-Firewall keine Regel, die Antworten an dieses Programm "
                             "durchl\xc3\xa4sst. F\xc3\xbchren Sie das Installationsprogramm von Brenk Discover aus, "
                             "lassen Sie das Programm in Windows-Sicherheit f\xc3\xbcr \xc3\xb6""ffentliche "
                             "Netzwerke zu") + allow + QString::fromUtf8(", oder markieren Sie das Netzwerk als "
                                                                         "privat, wenn Sie ihm vertrauen.");
    QTest::newRow("a block rule")
        << FirewallVerdict{FirewallVerdict::blockRule, false}
        << QString::fromUtf8("Seit 10 s hat nichts geantwortet, und eine Regel der Windows-Firewall sperrt Antworten "
                             "an dieses Programm. Lassen Sie es in Windows-Sicherheit zu") + allow +
               QString::fromUtf8(", oder f\xc3\xbchren Sie das Installationsprogramm von Brenk Discover aus und "
                                 "starten Sie das installierte Programm.");
    QTest::newRow("a block rule on a Public network")
        << FirewallVerdict{FirewallVerdict::blockRule, true}
        << QString::fromUtf8("Seit 10 s hat nichts geantwortet, und in diesem als \xc3\xb6""ffentlich markierten "
                             "Netzwerk sperrt eine Regel der Windows-Firewall Antworten an dieses Programm. Lassen Sie "
                             "es in Windows-Sicherheit f\xc3\xbcr \xc3\xb6""ffentliche Netzwerke zu") + allow +
               QString::fromUtf8(", oder f\xc3\xbchren Sie das Installationsprogramm von Brenk Discover aus und "
                                 "starten Sie das installierte Programm.");
}

// Status and silence are fixed at one sending network and exactly 10 s, the least at which a
// verdict shows, so the rows need only the verdict and the text.
void SearchDiagnosisTest::germanFirewallTexts()
{
    QFETCH(FirewallVerdict, firewall);
    QFETCH(QString, text);

    QTranslator translator;
    StdoutCapture output;
    QVERIFY(loadTranslation(translator, QLocale("de_DE")));
    QCOMPARE(SearchDiagnosis::describe(TransportStatus{{sendingFrom("10.77.1.1", 24)}}, 10000, firewall), text);
    QCoreApplication::removeTranslator(&translator);
}

// The test class is declared in this .cpp, so the moc output has to be included here, after the
// class, for its slots to be known.
QTEST_MAIN(SearchDiagnosisTest)
#include "SearchDiagnosisTest.moc"
