#pragma once

#include <QString>

// Compares texts as people read serial numbers: runs of digits by their
// value, so that "A2" comes before "A10", the rest ignoring case. Texts
// that differ only in leading zeros or case still get an order, so that
// only equal texts compare equal. Negative, zero or positive.
int naturalCompare(const QString& left, const QString& right);
