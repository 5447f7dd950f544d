/*
 * Combines the remark on the transport with the one on silent targets into one line, and shows the
 * label only while that line has text.
 */
#include "DiagnosisLabel.h"

#include "SearchDiagnosis.h"

#include <QStringList>

#include <utility>

DiagnosisLabel::DiagnosisLabel(FirewallWatch::Reader readFirewall, QWidget* parent)
    : QLabel(parent)
    , firewall(std::move(readFirewall))
{
    setObjectName("diagnosis");
    // The placeholder's font, muted, so that it reads as a remark on it.
    setStyleSheet("QWidget{font: 11pt \"MS Shell Dlg 2\";color: rgb(112, 112, 112);}");
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setContentsMargins(16, 0, 16, 16);
    hide();
    searching.start();
}

void DiagnosisLabel::refresh(const TransportStatus& status, const std::vector<std::string>& silentTargets)
{
    // Read once, so that the firewall query and the wording agree on whether the limit has passed.
    const auto silentMs = searching.elapsed();
    const auto firewallVerdict =
        silentMs >= SearchDiagnosis::silenceMs ? firewall.verdict(silentMs) : FirewallVerdict{};
    QStringList parts{SearchDiagnosis::describe(status, silentMs, firewallVerdict),
                      SearchDiagnosis::describeSilentTargets(silentTargets)};
    // An empty part would leave a stray space, and the label would show with nothing to read.
    parts.removeAll(QString());
    const auto text = parts.join(' ');
    // Uses isHidden() because isVisible() is also false while the window itself is not shown.
    if (text == this->text() && isHidden() == text.isEmpty())
        return;
    setText(text);
    setVisible(!text.isEmpty());
}
