// The real main window with a few scripted devices, for the screenshot in the
// docs: two keep answering, one fell silent. Prints "ready <window id>" once
// the silent one has turned red, then stays up until it is closed or killed.
// With a file name, it first writes there the place of every text and button
// the window shows, for a test to find one cut or overlapping another.
#include "DebugLog.h"
#include "DisplayScaling.h"
#include "MainWindow.h"
#include "Startup.h"
#include "UiTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QTextStream>
#include <QTimer>
#include <QTranslator>

namespace {

// One line for each visible label and button: its place in the window, the
// size its text needs, in the window's logical pixels, and its text. The first
// line gives the screen's pixels for each logical one.
void writeLayout(QWidget* window, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        qFatal("cannot write %s", qPrintable(path));
    QTextStream out(&file);
    out << "ratio " << window->devicePixelRatioF() << '\n';
    for (auto* widget : window->findChildren<QWidget*>()) {
        auto* label = qobject_cast<QLabel*>(widget);
        auto* button = qobject_cast<QAbstractButton*>(widget);
        if ((!label && !button) || !widget->isVisible())
            continue;
        const QRect place(widget->mapTo(window, QPoint(0, 0)), widget->size());
        const auto needs = widget->sizeHint();
        const auto text = label ? label->text() : button->text().isEmpty() ? QString("(icon)") : button->text();
        out << place.x() << ' ' << place.y() << ' ' << place.width() << ' ' << place.height() << ' '
            << needs.width() << ' ' << needs.height() << ' ' << text << '\n';
    }
}

} // namespace

int main(int argc, char** argv)
{
    prepareDisplayScaling();
    QApplication app(argc, argv);
    QTranslator translator;
    loadTranslation(translator, QLocale());

    ScriptedTask scripted;
    // The devices' own network, so that no row is marked as out of reach.
    scripted.script->status = TransportStatus{{sendingFrom("192.168.1.10", 24)}};
    scripted.task.sendScan();
    attachTask(scripted.task);

    const std::vector<BrenkDiscoverReportV0> answering{
        makeReport("BDS 6 Controller", "60-00184", "192.168.1.20"),
        makeReport("BDS 4 Remote I/O", "40-01027", "192.168.1.31"),
    };
    auto answer = [&] {
        for (const auto& report : answering)
            scripted.script->incoming.push_back(reportDatagram(report));
    };
    answer();
    scripted.script->incoming.push_back(reportDatagram(makeReport("BDS 2 Gateway", "20-00093", "192.168.1.47")));

    auto window = createMainWindow();
    window->show();

    QTimer scan;
    QObject::connect(&scan, &QTimer::timeout, answer);
    scan.start(1000);
    QTimer::singleShot(4000, [&] {
        if (argc > 1)
            writeLayout(window.get(), QString::fromLocal8Bit(argv[1]));
        debugLine("ready %llu\r\n", static_cast<unsigned long long>(window->winId()));
    });
    return app.exec();
}
