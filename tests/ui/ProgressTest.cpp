/*
 * Builds the progress panel without a parent and without showing it, then compares its form's
 * properties with a fixed list; an empty string means no difference.
 */
#include "FormSettings.h"
#include "Progress.h"

#include <QtTest>

class ProgressTest : public QObject
{
    Q_OBJECT

private slots:
    void formLook();
};

void ProgressTest::formLook()
{
    Progress panel(nullptr);
    // Minimum and maximum both 0 put a QProgressBar in its busy state, without a percentage.
    const std::vector<FormSetting> look{
        {"Progress", "size", QSize(327, 75)},
        {"Progress", "windowTitle", "Form"},
        {"label", "text", QString::fromUtf8("Suche Brenk Ger\xc3\xa4te...")},
        {"progressBar", "styleSheet",
         "QProgressBar::chunk{\nbackground-color: qlineargradient(spread:reflect, x1:0, y1:0, x2:1, y2:0, "
         "stop:0 rgba(57, 0, 255, 255), stop:1 rgba(255, 255, 255, 255));\n}"},
        {"progressBar", "minimum", 0},
        {"progressBar", "maximum", 0},
        {"progressBar", "textVisible", false},
    };
    QCOMPARE(settingsThatDiffer(itemsOf(&panel), look), QString());
}

QTEST_MAIN(ProgressTest)
#include "ProgressTest.moc"
