/*
 * Draws the gear and the application icon afresh and compares them pixel by pixel with the stored
 * images. The gear comes from the embedded resources, the icon from the .ico file on disk, which
 * iconEntry takes apart by hand. Both tests end in difference, whose empty result means a match
 * and whose text otherwise becomes the failure message.
 */
#include "AppIcon.h"
#include "Gear.h"

#include <QFile>
#include <QImage>
#include <QtEndian>
#include <QtTest>

#include <cstdlib>

// The committed images are the ones the generator draws, so a changed drawing
// cannot be forgotten. A channel may differ by a little: the raster engine
// blends edges with CPU-specific code.
class ArtworkTest : public QObject
{
    Q_OBJECT

private slots:
    void gearIsGenerated();
    void iconIsGenerated_data();
    void iconIsGenerated();
};

namespace {

// In steps of a channel's 0 to 255: 100 against 102 passes, 100 against 103 fails.
const int tolerance = 2;

QString difference(const QImage& committed, const QImage& drawn)
{
    // Checked first because the loops run over the first image's size and read the second at the
    // same places.
    if (committed.size() != drawn.size())
        return QStringLiteral("sizes differ");
    const auto a = committed.convertToFormat(QImage::Format_ARGB32);
    const auto b = drawn.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const auto p = a.pixel(x, y);
            const auto q = b.pixel(x, y);
            // Blue, green, red and alpha in turn. The casts to int matter: an unsigned difference
            // would wrap instead of going negative.
            for (int shift = 0; shift < 32; shift += 8) {
                if (std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)) > tolerance)
                    return QStringLiteral("pixel %1,%2: %3 != %4")
                        .arg(x)
                        .arg(y)
                        .arg(p, 8, 16, QLatin1Char('0'))
                        .arg(q, 8, 16, QLatin1Char('0'));
            }
        }
    }
    return QString();
}

// One image of an icon file: embedded PNG, or a 32-bit BGRA bitmap bottom-up.
QImage iconEntry(const QByteArray& icon, int index)
{
    // A 6-byte header comes before directory entries of 16 bytes, so entry 2 starts at byte 38.
    // Its bytes 8 to 11 hold the length of the image data, bytes 12 to 15 the offset in the file.
    const auto* entry = icon.constData() + 6 + 16 * index;
    const auto data = icon.mid(int(qFromLittleEndian<quint32>(entry + 12)),
                               int(qFromLittleEndian<quint32>(entry + 8)));
    if (data.startsWith("\x89PNG"))
        return QImage::fromData(data, "PNG");
    // The width from the bitmap header serves for both sides, since the height field of an icon's
    // bitmap also counts the mask rows.
    const int size = int(qFromLittleEndian<quint32>(data.constData() + 4));
    QImage image(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        // Pixels follow the 40-byte header, bottom row first: with size 16 the top row starts at
        // 40 + 15 * 64 = 1000.
        const auto* pixel = reinterpret_cast<const uchar*>(data.constData()) + 40 + (size - 1 - y) * size * 4;
        for (int x = 0; x < size; ++x, pixel += 4)
            image.setPixel(x, y, qRgba(pixel[2], pixel[1], pixel[0], pixel[3]));
    }
    return image;
}

} // namespace

void ArtworkTest::gearIsGenerated()
{
    const auto diff = difference(QImage(QStringLiteral(":/config.png")), drawGear(256));
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

void ArtworkTest::iconIsGenerated_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("size");
    // The index is the position in the icon's directory, so this order of sizes must match the
    // file: 16 is entry 0, 512 is entry 5.
    int index = 0;
    for (const int size : {16, 32, 64, 128, 256, 512})
        QTest::addRow("%d", size) << index++ << size;
}

void ArtworkTest::iconIsGenerated()
{
    QFETCH(int, index);
    QFETCH(int, size);

    QFile file(QStringLiteral(BRENK_RESOURCES_DIR "/brenk_discover.ico"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const auto diff = difference(iconEntry(file.readAll(), index), drawAppIcon(size));
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

QTEST_GUILESS_MAIN(ArtworkTest)
#include "ArtworkTest.moc"
