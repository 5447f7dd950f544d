/*
 * Lets QCommandLineParser split the arguments, then passes the --target values one by one to
 * addScanTarget. The first failure ends the work with a text in problem.
 */
#include "StartOptions.h"

#include "TargetsDialog.h"

#include <QCommandLineParser>

bool StartOptions::parse(const QStringList& arguments, std::vector<ScanTarget>* targets, QString* problem)
{
    QCommandLineParser parser;
    const QCommandLineOption target("target", tr("Also scan T by unicast, beyond the local networks."), "T");
    parser.addOption(target);
    // Unlike process(), parse() does not end the program on an error, so the caller can show the
    // text itself.
    if (!parser.parse(arguments)) {
        *problem = parser.errorText();
        return false;
    }
    if (!parser.positionalArguments().isEmpty()) {
        *problem = tr("Unexpected argument \"%1\"; the only option is --target T.")
                       .arg(parser.positionalArguments().first());
        return false;
    }
    // Repeated options come in the order given.
    for (const auto& text : parser.values(target)) {
        const auto found = addScanTarget(text.toStdString(), targets);
        if (found != TargetProblem::None) {
            *problem = TargetsDialog::problemText(found, text.trimmed());
            return false;
        }
    }
    return true;
}
