#pragma once

#include <QByteArray>
#include <QImage>
#include <QVector>

// A Windows icon file with one entry per image, in the given order: 32-bit
// bitmaps with alpha below 256 pixels, embedded PNG from 256 pixels on.
QByteArray icoFile(const QVector<QImage>& images);
