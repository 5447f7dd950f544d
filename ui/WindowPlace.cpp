#include "WindowPlace.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

// Qt keeps a screen's corner the same in both kinds of pixels and scales
// from there.
QPoint scaled(const QPoint& point, const QPoint& origin, qreal factor)
{
    const auto offset = point - origin;
    return origin + QPoint(int(std::lround(offset.x() * factor)), int(std::lround(offset.y() * factor)));
}

QRect inScreenPixels(const ScreenArea& screen)
{
    const auto size = screen.geometry.size() * screen.ratio;
    return QRect(screen.geometry.topLeft(), size);
}

} // namespace

std::vector<ScreenArea> screenAreas()
{
    std::vector<ScreenArea> areas;
    for (const auto* screen : QGuiApplication::screens())
        areas.push_back({screen->geometry(), screen->availableGeometry(), screen->devicePixelRatio()});
    return areas;
}

QPoint toScreenPixels(const QRect& place, const std::vector<ScreenArea>& screens)
{
    const QPoint grip(place.center().x(), place.top());
    for (const auto& screen : screens) {
        if (screen.geometry.contains(grip))
            return scaled(place.topLeft(), screen.geometry.topLeft(), screen.ratio);
    }
    return place.topLeft();
}

QRect placeOnScreens(const QPoint& corner, const QSize& size, const QMargins& frame,
                     const std::vector<ScreenArea>& screens)
{
    for (const auto& screen : screens) {
        // The middle of the title bar, where the window is taken to be moved.
        const auto grip = corner + QPoint(int(std::lround(size.width() * screen.ratio / 2)), 0);
        if (!inScreenPixels(screen).contains(grip))
            continue;
        const auto room = screen.available;
        QRect place(scaled(corner, screen.geometry.topLeft(), 1 / screen.ratio), size);
        place.setHeight(std::max(1, std::min(place.height(), room.height() - frame.top() - frame.bottom())));
        const auto outer = place.size().grownBy(frame);
        place.moveLeft(std::max(room.left(), std::min(place.left(), room.right() + 1 - outer.width())));
        place.moveTop(std::max(room.top(), std::min(place.top(), room.bottom() + 1 - outer.height())));
        return place;
    }
    return {};
}

QPoint besideWindow(const QRect& window, const QSize& size, const QRect& available)
{
    const auto right = window.right() + 1;
    const auto left = window.left() - size.width();
    auto x = available.right() + 1 - size.width();
    if (right + size.width() <= available.right() + 1)
        x = right;
    else if (left >= available.left())
        x = left;
    const auto y = std::min(window.top(), available.bottom() + 1 - size.height());
    return {std::max(available.left(), x), std::max(available.top(), y)};
}
