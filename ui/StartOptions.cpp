#include "StartOptions.h"

#include "TargetsDialog.h"

#include <QCommandLineParser>

bool StartOptions::parse(const QStringList& arguments, StartOptions* options, QString* problem)
{
    QCommandLineParser parser;
    const QCommandLineOption target("target", tr("Also scan T by unicast, beyond the local networks."), "T");
    parser.addOption(target);
    const QCommandLineOption version("version", tr("Print the version and exit."));
    parser.addOption(version);
    const QCommandLineOption reset("reset-settings", tr("Start with the default settings."));
    parser.addOption(reset);
    if (!parser.parse(arguments)) {
        *problem = parser.errorText();
        return false;
    }
    if (!parser.positionalArguments().isEmpty()) {
        *problem = tr("Unexpected argument \"%1\"; the options are --target T, --version and --reset-settings.")
                       .arg(parser.positionalArguments().first());
        return false;
    }
    for (const auto& text : parser.values(target)) {
        const auto found = addScanTarget(text.toStdString(), &options->targets);
        if (found != TargetProblem::None) {
            *problem = TargetsDialog::problemText(found, text.trimmed());
            return false;
        }
    }
    options->version = parser.isSet(version);
    options->resetSettings = parser.isSet(reset);
    return true;
}
