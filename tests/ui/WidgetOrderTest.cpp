// Reordering a column's widgets in place: the new order, what stays before
// and after them, and what each item keeps, laid out as a user sees it.
#include "WidgetOrder.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

class WidgetOrderTest : public QObject
{
    Q_OBJECT

private slots:
    void putsTheWidgetsInOrder_data();
    void putsTheWidgetsInOrder();
};

void WidgetOrderTest::putsTheWidgetsInOrder_data()
{
    QTest::addColumn<QVector<int>>("order");
    QTest::addColumn<bool>("moved");
    QTest::newRow("already in order") << QVector<int>{0, 1, 2, 3, 4} << false;
    QTest::newRow("reversed") << QVector<int>{4, 3, 2, 1, 0} << true;
    QTest::newRow("shuffled") << QVector<int>{3, 0, 4, 2, 1} << true;
    QTest::newRow("two swapped in the middle") << QVector<int>{0, 2, 1, 3, 4} << true;
    QTest::newRow("first to last") << QVector<int>{1, 2, 3, 4, 0} << true;
    QTest::newRow("last to first") << QVector<int>{4, 0, 1, 2, 3} << true;
    QTest::newRow("first and last swapped") << QVector<int>{4, 1, 2, 3, 0} << true;
}

// A label above, five cards, the stretch and a button below, as in the window.
void WidgetOrderTest::putsTheWidgetsInOrder()
{
    QFETCH(QVector<int>, order);
    QFETCH(bool, moved);
    QWidget panel;
    auto* column = new QVBoxLayout(&panel);
    auto* above = new QLabel("above", &panel);
    column->addWidget(above);
    QVector<QWidget*> cards;
    for (int i = 0; i < 5; ++i) {
        cards.append(new QLabel(QString::number(i), &panel));
        cards.back()->setFixedHeight(30);
        column->addWidget(cards.back());
    }
    // Items keep what was set on them.
    column->setStretch(1 + 2, 3);
    column->setAlignment(cards[3], Qt::AlignRight);
    column->addStretch(1);
    auto* below = new QLabel("below", &panel);
    column->addWidget(below);
    panel.resize(200, 600);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));

    QVector<QWidget*> wanted;
    for (const auto i : order)
        wanted.append(cards[i]);
    QCOMPARE(putWidgetsInOrder(column, 1, wanted), moved);

    QCOMPARE(column->count(), 8);
    QCOMPARE(column->itemAt(0)->widget(), above);
    for (int i = 0; i < wanted.size(); ++i)
        QCOMPARE(column->itemAt(1 + i)->widget(), wanted[i]);
    QVERIFY(column->itemAt(6)->spacerItem());
    QCOMPARE(column->stretch(6), 1);
    QCOMPARE(column->itemAt(7)->widget(), below);
    const auto at = column->indexOf(cards[2]);
    QCOMPARE(column->stretch(at), 3);
    QCOMPARE(column->itemAt(column->indexOf(cards[3]))->alignment(), Qt::AlignRight);

    // On screen from top to bottom in that order, once laid out.
    column->activate();
    auto top = above->geometry().bottom();
    for (auto* card : qAsConst(wanted)) {
        QVERIFY2(card->y() > top, qPrintable(static_cast<QLabel*>(card)->text()));
        top = card->geometry().bottom();
    }
    QVERIFY(below->y() > top);
}

QTEST_MAIN(WidgetOrderTest)
#include "WidgetOrderTest.moc"
