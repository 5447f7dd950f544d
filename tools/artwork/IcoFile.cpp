/*
 * Encodes each image on its own first, since the directory at the front of the file must state the
 * length and offset of every entry. The header, the directory and the entries then follow in the
 * same image order, all numbers little-endian.
 */
#include "IcoFile.h"

#include <QBuffer>
#include <QDataStream>

namespace {

const int pngFromSize = 256;
const int directoryEntrySize = 16;
const int headerSize = 6;

// Pixels bottom-up as BGRA, then the 1-bit mask (set where transparent) that
// systems without alpha support use.
QByteArray bitmapEntry(const QImage& source)
{
    const auto image = source.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width();
    const int height = image.height();
    // Mask rows are padded to whole 32-bit words: 16 pixels take 4 bytes, 48 take 8.
    const int maskStride = (width + 31) / 32 * 4;

    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // The height is doubled because it counts the colour rows and the mask rows together. For
    // 32x32 the data size is 4096 + 128 = 4224 bytes.
    out << quint32(40) << qint32(width) << qint32(2 * height) << quint16(1) << quint16(32)
        << quint32(0) << quint32(width * height * 4 + maskStride * height)
        << qint32(0) << qint32(0) << quint32(0) << quint32(0);
    for (int y = height - 1; y >= 0; --y) {
        const auto line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            out << quint8(qBlue(line[x])) << quint8(qGreen(line[x])) << quint8(qRed(line[x]))
                << quint8(qAlpha(line[x]));
    }
    for (int y = height - 1; y >= 0; --y) {
        QByteArray maskLine(maskStride, '\0');
        const auto line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1. Partly
            // transparent pixels stay unset.
            if (qAlpha(line[x]) == 0)
                maskLine[x / 8] = char(maskLine[x / 8] | (0x80 >> (x % 8)));
        }
        out.writeRawData(maskLine.constData(), maskLine.size());
    }
    return data;
}

QByteArray pngEntry(const QImage& image)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG");
    return data;
}

} // namespace

QByteArray icoFile(const QVector<QImage>& images)
{
    QVector<QByteArray> entries;
    for (const auto& image : images)
        entries.append(image.width() >= pngFromSize ? pngEntry(image) : bitmapEntry(image));

    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(images.size());
    // Data starts right behind the directory: with six images at 6 + 6 * 16 = 102.
    quint32 offset = headerSize + directoryEntrySize * images.size();
    for (int i = 0; i < images.size(); ++i) {
        // The directory's size bytes hold 0 for 256 pixels and more.
        const auto side = quint8(images[i].width() >= 256 ? 0 : images[i].width());
        // The width is written for both sides, so images are expected to be square.
        out << side << side << quint8(0) << quint8(0) << quint16(1) << quint16(32)
            << quint32(entries[i].size()) << offset;
        offset += entries[i].size();
    }
    for (const auto& entry : entries)
        out.writeRawData(entry.constData(), entry.size());
    return file;
}
