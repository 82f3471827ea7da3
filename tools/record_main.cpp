// zeph_record: records one drive into a stand-alone file for "/ALONE".

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "emulator/demo_bus.h"
#include "platform/program_version.h"
#include "scsi/program_settings.h"
#include "shell/manager_open.h"
#include "tools/drive_recorder.h"

namespace {

constexpr const char* kUsage =
    "Usage: zeph_record [--demo | --bus FILE] [--adapter N] [--target ID]\n"
    "                   [--special-code FILE] OUTPUT\n"
    "\n"
    "Reads one drive through the SCSI manager and writes a stand-alone file of it\n"
    "(standard Inquiry, page 03h, Mode Sense data, drive memory 200h-3FFh and the\n"
    "drive-log blocks of its directory and logs) that \"zephalin /ALONE OUTPUT\" reads.\n"
    "\n"
    "  --demo               the built-in emulated bus\n"
    "  --bus FILE           the bus of a bus description file\n"
    "                       (neither: the Linux SCSI hosts)\n"
    "  --adapter N          host adapter number (default 0)\n"
    "  --target ID          SCSI ID of the drive, 0 to 15 (default 0)\n"
    "  --special-code FILE  special code to download when the drive's logs need it\n"
    "  --help               this text\n"
    "  --version            the version line\n";

enum ExitCode : int { exitRecorded = 0, exitFailed = 1, exitUsage = 2 };

struct Options {
    CommandLine line;
    uint8_t target = 0;
    std::string specialCode;
    std::string output;
};

bool Number(const std::string& text, unsigned limit, unsigned& value)
{
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    value = static_cast<unsigned>(std::stoul(text));
    return value <= limit;
}

// Answers whether the arguments make a recording; message says what is wrong.
bool Parse(const std::vector<std::string>& arguments, Options& options, std::string& message)
{
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        unsigned value = 0;
        if (word == "--demo") {
            options.line.demo = true;
        } else if (word == "--bus" && hasValue) {
            options.line.busFile = arguments[++i];
        } else if (word == "--adapter" && hasValue && Number(arguments[i + 1], 255, value)) {
            options.line.hostAdapterNumber = static_cast<uint16_t>(value);
            ++i;
        } else if (word == "--target" && hasValue && Number(arguments[i + 1], 15, value)) {
            options.target = static_cast<uint8_t>(value);
            ++i;
        } else if (word == "--special-code" && hasValue) {
            options.specialCode = arguments[++i];
        } else if (!word.empty() && word[0] != '-' && options.output.empty()) {
            options.output = word;
        } else {
            message = "zeph_record: cannot use \"" + word + "\" here";
            return false;
        }
    }
    if (options.output.empty()) {
        message = "zeph_record: name the file to write";
        return false;
    }
    return true;
}

// On a terminal one line is rewritten in place; otherwise each step is a line.
void ShowProgress(const std::string& line)
{
    if (isatty(STDOUT_FILENO)) {
        std::fprintf(stdout, "\r%-78.78s", line.c_str());
    } else {
        std::fprintf(stdout, "%s\n", line.c_str());
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv, argv + argc);
    for (const std::string& word : arguments) {
        if (word == "--help" || word == "-h") {
            std::fputs(kUsage, stdout);
            return exitRecorded;
        }
        if (word == "--version") {
            std::printf("%.*s\n", static_cast<int>(kProgramVersion.size()), kProgramVersion.data());
            return exitRecorded;
        }
    }
    Options options;
    std::string message;
    if (!Parse(arguments, options, message)) {
        std::fprintf(stderr, "%s\n\n%s", message.c_str(), kUsage);
        return exitUsage;
    }
    Settings().adapterType = adapterAspi;
    Settings().hostAdapterNumber = options.line.hostAdapterNumber;
    std::unique_ptr<ScsiManager> manager =
        options.line.demo ? std::unique_ptr<ScsiManager>(BuildDemoBus()) : ManagerOpen(options.line, message);
    if (manager == nullptr) {
        std::fprintf(stderr, "zeph_record: no SCSI manager%s%s\n", message.empty() ? "" : ": ", message.c_str());
        return exitFailed;
    }
    AdapterHandle adapter;
    adapter.manager = manager.get();
    RecordRequest request;
    request.adapter = &adapter;
    request.target = options.target;
    request.outputPath = options.output;
    request.specialCodePath = options.specialCode;
    request.progress = ShowProgress;
    const RecordResult result = DriveRecord(request, message);
    if (isatty(STDOUT_FILENO)) {
        std::fputc('\n', stdout);
    }
    if (result != recordDone) {
        std::fprintf(stderr, "zeph_record: %s\n", message.c_str());
        return exitFailed;
    }
    std::fprintf(stdout, "Recorded target %u into %s\n", options.target, options.output.c_str());
    return exitRecorded;
}
