#include "Row.h"

#include "DeviceModel.h"
#include "DiscoveryTask.h"
#include "IpAddrDialog.h"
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
#include <QToolTip>
#include <QUrl>
#include <QVBoxLayout>

Row::Row(QWidget* parent)
    : QWidget(parent)
{
    form.setupUi(this);
    // In Tab order the card moves as a whole: Qt keeps a widget whose focus
    // proxy is its own child in one piece with its children in the focus
    // chain, so that the list puts a card in its place in one step, and in
    // constant time, whatever the order before. Tab itself passes over the
    // card to its web button.
    setFocusPolicy(Qt::TabFocus);
    setFocusProxy(form.openweb);
    connect(form.openweb, &QPushButton::clicked, this, &Row::openWebinterface);
    connect(form.changeip, &QPushButton::clicked, this, &Row::showConfigDialog);
    // Details on demand, so that a report costs no tooltip text; Enter
    // presses a button as Space does.
    for (QWidget* item : {static_cast<QWidget*>(form.devicetype), static_cast<QWidget*>(form.serialno),
                          static_cast<QWidget*>(form.openweb), static_cast<QWidget*>(form.changeip)})
        item->installEventFilter(this);
}

void Row::setTask(DiscoveryTask* task)
{
    task_ = task;
}

void Row::setModel(const DeviceModel* model)
{
    model_ = model;
}

const Device* Row::device() const
{
    if (!model_)
        return nullptr;
    const auto row = model_->rowOf(QByteArray(report_.serialno.data(), static_cast<int>(report_.serialno.size())));
    return row < 0 ? nullptr : &model_->device(row);
}

bool Row::throughRouter() const
{
    const auto* known = device();
    return known && known->path.throughRouter();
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
    // Also when the path changed.
    refreshState();
}

void Row::markSilent()
{
    RowLook::setTextColour(form.devicetype, RowLook::silent());
    refreshState();
}

bool Row::answering() const
{
    const auto* known = device();
    return known && known->answering();
}

QString Row::stateText() const
{
    const auto* known = device();
    return known ? model_->stateText(model_->rowOf(known->key)) : QString();
}

void Row::refreshState()
{
    const auto* known = device();
    if (!known)
        return;
    auto text = model_->stateText(model_->rowOf(known->key));
    if (const auto router = RowText::throughRouter(known->path); !router.isEmpty())
        text += ", " + router;
    if (selected_)
        text += ", " + tr("selected");
    if (text == accessibleDescription())
        return;
    setAccessibleDescription(text);
    form.devicetype->setAccessibleDescription(text);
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
    const auto* known = event->type() == QEvent::ToolTip ? device() : nullptr;
    if (known && (watched == form.devicetype || watched == form.serialno)) {
        auto* label = static_cast<QWidget*>(watched);
        auto details = RowText::details(known->report, model_->stateText(model_->rowOf(known->key)),
                                        known->firstAnswer.toLocalTime(), known->lastAnswer.toLocalTime());
        if (const auto through = RowText::path(known->path); !through.isEmpty())
            details += '\n' + through;
        const auto throughAddress =
            known->path.kind == ReportPath::Kind::LocalNetwork ? known->path.network.address : 0;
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
    // Lines that took the layout's margins reach its edges: the panel keeps
    // a little room round them, and a selected card's frame stays clear of
    // their letters.
    if (requestLine || planLine)
        panel.adjust(0, -2, 0, 2);
    QPainter painter(this);
    if (!selected_) {
        painter.fillRect(panel, Qt::white);
        return;
    }
    // The light blue and frame of a selected item in a file manager.
    painter.fillRect(panel, QColor(204, 232, 255));
    painter.setPen(QColor(0, 120, 215));
    painter.drawRect(panel.adjusted(0, 0, -1, -1));
}

Row* Row::containing(QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (auto* row = qobject_cast<Row*>(widget))
            return row;
    }
    return nullptr;
}

void Row::setSelected(bool selected)
{
    if (selected == selected_)
        return;
    selected_ = selected;
    refreshState();
    update();
}

void Row::refreshReach()
{
    const auto* known = device();
    const auto hint = known ? model_->outsideText(model_->rowOf(known->key)) : QString();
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

void Row::openWebinterface()
{
    openWebPage();
}

void Row::showConfigDialog()
{
    openConfigDialog();
}

void Row::openWebPage()
{
    QDesktopServices::openUrl(QUrl("http://" + ip_, QUrl::TolerantMode));
}

void Row::openConfigDialog()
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

QLabel* Row::addRemarkLine(const char* name)
{
    if (!requestLine && !planLine) {
        // Room for more lines: the lines close up and take the margins
        // above and below them; the buttons keep their size and place.
        if (form.changeip->height() > 0)
            form.changeip->setMaximumHeight(form.changeip->height());
        auto margins = form.horizontalLayout_2->contentsMargins();
        margins.setTop(0);
        margins.setBottom(0);
        form.horizontalLayout_2->setContentsMargins(margins);
        form.verticalLayout->setSpacing(2);
    }
    auto* line = new QLabel(this);
    line->setObjectName(name);
    // Smaller than the three lines above: a remark on them.
    line->setFont(RowLook::font(9));
    form.verticalLayout->addWidget(line);
    return line;
}

void Row::refreshPlan()
{
    const auto* known = device();
    const auto text = known ? known->plan : QString();
    if (!planLine) {
        if (text.isEmpty())
            return;
        planLine = addRemarkLine("planState");
    }
    if (planLine->text() == text && planLine->isVisible() != text.isEmpty())
        return;
    planLine->setText(text);
    // An address and a netmask are wider than the card's column of texts
    // would be: the column takes the room from the web button beside it.
    planLine->setMinimumWidth(planLine->fontMetrics().horizontalAdvance(text));
    planLine->setAccessibleName(text);
    planLine->setVisible(!text.isEmpty());
}

void Row::showRequestState()
{
    if (!requestLine)
        requestLine = addRemarkLine("requestState");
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
        if (throughRouter()) {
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
