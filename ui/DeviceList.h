#pragma once

#include "DiscoveryMetaTypes.h"

class Row;

// Turns reports into rows of the main window: one row per serial number, in
// the order in which the devices first answered. Reaches the window and the
// task through the process-wide pointers of the main window.
void handleReport(BrenkDiscoverReportV0 report);
void updateRow(Row* row, const BrenkDiscoverReportV0& report);
