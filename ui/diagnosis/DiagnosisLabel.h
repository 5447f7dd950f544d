#pragma once

#include "FirewallWatch.h"
#include "TransportStatus.h"

#include <QElapsedTimer>
#include <QLabel>

#include <string>
#include <vector>

// The line under the searching placeholder that says why nothing is found.
// Hidden while there is nothing to say; counts the silence from its creation.
// Once the silence is long enough to tell, it asks the firewall through
// `readFirewall`, again at most every 30 s.
class DiagnosisLabel : public QLabel
{
    Q_OBJECT

public:
    explicit DiagnosisLabel(FirewallWatch::Reader readFirewall, QWidget* parent = nullptr);

    // With the scan targets that have not answered for a while.
    void refresh(const TransportStatus& status, const std::vector<std::string>& silentTargets = {});

private:
    QElapsedTimer searching;
    FirewallWatch firewall;
};
