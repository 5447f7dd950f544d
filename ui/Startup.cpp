#include "Startup.h"

#include "AboutDialog.h"
#include "DebugLog.h"
#include "DeviceList.h"
#include "DiscoveryTask.h"
#include "DisplayScaling.h"
#include "MainWindow.h"
#include "ScanFeedback.h"
#include "Settings.h"
#include "SingleInstance.h"
#include "StartOptions.h"
#include "StandardOutput.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QScrollArea>
#include <QStyle>
#include <QTranslator>

bool loadTranslation(QTranslator& translator, const QLocale& locale)
{
    const auto loaded = translator.load(locale, "lang", "_", ":/");
    QCoreApplication::installTranslator(&translator);
    debugLine("locale: %s\r\n", locale.name().toUtf8().constData());
    debugLine("translator.load(): %s\r\n", loaded ? "true" : "false");
    return loaded;
}

void attachTask(DiscoveryTask& task)
{
    // Set first, because the handlers connected below go through this pointer.
    discoveryTask = &task;
    QObject::connect(&task, &DiscoveryTask::onReportReceived, handleReport);
    task.setScanListener(showScanFeedback);
}

void bringForward(QWidget* window)
{
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

namespace {

// The version alone, before any debug line.
int printVersion()
{
    const auto line = AboutDialog::versionLine().toUtf8() + '\n';
    return writeStandardOutput(line.constData(), size_t(line.size())) ? 0 : 1;
}

// The networks the user unchecked in an earlier run, so that not even the
// first scan goes out on them.
NetworkSelection rememberedNetworks(const Settings& settings)
{
    std::vector<std::string> unchecked;
    for (const auto& network : settings.uncheckedNetworks())
        unchecked.push_back(network.toStdString());
    NetworkSelection selection;
    selection.setLeftOutTexts(unchecked);
    return selection;
}

} // namespace

int runBrenkDiscover(int argc, char** argv)
{
    prepareStandardOutput();
    // The version needs no display: it is answered before Qt connects to
    // one, unless options of Qt's own stand beside it.
    QStringList given;
    for (int i = 0; i < argc; ++i)
        given << QString::fromLocal8Bit(argv[i]);
    StartOptions early;
    QString problem;
    if (StartOptions::parse(given, &early, &problem) && early.version)
        return printVersion();

    prepareDisplayScaling();
    QApplication app(argc, argv);
    StartOptions options;
    auto parsed = StartOptions::parse(app.arguments(), &options, &problem);
    if (parsed && options.version)
        return printVersion();
    QTranslator translator;
    QLocale locale;
    loadTranslation(translator, locale);
    if (!parsed) {
        // Again, for the problem in the user's language.
        options = StartOptions();
        StartOptions::parse(app.arguments(), &options, &problem);
        debugLine("%s\r\n", problem.toUtf8().constData());
        QMessageBox::warning(nullptr, QStringLiteral("Brenk Discover"), problem);
        return 2;
    }

    SingleInstance instance;
    if (!instance.claim())
        return instance.broughtRunningForward() ? 0 : 1;

    Settings settings;
    if (options.resetSettings)
        settings.reset();
    // Targets given on the command line are for this run alone: the
    // remembered ones stay as they were.
    const auto targetsRemembered = options.targets.empty();
    DiscoveryTask task(rememberedNetworks(settings));
    attachTask(task);
    task.setTargets(targetsRemembered ? settings.targets() : options.targets);

    auto area = createMainWindow(&settings);
    auto* window = area.get();
    // The window system's frame is not known before the window shows: a
    // title bar and borders as the style draws them stand in for it.
    const auto* style = area->style();
    const auto border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    const auto place =
        settings.windowPlace(QMargins(border, style->pixelMetric(QStyle::PM_TitleBarHeight) + border, border, border));
    if (!place.isNull()) {
        // The width is the column's own.
        area->move(place.topLeft());
        area->resize(area->width(), place.height());
    }
    QObject::connect(&instance.forwardRequests(), &InstanceChannel::comeForwardAsked, window,
                     [window] { bringForward(window); });
    area->show();
    const auto ended = app.exec();
    settings.setWindowPlace(QRect(area->pos(), area->size()));
    if (targetsRemembered)
        settings.setTargets(task.targets());
    QStringList unchecked;
    for (const auto& network : task.uncheckedNetworks())
        unchecked << QString::fromStdString(network);
    settings.setUncheckedNetworks(unchecked);
    return ended;
}
