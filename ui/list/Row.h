#pragma once

#include "DiscoveryMetaTypes.h"
#include "RowForm.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class DeviceModel;
class DiscoveryTask;
struct Device;
class QLabel;
class SetIpWatch;

// One device in the main window's list, on a white panel: its type (green
// while it answers, red once it has been silent for a while), serial number,
// IP, a button to its web interface and one to its IP configuration dialog. Its state is also told in
// words, to screen readers and in the tooltip of its type and serial number,
// which gives the device's details too. After OK in the dialog a line under
// the IP tells whether the device took the new configuration. What it tells
// of the device beyond its three lines, and whether the device still
// answers, it reads from the store of devices.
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
    // The store that holds this row's device, found by its serial number.
    void setModel(const DeviceModel* model);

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

    // The store found the device answering, or silent.
    void markAlive();
    void markSilent();
    // As the store last found it; false without a store.
    bool answering() const;
    // "Answering" or "No answer since ..." as of now; empty before the
    // first report or without a store.
    QString stateText() const;
    // Brings the time in the state of a silent device up to now.
    void refreshState();
    // The devices listed beside this one, for the dialog to name an address
    // that another of them has.
    void setListedDevices(std::function<std::vector<BrenkDiscoverReportV0>()> devices);
    // Notes on the IP and the web button whether the device's address lies in
    // none of the computer's networks, as the task last saw them.
    void refreshReach();

    // Shows under the IP what the open address plan wants for the device,
    // as the store has it; no line without a plan.
    void refreshPlan();

    // What the two buttons do, for the list's menus too.
    void openWebPage();
    void openConfigDialog();

    // The card that holds the widget, or null.
    static Row* containing(QWidget* widget);

    // Drawn and told as one of the cards selected.
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }

private slots:
    void openWebinterface();
    void showConfigDialog();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Its device in the store; null without one.
    const Device* device() const;
    bool throughRouter() const;
    void refreshNames();
    // After OK in the dialog: the row tells whether the device took the request.
    void watchRequest(const BrenkDiscoverSetIpConfigV0& request);
    void showRequestState();
    // A line under the three, smaller, made room for once.
    QLabel* addRemarkLine(const char* name);

    RowForm form;
    DiscoveryTask* task_ = nullptr;
    const DeviceModel* model_ = nullptr;
    BrenkDiscoverReportV0 report_;
    QString devicetype_;
    QString serialno_;
    QString mac_;
    QString ip_;
    QString reachHint;
    std::function<std::vector<BrenkDiscoverReportV0>()> listedDevices;
    SetIpWatch* watch = nullptr;
    // A fourth line, made when first needed.
    QLabel* requestLine = nullptr;
    QLabel* planLine = nullptr;
    bool selected_ = false;
};
