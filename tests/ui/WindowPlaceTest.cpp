#include "WindowPlace.h"

#include <QtTest>

namespace {

// A 2048x1600 screen at a scale, without task bars.
ScreenArea screenAt(qreal ratio, const QPoint& corner = {})
{
    const QRect geometry(corner, QSize(2048, 1600) / ratio);
    return {geometry, geometry, ratio};
}

// Title bar and borders.
const QMargins frame(4, 24, 4, 4);

} // namespace

Q_DECLARE_METATYPE(std::vector<ScreenArea>)

class WindowPlaceTest : public QObject
{
    Q_OBJECT

private slots:
    void keptAtOneScaleShowsWholeAtAnother_data();
    void keptAtOneScaleShowsWholeAtAnother();
    void besideTheWindowWhereTheScreenHasRoom_data();
    void besideTheWindowWhereTheScreenHasRoom();
};

void WindowPlaceTest::keptAtOneScaleShowsWholeAtAnother_data()
{
    using Screens = std::vector<ScreenArea>;
    QTest::addColumn<Screens>("then");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<Screens>("now");
    QTest::addColumn<QRect>("expected");

    const Screens at100{screenAt(1)};
    const Screens at125{screenAt(1.25)};
    const Screens at200{screenAt(2)};
    QTest::newRow("same scale") << at100 << QRect(300, 200, 499, 404) << at100 << QRect(300, 200, 499, 404);
    // 567,418 at 125 % is 709,523 on the screen: 355,262 at 200 %, where
    // the window fits; taken as it was, it would stick out right and below.
    QTest::newRow("125 % to 200 %") << at125 << QRect(567, 418, 497, 400) << at200 << QRect(355, 262, 497, 400);
    QTest::newRow("200 % to 100 %") << at200 << QRect(300, 250, 499, 404) << at100 << QRect(600, 500, 499, 404);
    // Right and low at 100 %: at 200 % it would stick out, and is moved in.
    QTest::newRow("moved in") << at100 << QRect(1500, 1150, 499, 404) << at200
                              << QRect(1024 - 4 - 499 - 4, 800 - 24 - 404 - 4, 499, 404);
    QTest::newRow("partly left of the screen") << at200 << QRect(-50, 100, 499, 404) << at200
                                               << QRect(0, 100, 499, 404);
    QTest::newRow("made lower") << at100 << QRect(100, 50, 499, 1400) << at200 << QRect(50, 0, 499, 800 - 24 - 4);
    // A second screen right of the first, at another scale: its own pixels
    // start where the first one's end.
    const Screens two{screenAt(1), screenAt(1.5, QPoint(2048, 0))};
    QTest::newRow("second screen") << two << QRect(2048 + 200, 100, 497, 400) << two
                                   << QRect(2048 + 200, 100, 497, 400);
    QTest::newRow("second screen gone") << two << QRect(2048 + 200, 100, 497, 400) << at100 << QRect();
    QTest::newRow("title bar on no screen") << at100 << QRect(-400, 100, 499, 404) << at100 << QRect();
}

void WindowPlaceTest::keptAtOneScaleShowsWholeAtAnother()
{
    QFETCH(std::vector<ScreenArea>, then);
    QFETCH(QRect, place);
    QFETCH(std::vector<ScreenArea>, now);
    QFETCH(QRect, expected);

    const auto corner = toScreenPixels(place, then);
    QCOMPARE(placeOnScreens(corner, place.size(), frame, now), expected);
}

void WindowPlaceTest::besideTheWindowWhereTheScreenHasRoom_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QPoint>("expected");

    // A 400x300 window beside 500x700 ones on a 1600x900 screen whose task
    // bar takes its lowest 40 pixels.
    QTest::newRow("room right") << QRect(100, 50, 500, 700) << QPoint(600, 50);
    QTest::newRow("just room right") << QRect(700, 50, 500, 700) << QPoint(1200, 50);
    QTest::newRow("room left only") << QRect(1000, 50, 500, 700) << QPoint(600, 50);
    QTest::newRow("no room beside") << QRect(200, 50, 1200, 700) << QPoint(1200, 50);
    QTest::newRow("low window") << QRect(100, 700, 500, 150) << QPoint(600, 560);
    QTest::newRow("window above the screen") << QRect(100, -30, 500, 700) << QPoint(600, 0);
}

void WindowPlaceTest::besideTheWindowWhereTheScreenHasRoom()
{
    QFETCH(QRect, window);
    QFETCH(QPoint, expected);
    QCOMPARE(besideWindow(window, QSize(400, 300), QRect(0, 0, 1600, 860)), expected);
}

QTEST_MAIN(WindowPlaceTest)

#include "WindowPlaceTest.moc"
