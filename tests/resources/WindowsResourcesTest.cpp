#include "BrenkVersion.h"

#include <QFile>
#include <QImage>
#include <QMap>
#include <QSet>
#include <QXmlStreamReader>
#include <QtEndian>
#include <QtTest>

// The application icon file and the compiled resource script (.res, written
// by the WindowsResourceScript test), read as Windows would read them.
class WindowsResourcesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void iconImages_data();
    void iconImages();
    void iconGroup();
    void versionBlock();
    void manifest();

private:
    // Type and name are both kept as text: a numeric id is stored in decimal, so type 3 is "3".
    struct Resource
    {
        QString type;
        QString name;
        quint16 language;
        QByteArray data;
    };
    QByteArray icon;
    QVector<Resource> resources;
    // The pointer leads into `resources` and stays valid only while that vector is not changed.
    const Resource* find(const QString& type, const QString& name) const;
};

namespace {

// Reads past the end give 0, so a damaged file ends the walks below.
quint16 u16(const QByteArray& data, int at)
{
    return at >= 0 && at + 2 <= data.size() ? qFromLittleEndian<quint16>(data.constData() + at) : 0;
}

quint32 u32(const QByteArray& data, int at)
{
    return at >= 0 && at + 4 <= data.size() ? qFromLittleEndian<quint32>(data.constData() + at) : 0;
}

int align4(int at)
{
    // Rounds up to the next multiple of 4: 5 gives 8, and 8 stays 8.
    return (at + 3) & ~3;
}

QString readText(const QByteArray& data, int& at)
{
    QString text;
    for (; u16(data, at) != 0; at += 2)
        text += QChar(u16(data, at));
    // Steps over the terminator, so the caller's cursor stands on whatever follows the string.
    at += 2;
    return text;
}

// A .res name or type: 0xFFFF and a number, or a zero-ended UTF-16 string.
QString readId(const QByteArray& data, int& at)
{
    if (u16(data, at) != 0xFFFF)
        return readText(data, at);
    const auto number = u16(data, at + 2);
    at += 4;
    return QString::number(number);
}

// One node of the version block tree and its children, flattened into
// "path" -> value; string values as text, binary ones as hex.
void readVersionNode(const QByteArray& data, int at, const QString& parent,
                     QMap<QString, QString>& values)
{
    // The length covers the node's header, key, value and children, so `end` bounds the child walk
    // below.
    const int end = at + u16(data, at);
    const int valueLength = u16(data, at + 2);
    const bool isText = u16(data, at + 4) == 1;
    int cursor = at + 6;
    const auto path = parent + QLatin1Char('/') + readText(data, cursor);
    // Padding counts from the start of the data, not of the node; this agrees because each child
    // is itself entered at a multiple of 4.
    cursor = align4(cursor);
    if (isText) {
        QString text;
        // A text value's length counts UTF-16 units, so 8 means 16 bytes; a binary value's length
        // counts bytes. The text may end at a zero before its stated length, but the cursor still
        // moves by the full length.
        for (int i = 0; i < valueLength && u16(data, cursor + 2 * i) != 0; ++i)
            text += QChar(u16(data, cursor + 2 * i));
        values[path] = text;
        cursor += 2 * valueLength;
    } else {
        values[path] = QString::fromLatin1(data.mid(cursor, valueLength).toHex());
        cursor += valueLength;
    }
    // A child's length leaves out the padding after it: a child at 40 with length 30 ends at 70,
    // and the next starts at 72. A length of 0 ends the walk, which could otherwise stay on the
    // same spot.
    for (cursor = align4(cursor); cursor < end && u16(data, cursor) > 0;
         cursor = align4(cursor + u16(data, cursor)))
        readVersionNode(data, cursor, path, values);
}

const int rtIcon = 3;
const int rtGroupIcon = 14;
const int rtVersion = 16;
const int rtManifest = 24;

} // namespace

void WindowsResourcesTest::initTestCase()
{
    QFile iconFile(QStringLiteral(BRENK_RESOURCES_DIR "/brenk_discover.ico"));
    QVERIFY(iconFile.open(QIODevice::ReadOnly));
    icon = iconFile.readAll();
    QVERIFY(icon.size() > 6);
    QCOMPARE(u16(icon, 0), quint16(0));
    QCOMPARE(u16(icon, 2), quint16(1));
    QCOMPARE(u16(icon, 4), quint16(6));

    QFile res(QStringLiteral(BRENK_WINDOWS_RES));
    QVERIFY2(res.open(QIODevice::ReadOnly), "compile the resource script first");
    const auto data = res.readAll();
    // A record starts with its data size and header size, and the next record starts at a multiple
    // of 4 after the data.
    for (int at = 0; at + 8 <= data.size();) {
        const int dataSize = int(u32(data, at));
        const int headerSize = int(u32(data, at + 4));
        // Guarantees that the walk moves forward even when a record has no data.
        QVERIFY(headerSize >= 8);
        int cursor = at + 8;
        Resource resource;
        resource.type = readId(data, cursor);
        resource.name = readId(data, cursor);
        cursor = align4(cursor);
        // Four bytes of data version and two of memory flags come before the language.
        resource.language = u16(data, cursor + 6);
        resource.data = data.mid(at + headerSize, dataSize);
        // mid() silently shortens data that runs past the end, so a cut-off record is caught here.
        QVERIFY(at + headerSize + dataSize <= data.size());
        // A 32-bit .res file opens with an empty marker record, which is no resource.
        if (dataSize > 0)
            resources.append(resource);
        at = align4(at + headerSize + dataSize);
    }
}

const WindowsResourcesTest::Resource* WindowsResourcesTest::find(const QString& type,
                                                                 const QString& name) const
{
    for (const auto& resource : resources) {
        if (resource.type == type && resource.name == name)
            return &resource;
    }
    return nullptr;
}

void WindowsResourcesTest::iconImages_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("png");

    // The index is the image's place in the icon directory, so the order of sizes in the file is
    // tested too.
    QTest::newRow("16") << 0 << 16 << false;
    QTest::newRow("32") << 1 << 32 << false;
    QTest::newRow("64") << 2 << 64 << false;
    QTest::newRow("128") << 3 << 128 << false;
    QTest::newRow("256") << 4 << 256 << true;
    QTest::newRow("512") << 5 << 512 << true;
}

void WindowsResourcesTest::iconImages()
{
    QFETCH(int, index);
    QFETCH(int, size);
    QFETCH(bool, png);

    // The directory has a 6-byte header and 16-byte entries: index 4 starts at 6 + 64 = 70.
    const int entry = 6 + 16 * index;
    // Width and height have one byte each, so sides of 256 and more are written as 0.
    QCOMPARE(int(quint8(icon.at(entry))), size >= 256 ? 0 : size);
    QCOMPARE(int(quint8(icon.at(entry + 1))), size >= 256 ? 0 : size);
    QCOMPARE(u16(icon, entry + 4), quint16(1));
    QCOMPARE(u16(icon, entry + 6), quint16(32));
    const int length = int(u32(icon, entry + 8));
    const int offset = int(u32(icon, entry + 12));
    QVERIFY(offset + length <= icon.size());
    const auto image = icon.mid(offset, length);

    if (png) {
        QVERIFY(image.startsWith("\x89PNG\r\n\x1a\n"));
        // Byte 25 is the PNG colour type, after the 8-byte signature, 8 bytes of chunk header, 8
        // of width and height and 1 of bit depth; 6 means RGB with alpha.
        QCOMPARE(image.at(25), char(6));
        const auto decoded = QImage::fromData(image, "PNG").convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(decoded.size(), QSize(size, size));
        QCOMPARE(qAlpha(decoded.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(decoded.pixel(size / 2, size / 4)), 255);
        return;
    }
    // BITMAPINFOHEADER: height counts the colour and mask halves; 32-bit BGRA
    // pixels bottom-up, then a 1-bit mask with rows padded to 32 bits.
    const int maskStride = (size + 31) / 32 * 4;
    QCOMPARE(u32(image, 0), quint32(40));
    QCOMPARE(int(u32(image, 4)), size);
    QCOMPARE(int(u32(image, 8)), 2 * size);
    QCOMPARE(u16(image, 12), quint16(1));
    QCOMPARE(u16(image, 14), quint16(32));
    QCOMPARE(u32(image, 16), quint32(0));
    // For size 16 a mask row takes 4 bytes, so the length is 40 + 1024 + 64 = 1128.
    QCOMPARE(length, 40 + size * size * 4 + maskStride * size);
    // Rows are stored bottom-up, so for size 16 the top left pixel is in stored row 15, with its
    // alpha at 40 + 240 * 4 + 3 = 1003.
    auto alphaAt = [&](int x, int y) { return quint8(image.at(40 + ((size - 1 - y) * size + x) * 4 + 3)); };
    auto maskAt = [&](int x, int y) {
        const auto byte = quint8(image.at(40 + size * size * 4 + (size - 1 - y) * maskStride + x / 8));
        // The leftmost of eight pixels is the highest bit; a set bit means transparent, so mask
        // and alpha must tell the same story.
        return (byte >> (7 - x % 8)) & 1;
    };
    QCOMPARE(alphaAt(0, 0), quint8(0));
    QCOMPARE(maskAt(0, 0), 1);
    QCOMPARE(alphaAt(size / 2, size / 4), quint8(255));
    QCOMPARE(maskAt(size / 2, size / 4), 0);
}

// Qt's Windows layer loads the icon by this name.
void WindowsResourcesTest::iconGroup()
{
    const auto* group = find(QString::number(rtGroupIcon), QStringLiteral("IDI_ICON1"));
    QVERIFY(group);
    QCOMPARE(group->language, quint16(0x0409));
    const auto& data = group->data;
    QCOMPARE(u16(data, 2), quint16(1));
    QCOMPARE(u16(data, 4), quint16(6));
    const QVector<int> sides{16, 32, 64, 128, 0, 0};
    for (int i = 0; i < sides.size(); ++i) {
        // Group entries are 14 bytes, not 16: a 2-byte icon id replaces the 4-byte file offset.
        // That id names the icon resource looked up below.
        const int entry = 6 + 14 * i;
        QCOMPARE(int(quint8(data.at(entry))), sides[i]);
        QCOMPARE(u16(data, entry + 6), quint16(32));
        const auto* image = find(QString::number(rtIcon), QString::number(u16(data, entry + 12)));
        QVERIFY(image);
        QCOMPARE(quint32(image->data.size()), u32(data, entry + 8));
    }
}

void WindowsResourcesTest::versionBlock()
{
    const auto* version = find(QString::number(rtVersion), QStringLiteral("1"));
    QVERIFY(version);
    QMap<QString, QString> values;
    readVersionNode(version->data, 0, QString(), values);

    // VS_FIXEDFILEINFO: signature, structure version, file and product
    // versions, flags mask, flags, OS, type, subtype, date.
    const auto fixed = QByteArray::fromHex(values.value(QStringLiteral("/VS_VERSION_INFO")).toLatin1());
    QCOMPARE(fixed.size(), 52);
    QCOMPARE(u32(fixed, 0), quint32(0xFEEF04BD));
    // File and product version, each as most and least significant halves:
    // major.minor, patch.0 of the project's version.
    const quint32 high = quint32(BRENK_VERSION_MAJOR) << 16 | BRENK_VERSION_MINOR;
    const quint32 low = quint32(BRENK_VERSION_PATCH) << 16;
    for (int at = 8; at < 24; at += 8) {
        QCOMPARE(u32(fixed, at), high);
        QCOMPARE(u32(fixed, at + 4), low);
    }
    QCOMPARE(u32(fixed, 28), quint32(0));
    QCOMPARE(u32(fixed, 32), quint32(0x4));
    QCOMPARE(u32(fixed, 36), quint32(0x1));

    const QString table = QStringLiteral("/VS_VERSION_INFO/StringFileInfo/040904B0/");
    const QMap<QString, QString> strings{
        {QStringLiteral("CompanyName"), QStringLiteral("Brenk")},
        {QStringLiteral("FileDescription"), QStringLiteral("Brenk Discover: finds Brenk network devices")},
        {QStringLiteral("FileVersion"), QStringLiteral(BRENK_VERSION ".0")},
        {QStringLiteral("LegalCopyright"), QString()},
        {QStringLiteral("OriginalFilename"), QStringLiteral("brenk_discover.exe")},
        {QStringLiteral("ProductName"), QStringLiteral("Brenk Discover")},
        {QStringLiteral("ProductVersion"), QStringLiteral(BRENK_VERSION ".0")},
    };
    for (auto it = strings.cbegin(); it != strings.cend(); ++it) {
        QVERIFY2(values.contains(table + it.key()), qPrintable(it.key()));
        QCOMPARE(values.value(table + it.key()), it.value());
    }
    int inTable = 0;
    for (const auto& key : values.keys())
        inTable += key.startsWith(table) ? 1 : 0;
    QCOMPARE(inTable, strings.size());
    // 0x0409 and 1200, each 16 bits little-endian.
    QCOMPARE(values.value(QStringLiteral("/VS_VERSION_INFO/VarFileInfo/Translation")),
             QStringLiteral("0904b004"));
}

void WindowsResourcesTest::manifest()
{
    const auto* manifest = find(QString::number(rtManifest), QStringLiteral("1"));
    QVERIFY(manifest);

    QString level;
    QSet<QString> systems;
    QXmlStreamReader xml(manifest->data);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("requestedExecutionLevel"))
            level = xml.attributes().value(QLatin1String("level")).toString();
        else if (xml.name() == QLatin1String("supportedOS"))
            systems.insert(xml.attributes().value(QLatin1String("Id")).toString());
    }
    // A parse error also ends the loop, so it is reported before the partly collected values are
    // compared.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(level, QStringLiteral("asInvoker"));
    const QSet<QString> vistaTo10{
        QStringLiteral("{e2011457-1546-43c5-a5fe-008deee3d3f0}"),
        QStringLiteral("{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"),
        QStringLiteral("{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"),
        QStringLiteral("{1f676c76-80e1-4239-95bb-83d0f6d0da78}"),
        QStringLiteral("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"),
    };
    // Sets ignore order and repeats, but a missing or additional id fails.
    QCOMPARE(systems, vistaTo10);
}

QTEST_GUILESS_MAIN(WindowsResourcesTest)
#include "WindowsResourcesTest.moc"
