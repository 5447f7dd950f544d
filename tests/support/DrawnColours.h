#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <cstdlib>

// The colour a widget draws its text in.
inline QColor textColour(const QWidget* widget)
{
    return widget->palette().color(widget->foregroundRole());
}

// The darkest pixel of `rect` in `image`: where text is drawn on a light
// background, the text's own colour; antialiased edges are lighter blends.
inline QColor darkestIn(const QImage& image, const QRect& rect)
{
    QColor darkest(Qt::white);
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.lightness() < darkest.lightness())
                darkest = pixel;
        }
    }
    return darkest;
}

// Whether two colours differ by at most `slack` in each channel.
inline bool near(const QColor& a, const QColor& b, int slack = 32)
{
    return std::abs(a.red() - b.red()) <= slack && std::abs(a.green() - b.green()) <= slack &&
           std::abs(a.blue() - b.blue()) <= slack;
}
