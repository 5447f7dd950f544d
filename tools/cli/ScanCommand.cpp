#include "ScanCommand.h"

#include "DeviceRecords.h"
#include "DeviceText.h"
#include "ExitCode.h"
#include "Scanner.h"

#include <clocale>
#include <ostream>
#include <set>

namespace {

// The decimal point of the user's own settings, which the C library takes
// from the environment (POSIX) or the regional settings (Windows).
char userDecimalPoint()
{
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    char point = '.';
    if (std::setlocale(LC_NUMERIC, "")) {
        point = *std::localeconv()->decimal_point;
        std::setlocale(LC_NUMERIC, before.c_str());
    }
    return point;
}

RecordFormat csvFormat(const ScanOptions& options)
{
    if (options.separator.empty())
        return spreadsheetCsvFormat(userDecimalPoint());
    return options.separator == ";" ? RecordFormat::SemicolonCsv : RecordFormat::Csv;
}

} // namespace

int runScan(UdpBroadcast& transport, const ScanOptions& options, std::ostream& out, std::ostream& err)
{
    Scanner scanner(transport, options.targets);
    const auto deadline = std::chrono::time_point_cast<Scanner::Clock::duration>(
        Scanner::Clock::now() + std::chrono::duration<double>(options.seconds));
    const auto startProblem = scanner.start();
    if (!startProblem.empty())
        err << "brenk-discover-cli: network: " << startProblem << std::endl;

    std::set<std::string> seen;
    BrenkDiscoverReportV0 report;
    const auto format = csvFormat(options);
    if (options.csv)
        out << deviceRecordHeader(format) << std::flush;
    while (scanner.nextReport(deadline, report)) {
        if (!seen.insert(report.serialno).second)
            continue;
        if (options.csv) {
            const auto now = std::chrono::system_clock::now();
            const DeviceRecord record{report, true, now, now, scanner.lastPath().text()};
            out << deviceRecordLine(record, format) << std::flush;
        } else {
            out << (options.json ? deviceJson(report, scanner.lastPath().text()) : deviceLine(report)) << std::endl;
        }
    }
    if (const auto failure = scanner.failure(); !failure.empty()) {
        err << "brenk-discover-cli: network failure: " << failure << std::endl;
        return exitUsageOrNetwork;
    }
    err << seen.size() << (seen.size() == 1 ? " device" : " devices") << " answered within " << options.seconds
        << " s" << std::endl;
    if (!seen.empty())
        return exitSuccess;
    // Nothing heard, and the network could not be used from the start.
    return startProblem.empty() ? exitNoAnswer : exitUsageOrNetwork;
}
