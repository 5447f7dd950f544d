/*
 * Paints the logo in layers, tile first and the white mark over it, with every measure a fraction
 * of the side so that the proportions hold at each size.
 */
#include "AppIcon.h"

#include <QPainter>

QImage drawAppIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    const double margin = size * 0.03;
    const QRectF tile(margin, margin, size - 2 * margin, size - 2 * margin);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 48, 86));
    painter.drawRoundedRect(tile, size * 0.18, size * 0.18);

    const QPointF centre = tile.center();
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, size * 0.09, size * 0.09);

    // Waves to both sides of the sender; angles in sixteenths of a degree.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, size * 0.065, Qt::SolidLine, Qt::RoundCap));
    for (const double radius : {size * 0.2, size * 0.32}) {
        const QRectF ring(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
        // Qt counts from three o'clock counter-clockwise: this arc spans -45 to 45 degrees, the
        // next 135 to 225.
        painter.drawArc(ring, -45 * 16, 90 * 16);
        painter.drawArc(ring, 135 * 16, 90 * 16);
    }
    return image;
}
