// Any bytes as a command line (arguments split at NUL bytes): no crash, and
// the record always says something the program can act on.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/command_line.h"
#include "shell/usage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> arguments{"zephalin"};
    std::string word;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            arguments.push_back(word);
            word.clear();
        } else {
            word.push_back(static_cast<char>(data[i]));
        }
    }
    arguments.push_back(word);
    CommandLine line = CommandLineParse(arguments);
    bool countKnown = line.targetCount == kNarrowTargetCount || line.targetCount == kWideTargetCount ||
                      line.targetCount == kStandAloneTargetCount;
    bool statusMatches = line.exitStatus == exitNormal || (line.usageWanted && line.exitStatus == exitStartupFailure);
    if (!countKnown || !statusMatches || line.hostAdapterNumber > kLastHostAdapterNumber ||
        (line.demo && !line.busFile.empty())) {
        __builtin_trap();
    }
    if (line.usageWanted && UsageText(arguments[0]).find("Usage: zephalin ") == std::string::npos) {
        __builtin_trap();
    }
    return 0;
}
