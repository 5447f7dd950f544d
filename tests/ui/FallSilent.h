#pragma once

#include "Row.h"

#include <QTimer>
#include <QtTest>

// The row's 2500 ms are up now, not 2500 ms from now.
inline void fallSilent(Row& row)
{
    row.findChild<QTimer*>()->start(0);
    QTRY_VERIFY(!row.answering());
}
