#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

#include <vector>

// A window's place is kept with its frame's corner in the pixels of the
// screens and its size in the program's own pixels. Qt places windows in
// pixels that grow with the display's scale: a corner kept at 125 % and used
// at 200 % would lie 1.6 times as far from the screen's corner, and put the
// window partly off the screen. The screen's own pixels stay where they are;
// the size grows with the scale, so the window shows as much as before.

// One screen, as QScreen tells it: its geometry and the room left beside
// task bars, in the program's pixels, and how many of its own pixels make one
// of the program's.
struct ScreenArea
{
    QRect geometry;
    QRect available;
    qreal ratio = 1;
};

std::vector<ScreenArea> screenAreas();

// The corner of a window's frame at `place`, from the program's pixels into
// those of the screen that holds the middle of its title bar.
QPoint toScreenPixels(const QRect& place, const std::vector<ScreenArea>& screens);

// Where a window kept at that corner (in the screen's pixels), of that size,
// shows whole on its screen now, moved in and made lower where it would stick
// out; `frame` is what its title bar and borders add. A null rectangle when
// the middle of its title bar lies on no screen: it could not be reached.
QRect placeOnScreens(const QPoint& corner, const QSize& size, const QMargins& frame,
                     const std::vector<ScreenArea>& screens);

// Where a window's frame of `size` goes beside the frame `window` on a screen
// whose room is `available`, all in the program's pixels: right of it, else
// left of it, else at the screen's right edge, covering as little of it as the
// screen allows; at its height, moved up where it would stick out below.
// For a window that reports on the other one's rows, which must stay in view.
QPoint besideWindow(const QRect& window, const QSize& size, const QRect& available);
