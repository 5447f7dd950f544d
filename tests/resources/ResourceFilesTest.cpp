/*
 * Checks the embedded licence notice, gear image and translation files as the resource system
 * delivers them. The notice is examined for its encoding, its line structure and the licence text
 * it carries; the gear for its PNG header, its colour and its transparency at chosen points. Every
 * test reads its resource anew, so none depends on another or on their order.
 */
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QResource>
#include <QTextCodec>
#include <QTextDocument>
#include <QtTest>

#include <cmath>

// The files of the embedded collection, read through the resource system.
class ResourceFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void storedAtRoot_data();
    void storedAtRoot();
    void licenseNoticeEncoding();
    void licenseNoticeLines();
    void licenseNoticeCarriesLgpl();
    void gearForm();
    void gearPixels_data();
    void gearPixels();

private:
    static QByteArray readResource(const QString& path);
};

// A resource that cannot be opened gives an empty array, the same as an empty one, so callers
// notice it through their checks of the content.
QByteArray ResourceFilesTest::readResource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

void ResourceFilesTest::storedAtRoot_data()
{
    QTest::addColumn<QString>("path");
    for (const auto* path : {":/lang_de.qm", ":/lang_en.qm", ":/license_notice.txt", ":/config.png"})
        QTest::newRow(path) << QString::fromLatin1(path);
}

void ResourceFilesTest::storedAtRoot()
{
    QFETCH(QString, path);

    const QResource resource(path);
    QVERIFY2(resource.isValid(), qPrintable(path));
    // Stored uncompressed, the size in the collection is also the number of bytes read, which the
    // last comparison relies on.
    QCOMPARE(resource.compressionAlgorithm(), QResource::NoCompression);
    QVERIFY(resource.size() > 0);
    QCOMPARE(readResource(path).size(), resource.size());
}

void ResourceFilesTest::licenseNoticeEncoding()
{
    const auto data = readResource(QStringLiteral(":/license_notice.txt"));
    // Neither a byte order mark nor carriage returns; licenseNoticeLines counts and splits by line
    // feeds alone.
    QVERIFY(!data.startsWith("\xEF\xBB\xBF"));
    QVERIFY(!data.contains('\r'));

    // The state gathers what the decoder could not use: invalidChars counts broken sequences,
    // remainingChars the bytes of a character cut off at the end.
    QTextCodec::ConverterState state;
    const auto text = QTextCodec::codecForName("UTF-8")->toUnicode(data.constData(), data.size(), &state);
    QCOMPARE(state.invalidChars, 0);
    QCOMPARE(state.remainingChars, 0);
    // Text encoded twice would still be valid UTF-8, but its curly quotes would come out as other
    // characters.
    for (const auto& sign : {QStringLiteral("©"), QStringLiteral("“"), QStringLiteral("”")})
        QVERIFY2(text.contains(sign), qPrintable(sign));
    // The license window guesses between plain and rich text.
    QVERIFY(!Qt::mightBeRichText(text));
}

// 180 lines, each ended by a line feed, the last of them empty.
void ResourceFilesTest::licenseNoticeLines()
{
    const auto data = readResource(QStringLiteral(":/license_notice.txt"));
    QCOMPARE(data.count('\n'), 180);
    QVERIFY(data.endsWith("\n\n"));
    QVERIFY(!data.endsWith("\n\n\n"));

    const auto lines = QString::fromUtf8(data).split(QLatin1Char('\n'));
    QCOMPARE(lines.at(0), QStringLiteral("Brenk Discover uses the Qt Toolkit"));
    QCOMPARE(lines.at(1), QString());
    QCOMPARE(lines.at(2), QStringLiteral("The Qt Toolkit is Licenses under the following Terms"));
}

// After the preamble's line of dashes comes the published licence text, whole
// (compared word by word, so a reflow would not matter).
void ResourceFilesTest::licenseNoticeCarriesLgpl()
{
    // Debian and its relatives keep the licence here; on other systems the test is skipped and
    // does not fail.
    QFile published(QStringLiteral("/usr/share/common-licenses/LGPL-3"));
    if (!published.open(QIODevice::ReadOnly))
        QSKIP("no copy of the LGPL-3 on this system to compare with");

    const auto notice = QString::fromUtf8(readResource(QStringLiteral(":/license_notice.txt")));
    // The first line made of nothing but ten or more dashes divides the notice; what stands before
    // it is the preamble.
    const QRegularExpression dashes(QStringLiteral("\n-{10,}\n"));
    const auto separator = dashes.match(notice);
    QVERIFY(separator.hasMatch());
    QVERIFY(notice.left(separator.capturedStart()).contains(QStringLiteral("The Qt Company Ltd.")));

    const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Empty parts are dropped on both sides, so blank lines at the start or end of either text do
    // not count as words.
    const auto licence = notice.mid(separator.capturedEnd()).split(blanks, Qt::SkipEmptyParts);
    const auto expected = QString::fromUtf8(published.readAll()).split(blanks, Qt::SkipEmptyParts);
    QCOMPARE(licence, expected);
}

void ResourceFilesTest::gearForm()
{
    // The PNG header: 8 bits per channel, RGBA, not interlaced.
    const auto data = readResource(QStringLiteral(":/config.png"));
    // The 8-byte signature is followed by the chunk's length (4 bytes) and its type at byte 12.
    // The header's data starts at 16 with width and height, which puts the bit depth at 24, the
    // colour type at 25 and the interlace method at 28.
    QVERIFY(data.startsWith("\x89PNG\r\n\x1a\n"));
    QCOMPARE(data.mid(12, 4), QByteArray("IHDR"));
    QCOMPARE(data.at(24), char(8));
    QCOMPARE(data.at(25), char(6));
    QCOMPARE(data.at(28), char(0));

    const QImage gear(QStringLiteral(":/config.png"));
    QCOMPARE(gear.size(), QSize(256, 256));
    QVERIFY(gear.hasAlphaChannel());

    // Every fully opaque pixel is the gear's blue.
    const auto pixels = gear.convertToFormat(QImage::Format_ARGB32);
    int opaque = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            const auto pixel = pixels.pixel(x, y);
            // Pixels of the blended edges and the background are passed over; their colour is not
            // checked.
            if (qAlpha(pixel) != 255)
                continue;
            ++opaque;
            QCOMPARE(pixel, qRgba(0, 48, 86, 255));
        }
    }
    // Without a minimum, an image with no opaque pixel would pass the loop. More than 16384 of the
    // 65536 pixels must be opaque.
    QVERIFY(opaque > 256 * 256 / 4);
}

void ResourceFilesTest::gearPixels_data()
{
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("degrees");
    QTest::addColumn<int>("alpha");

    // Polar positions around the centre, the radius as a share of the width.
    QTest::newRow("corner") << 0.70 << 45.0 << 0;
    // At radius 0 the angle makes no difference; the point is the centre, pixel 128,128.
    QTest::newRow("hole") << 0.0 << 0.0 << 0;
    QTest::newRow("edge of hole") << 0.12 << 100.0 << 0;
    QTest::newRow("body") << 0.25 << 60.0 << 255;
    // The next three rows belong together: opaque at 0 and 36 degrees but clear at 18, so two
    // teeth with a gap between them.
    QTest::newRow("tooth") << 0.42 << 0.0 << 255;
    QTest::newRow("next tooth") << 0.42 << 36.0 << 255;
    QTest::newRow("between teeth") << 0.42 << 18.0 << 0;
    QTest::newRow("beyond a tooth") << 0.49 << 0.0 << 0;
}

void ResourceFilesTest::gearPixels()
{
    QFETCH(double, radius);
    QFETCH(double, degrees);
    QFETCH(int, alpha);

    const auto gear = QImage(QStringLiteral(":/config.png")).convertToFormat(QImage::Format_ARGB32);
    const double angle = degrees * M_PI / 180.0;
    // For "tooth" this gives x = int(128 + 0.42 * 256) = 235 and y = 128. Angles run clockwise, as
    // y grows downwards. The bounds keep a point that falls outside the image on its border pixel.
    const int x = qBound(0, int(128 + radius * 256 * std::cos(angle)), 255);
    const int y = qBound(0, int(128 + radius * 256 * std::sin(angle)), 255);
    // Compared exactly, so the positions have to keep clear of the blended edges, where alpha lies
    // between 0 and 255.
    QCOMPARE(qAlpha(gear.pixel(x, y)), alpha);
}

QTEST_GUILESS_MAIN(ResourceFilesTest)
#include "ResourceFilesTest.moc"
