#include "AppIcon.h"
#include "Gear.h"
#include "IcoFile.h"

#include <QDir>
#include <QFile>

#include <cstdio>

// Draws the committed artwork into the given resources directory.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: brenk_artwork <resources directory>\n");
        return 2;
    }
    const QDir resources(QString::fromLocal8Bit(argv[1]));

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
    if (!icon.open(QIODevice::WriteOnly) || icon.write(data) != data.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(icon.fileName()));
        return 1;
    }
    std::printf("wrote %s and %s\n", qPrintable(gearPath), qPrintable(icon.fileName()));
    return 0;
}
