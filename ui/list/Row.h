#pragma once

#include "DeviceRecords.h"
#include "DiscoveryMetaTypes.h"
#include "Liveness.h"
#include "ReportPath.h"
#include "RowForm.h"

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class DiscoveryTask;
class QLabel;
class QTimer;
class SetIpWatch;

// One device in the main window's list, on a white panel: its type (green
// while it answers, red once it has been silent for a while), serial number,
// IP, a button to its web interface and one to its IP configuration dialog. Its state is also told in
// words, to screen readers and in the tooltip of its type and serial number,
// which gives the device's details too. After OK in the dialog a line under
// the IP tells whether the device took the new configuration.
class Row : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(BrenkDiscoverReportV0 report READ report WRITE setReport)
    Q_PROPERTY(QString devicetype READ devicetype WRITE setDeviceType)
    Q_PROPERTY(QString serialno READ serialno WRITE setSerialno)
    Q_PROPERTY(QString mac READ mac WRITE setMac)
    Q_PROPERTY(QString ip READ ip WRITE setIp)

public:
    explicit Row(QWidget* parent = nullptr);

    void setTask(DiscoveryTask* task);

    BrenkDiscoverReportV0 report() const;
    QString devicetype() const;
    QString serialno() const;
    QString mac() const;
    QString ip() const;

    void setReport(BrenkDiscoverReportV0 report);
    void setDeviceType(QString devicetype);
    void setSerialno(QString serialno);
    void setMac(QString mac);
    void setIp(QString ip);

    void markAlive();
    // Whether the device answered within the last 2500 ms, or a little more
    // where its report may have been dropped (Liveness).
    bool answering() const;
    // "Answering" or "No answer since ..." as of now; empty before the first report.
    QString stateText() const;
    // The device as the list's copies and files give it.
    DeviceRecord record() const;
    // Through which network or target its latest report came.
    ReportPath path() const;
    // Brings the time in the state of a silent device up to now.
    void refreshState();
    // Where the row reads the time of day that it shows; the system clock
    // unless a test sets one. Whether the device answers goes by a steady
    // clock.
    void setClock(std::function<QDateTime()> clock);
    // The devices listed beside this one, for the dialog to name an address
    // that another of them has.
    void setListedDevices(std::function<std::vector<BrenkDiscoverReportV0>()> devices);
    // Notes on the IP and the web button whether the device's address lies in
    // none of the computer's networks, as the task last saw them.
    void refreshReach();

private slots:
    void openWebinterface();
    void showConfigDialog();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void markStale();
    QDateTime now() const;
    void refreshNames();
    // After OK in the dialog: the row tells whether the device took the request.
    void watchRequest(const BrenkDiscoverSetIpConfigV0& request);
    void showRequestState();

    RowForm form;
    DiscoveryTask* task_ = nullptr;
    BrenkDiscoverReportV0 report_;
    QString devicetype_;
    QString serialno_;
    QString mac_;
    QString ip_;
    QString reachHint;
    QTimer* aliveTimer = nullptr;
    Liveness liveness;
    // When the device first and last answered, in UTC, for the user to read;
    // invalid before its first report.
    QDateTime firstAnswer_;
    QDateTime lastAnswer_;
    std::function<QDateTime()> clock_;
    std::function<std::vector<BrenkDiscoverReportV0>()> listedDevices;
    SetIpWatch* watch = nullptr;
    // A fourth line, made when first needed.
    QLabel* requestLine = nullptr;
};
