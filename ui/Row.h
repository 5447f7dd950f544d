#pragma once

#include "DiscoveryMetaTypes.h"
#include "RowForm.h"

#include <QString>
#include <QWidget>

class DiscoveryTask;
class QTimer;

// One device in the main window's list: its type (green while it answers, red
// once it has been silent for a while), serial number, IP, a button to its web
// interface and one to its IP configuration dialog.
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
    // Notes on the IP and the web button whether the device's address lies in
    // none of the computer's networks, as the task last saw them.
    void refreshReach();

private slots:
    void openWebinterface();
    void showConfigDialog();

private:
    void markStale();

    RowForm form;
    DiscoveryTask* task_ = nullptr;
    BrenkDiscoverReportV0 report_;
    QString devicetype_;
    QString serialno_;
    QString mac_;
    QString ip_;
    QString reachHint;
    QTimer* aliveTimer = nullptr;
};
