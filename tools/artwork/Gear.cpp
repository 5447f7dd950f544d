/*
 * Builds the wheel as one closed outline of short straight lines, tooth after tooth, then cuts the
 * hole out and fills the rest. All radii are fractions of the image side, and angles are in
 * radians.
 */
#include "Gear.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

const QColor gearBlue(0, 48, 86);
const int teeth = 10;
const int arcSteps = 12;

QPointF polar(QPointF centre, double radius, double angle)
{
    return centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
}

void arcTo(QPainterPath& path, QPointF centre, double radius, double from, double to)
{
    // Starts at step 1 because the path already stands at the angle `from`.
    for (int step = 1; step <= arcSteps; ++step)
        path.lineTo(polar(centre, radius, from + (to - from) * step / arcSteps));
}

} // namespace

QImage drawGear(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);

    const QPointF centre(size / 2.0, size / 2.0);
    const double tipRadius = size * 0.47;
    const double rootRadius = size * 0.36;
    const double holeRadius = size * 0.15;
    const double pitch = 2 * M_PI / teeth;
    // A tooth is narrower at its tip than at its root, so the flanks slope.
    const double rootHalf = pitch * 0.27;
    // With 10 teeth the pitch is 36 degrees: a tooth spans 19.44 at its root and 12.24 at its tip.
    const double tipHalf = pitch * 0.17;

    QPainterPath outline;
    outline.moveTo(polar(centre, rootRadius, -rootHalf));
    for (int tooth = 0; tooth < teeth; ++tooth) {
        const double middle = tooth * pitch;
        outline.lineTo(polar(centre, tipRadius, middle - tipHalf));
        arcTo(outline, centre, tipRadius, middle - tipHalf, middle + tipHalf);
        outline.lineTo(polar(centre, rootRadius, middle + rootHalf));
        // Ends where the next tooth's root begins; after the last tooth that is the starting
        // point.
        arcTo(outline, centre, rootRadius, middle + rootHalf, middle + pitch - rootHalf);
    }
    outline.closeSubpath();

    QPainterPath hole;
    hole.addEllipse(centre, holeRadius, holeRadius);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(outline.subtracted(hole), gearBlue);
    return image;
}
