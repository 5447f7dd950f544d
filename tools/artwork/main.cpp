/*
 * Command-line tool that renders the artwork and writes it to disk, choosing by its arguments
 * between the resources directory and an icon theme. The exit code is 0 on success, 1 when a file
 * cannot be written and 2 for wrong usage. A run stops at the first failure and leaves the files
 * written before it in place.
 */
#include "AppIcon.h"
#include "Gear.h"
#include "IcoFile.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstring>

namespace {

// Draws the committed artwork into the given resources directory.
int drawResources(const QDir& resources)
{
    const auto gearPath = resources.filePath(QStringLiteral("config.png"));
    if (!drawGear(256).save(gearPath, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(gearPath));
        return 1;
    }

    QVector<QImage> icons;
    for (const int size : {16, 32, 64, 128, 256, 512})
        icons.append(drawAppIcon(size));
    QFile icon(resources.filePath(QStringLiteral("brenk_discover.ico")));
    const auto data = icoFile(icons);
    // A short write counts as a failure too, hence the comparison with the full size.
    if (!icon.open(QIODevice::WriteOnly) || icon.write(data) != data.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(icon.fileName()));
        return 1;
    }
    std::printf("wrote %s and %s\n", qPrintable(gearPath), qPrintable(icon.fileName()));
    return 0;
}

// The application icon for a Linux desktop, in the layout of an icon theme:
// <theme>/<size>x<size>/apps/<name>.png at the sizes desktops ask for.
int drawThemeIcons(const QDir& theme, const QString& name)
{
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        // arg() replaces both %1 marks, so 48 gives 48x48/apps.
        const auto dir = QStringLiteral("%1x%1/apps").arg(size);
        const auto path = theme.filePath(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
        // The directory has to exist before the save, which creates none; mkpath also succeeds
        // when it is already there.
        if (!theme.mkpath(dir) || !drawAppIcon(size).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2)
        return drawResources(QDir(QString::fromLocal8Bit(argv[1])));
    if (argc == 4 && std::strcmp(argv[1], "--theme-icons") == 0)
        return drawThemeIcons(QDir(QString::fromLocal8Bit(argv[2])), QString::fromLocal8Bit(argv[3]));
    std::fprintf(stderr, "usage: brenk_artwork <resources directory>\n"
                         "       brenk_artwork --theme-icons <icon theme directory> <icon name>\n");
    return 2;
}
