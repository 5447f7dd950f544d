#pragma once

#include <QImage>

// The product logo: a broadcast mark, white on a dark blue rounded square.
QImage drawAppIcon(int size);
