#pragma once

#include <QImage>

// The gear of the row's configuration button: opaque dark blue on transparent,
// a toothed wheel with a round hole.
QImage drawGear(int size);
