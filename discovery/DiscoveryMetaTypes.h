#pragma once

#include "BrenkDiscoverReportV0.h"
#include "BrenkDiscoverSetIpConfigV0.h"

#include <QMetaType>

// Declared as ordinary complex types: Qt constructs, copies and destroys them
// through their own members, never by plain memory copy.
Q_DECLARE_METATYPE(BrenkDiscoverReportV0)
Q_DECLARE_METATYPE(BrenkDiscoverSetIpConfigV0)
