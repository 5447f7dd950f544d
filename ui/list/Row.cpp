#include "Row.h"

#include "DiscoveryTask.h"
#include "IpAddrDialog.h"
#include "NetworkText.h"
#include "RowLook.h"
#include "RowText.h"
#include "SetIpWatch.h"
#include "Utf8Bytes.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

Row::Row(QWidget* parent)
    : QWidget(parent)
{
    form.setupUi(this);
    connect(form.openweb, &QPushButton::clicked, this, &Row::openWebinterface);
    connect(form.changeip, &QPushButton::clicked, this, &Row::showConfigDialog);
    // Details on demand, so that a report costs no tooltip text; Enter
    // presses a button as Space does.
    for (QWidget* item : {static_cast<QWidget*>(form.devicetype), static_cast<QWidget*>(form.serialno),
                          static_cast<QWidget*>(form.openweb), static_cast<QWidget*>(form.changeip)})
        item->installEventFilter(this);

    aliveTimer = new QTimer(this);
    aliveTimer->setSingleShot(true);
    // A coarse timer may fire up to 5 % early, turning a device red that is
    // still within its time.
    aliveTimer->setTimerType(Qt::PreciseTimer);
    connect(aliveTimer, &QTimer::timeout, this, &Row::markStale);
    aliveTimer->start(Liveness::period);
}

void Row::setTask(DiscoveryTask* task)
{
    task_ = task;
}

BrenkDiscoverReportV0 Row::report() const { return report_; }
QString Row::devicetype() const { return devicetype_; }
QString Row::serialno() const { return serialno_; }
QString Row::mac() const { return mac_; }
QString Row::ip() const { return ip_; }

void Row::setReport(BrenkDiscoverReportV0 report)
{
    report_ = std::move(report);
    if (watch)
        watch->reportReceived(report_);
}

void Row::setDeviceType(QString devicetype)
{
    const auto renamed = devicetype != devicetype_;
    devicetype_ = std::move(devicetype);
    form.devicetype->setText(devicetype_);
    if (renamed)
        refreshNames();
}

void Row::setSerialno(QString serialno)
{
    const auto renamed = serialno != serialno_;
    serialno_ = std::move(serialno);
    form.serialno->setText(tr("Serial No.") + " " + serialno_);
    if (renamed)
        refreshNames();
}

void Row::setMac(QString mac)
{
    mac_ = std::move(mac);
}

void Row::setIp(QString ip)
{
    const auto renamed = ip != ip_;
    ip_ = std::move(ip);
    form.ip->setText("IP: " + ip_);
    // A button reads '&' as a shortcut marker; the device's text shows as sent.
    form.openweb->setText(QString("http://" + ip_).replace('&', "&&"));
    refreshReach();
    if (renamed)
        refreshNames();
}

void Row::markAlive()
{
    RowLook::setTextColour(form.devicetype, RowLook::answering());
    liveness.answered(Liveness::Clock::now(), task_ ? task_->socketOf(report_.serialno) : std::nullopt);
    aliveTimer->stop();
    aliveTimer->start(Liveness::period);
    lastAnswer_ = now();
    if (!firstAnswer_.isValid())
        firstAnswer_ = lastAnswer_;
    // Also when the path changed.
    refreshState();
}

bool Row::answering() const { return liveness.answering(); }

QDateTime Row::now() const
{
    return clock_ ? clock_() : QDateTime::currentDateTimeUtc();
}

QString Row::stateText() const
{
    // Only a silent device's text tells a time: the local time reads the
    // time zone, too dear for every report and every row at every scan.
    if (answering())
        return RowText::state(true, lastAnswer_, {});
    return RowText::state(false, lastAnswer_.toLocalTime(), now().toLocalTime(), liveness.reportsMayHaveBeenLost());
}

DeviceRecord Row::record() const
{
    const auto time = [](const QDateTime& when) {
        return std::chrono::system_clock::time_point(std::chrono::milliseconds(when.toMSecsSinceEpoch()));
    };
    return {report_, answering(), time(lastAnswer_), time(firstAnswer_), path().text()};
}

ReportPath Row::path() const
{
    return task_ ? task_->pathOf(report_.serialno) : ReportPath{};
}

void Row::refreshState()
{
    auto text = stateText();
    if (const auto router = RowText::throughRouter(path()); !router.isEmpty())
        text += ", " + router;
    if (text == accessibleDescription())
        return;
    setAccessibleDescription(text);
    form.devicetype->setAccessibleDescription(text);
}

void Row::setClock(std::function<QDateTime()> clock)
{
    clock_ = std::move(clock);
}

void Row::setListedDevices(std::function<std::vector<BrenkDiscoverReportV0>()> devices)
{
    listedDevices = std::move(devices);
}

// Only on a change: every report sets the same texts again.
void Row::refreshNames()
{
    setAccessibleName(RowText::device(devicetype_, serialno_));
    form.changeip->setAccessibleName(RowText::configureButton(devicetype_, serialno_));
    form.openweb->setAccessibleName(RowText::webButton(devicetype_, serialno_, ip_));
}

bool Row::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip && lastAnswer_.isValid() &&
        (watched == form.devicetype || watched == form.serialno)) {
        auto* label = static_cast<QWidget*>(watched);
        auto details = RowText::details(report_, stateText(), firstAnswer_.toLocalTime(), lastAnswer_.toLocalTime());
        const auto latestPath = path();
        if (const auto through = RowText::path(latestPath); !through.isEmpty())
            details += '\n' + through;
        const auto throughAddress =
            latestPath.kind == ReportPath::Kind::LocalNetwork ? latestPath.network.address : 0;
        if (const auto* unchecked = task_ && !answering()
                                        ? task_->status().uncheckedNetworkOf(toUtf8Bytes(ip_), throughAddress)
                                        : nullptr)
            details += '\n' + RowText::uncheckedNetwork(*unchecked);
        // Rich text that shows the device's strings as they are.
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                           Qt::convertFromPlainText(details, Qt::WhiteSpaceNormal), label, label->rect());
        return true;
    }
    if (watched == form.openweb && (event->type() == QEvent::Enter || event->type() == QEvent::Leave))
        RowLook::setTextColour(form.openweb,
                               event->type() == QEvent::Enter ? RowLook::linkUnderMouse() : RowLook::link());
    if (event->type() == QEvent::KeyPress && (watched == form.openweb || watched == form.changeip)) {
        const auto key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            static_cast<QPushButton*>(watched)->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The white panel under the lines and buttons: where their layout lies, at
// its own height and centred, as the layout places them.
void Row::paintEvent(QPaintEvent*)
{
    auto panel = form.horizontalLayout_2->geometry();
    const auto height = std::min(panel.height(), form.horizontalLayout_2->sizeHint().height());
    panel = QRect(panel.x(), panel.y() + (panel.height() - height) / 2, panel.width(), height);
    QPainter(this).fillRect(panel, Qt::white);
}

void Row::refreshReach()
{
    QString hint;
    // A device behind a router lies outside by design, and is reached.
    if (task_ && task_->status().outsideEveryNetwork(toUtf8Bytes(ip_)) && !path().throughRouter())
        hint = tr("This address lies outside the networks of this computer (%1), so its web interface cannot be "
                  "opened from here. Use the gear button to give the device an address in one of them.")
                   .arg(networkList(task_->status().networks()));
    if (hint == reachHint)
        return;
    reachHint = hint;
    form.ip->setToolTip(hint);
    form.openweb->setToolTip(hint);
    if (hint.isEmpty())
        RowLook::clearTextColour(form.ip);
    else
        RowLook::setTextColour(form.ip, RowLook::outside());
}

void Row::markStale()
{
    // The timer fires when the time granted is up, though the clock may read
    // a hair earlier. Datagrams dropped since the device's last report may
    // have held its next one: it keeps its colour a little longer.
    const auto now = std::max(Liveness::Clock::now(), liveness.answeringUntil());
    if (liveness.check(now, task_ ? task_->losses() : Liveness::Losses{})) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(liveness.answeringUntil() - now);
        aliveTimer->start(std::max(left, std::chrono::milliseconds(1)));
        return;
    }
    RowLook::setTextColour(form.devicetype, RowLook::silent());
    refreshState();
}

void Row::openWebinterface()
{
    QDesktopServices::openUrl(QUrl("http://" + ip_, QUrl::TolerantMode));
}

void Row::showConfigDialog()
{
    auto report = report_;
    auto* dialog = new IpAddrDialog(task_, report);
    if (listedDevices)
        dialog->setListedDevices(listedDevices);
    // The dialog may outlive the row when the window closes first.
    dialog->setSentListener([row = QPointer<Row>(this)](const BrenkDiscoverSetIpConfigV0& request) {
        if (row)
            row->watchRequest(request);
    });
    dialog->setModal(true);
    dialog->show();
}

void Row::watchRequest(const BrenkDiscoverSetIpConfigV0& request)
{
    delete watch;
    watch = new SetIpWatch(task_, request, report_, this);
    connect(watch, &SetIpWatch::settled, this, &Row::showRequestState);
    showRequestState();
}

void Row::showRequestState()
{
    if (!requestLine) {
        // Room for a fourth line: the lines close up and take the margins
        // above and below them; the buttons keep their size and place.
        if (form.changeip->height() > 0)
            form.changeip->setMaximumHeight(form.changeip->height());
        auto margins = form.horizontalLayout_2->contentsMargins();
        margins.setTop(0);
        margins.setBottom(0);
        form.horizontalLayout_2->setContentsMargins(margins);
        form.verticalLayout->setSpacing(2);
        requestLine = new QLabel(this);
        requestLine->setObjectName("requestState");
        // Smaller than the three lines above: a remark on them.
        requestLine->setFont(RowLook::font(9));
        form.verticalLayout->addWidget(requestLine);
    }
    const auto within = static_cast<int>(SetIpWatch::confirmWithin.count());
    QString text;
    QColor colour;
    switch (watch->outcome()) {
    case SetIpConfirmation::Outcome::Waiting:
        text = tr("Waiting for confirmation ...");
        colour = QColor(112, 112, 112);
        break;
    case SetIpConfirmation::Outcome::Confirmed:
        text = watch->confirmedLate() ? tr("Confirmed after %1 s").arg(watch->confirmedAfterSeconds())
                                      : tr("New configuration confirmed");
        colour = RowLook::answering();
        break;
    case SetIpConfirmation::Outcome::AlreadyHadIt:
        text = tr("Already had this configuration");
        colour = RowLook::answering();
        break;
    // The first request has left when the watch starts, so it never ends unsent.
    case SetIpConfirmation::Outcome::NotSent:
    case SetIpConfirmation::Outcome::NotConfirmed:
        text = tr("Not confirmed within %1 s").arg(within);
        // Beyond a router only the unicast copy of the request arrives.
        if (path().throughRouter()) {
            text += ". " + tr("Through a router, a device that takes requests only by broadcast cannot be "
                              "configured.");
            requestLine->setWordWrap(true);
        }
        colour = RowLook::silent();
        break;
    }
    RowLook::setTextColour(requestLine, colour);
    requestLine->setText(text);
    requestLine->show();
}
