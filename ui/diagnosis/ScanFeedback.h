#pragma once

#include "TransportStatus.h"

class DiagnosisLabel;
class QLabel;
class QVBoxLayout;

// The diagnosis line while it exists; null before the main window is built
// and once the first device has answered.
extern DiagnosisLabel* diagnosisLabel;

// Puts the diagnosis line right under the placeholder, filled from `status`.
// It goes when the placeholder goes.
void addDiagnosisLabel(QVBoxLayout* layout, QLabel* placeholder, const TransportStatus& status);

// After each scan: the diagnosis line and every row's note on whether the
// computer can reach its device follow what the transport now reports, and
// silent rows bring the time they tell up to date.
void showScanFeedback(const TransportStatus& status);
