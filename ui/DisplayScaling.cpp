/*
 * Applies process-wide Qt settings; PassThrough keeps a 125 % display at ratio 1.25 instead of 1.
 */
#include "DisplayScaling.h"

#include <QGuiApplication>

void prepareDisplayScaling()
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}
