#pragma once

#include "ScanTargets.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <vector>

// The window program's own options, after Qt has taken its own: only
// --target T, repeatable, with the command line's syntax and limits.
// Nothing else is read from the environment, and nothing is stored.
class StartOptions
{
    Q_DECLARE_TR_FUNCTIONS(StartOptions)

public:
    // False with `problem` set for an unknown option or a bad target.
    static bool parse(const QStringList& arguments, std::vector<ScanTarget>* targets, QString* problem);
};
