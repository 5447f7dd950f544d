#include "ScanCommand.h"

#include "DeviceRecords.h"
#include "DeviceText.h"
#include "ExitCode.h"
#include "Scanner.h"

#include <clocale>
#include <ostream>
#include <map>
#include <vector>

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

    // One record per device, in the order of first answers, each with the
    // device's latest report, as the window's row shows it.
    std::vector<DeviceRecord> devices;
    std::map<std::string, size_t> indexOf;
    BrenkDiscoverReportV0 report;
    while (scanner.nextReport(deadline, report)) {
        const auto now = std::chrono::system_clock::now();
        const auto [at, isNew] = indexOf.emplace(report.serialno, devices.size());
        if (isNew)
            devices.push_back(DeviceRecord{report, true, now, now, {}});
        auto& device = devices[at->second];
        device.report = report;
        device.lastAnswer = now;
        device.through = scanner.lastPath().text();
    }
    const auto format = csvFormat(options);
    if (options.csv)
        out << deviceRecordHeader(format);
    for (const auto& device : devices) {
        if (options.csv)
            out << deviceRecordLine(device, format);
        else
            out << (options.json ? deviceJson(device.report, device.through) : deviceLine(device.report)) << '\n';
    }
    out << std::flush;
    if (const auto failure = scanner.failure(); !failure.empty()) {
        err << "brenk-discover-cli: network failure: " << failure << std::endl;
        return exitUsageOrNetwork;
    }
    err << devices.size() << (devices.size() == 1 ? " device" : " devices") << " answered within " << options.seconds
        << " s" << std::endl;
    if (!devices.empty())
        return exitSuccess;
    // Nothing heard, and the network could not be used from the start.
    return startProblem.empty() ? exitNoAnswer : exitUsageOrNetwork;
}
