#pragma once

#include "ScanTargets.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <vector>

// The window program's own options, after Qt has taken its own: --target T,
// repeatable, with the command line's syntax and limits, --version and
// --reset-settings. Nothing else is read from the environment, and nothing of
// them is stored.
struct StartOptions
{
    Q_DECLARE_TR_FUNCTIONS(StartOptions)

public:
    std::vector<ScanTarget> targets;
    // Print the version and end.
    bool version = false;
    // Start with the default settings, forgetting the remembered ones.
    bool resetSettings = false;

    // False with `problem` set for an unknown option or a bad target.
    static bool parse(const QStringList& arguments, StartOptions* options, QString* problem);
};
