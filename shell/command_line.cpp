#include "shell/command_line.h"

#include <cctype>
#include <string_view>

namespace {

enum SwitchKind : uint8_t {
    switchDebug,
    switchAlone,
    switchVesko,
    switchQuillet,
    switchAspi,
    switchWide,
    switchDemo,
    switchBus,
};

struct SwitchWord {
    std::string_view word;
    SwitchKind kind;
};

// In the order they are tried.
constexpr SwitchWord kSwitches[] = {
    {"/ZEDEBUG", switchDebug}, {"/ALONE", switchAlone},  {"/VESKO", switchVesko},
    {"/SORREL", switchQuillet}, {"/QUILLET", switchQuillet}, {"/ASPI", switchAspi},
    {"/WIDE", switchWide},     {"/DEMO", switchDemo},    {"/BUS", switchBus},
};

// The Linux options beside the switches.
constexpr std::string_view kHelpOption = "--help";
constexpr std::string_view kVersionOption = "--version";

struct ControllerWord {
    std::string_view word;
    uint16_t hostAdapterNumber;
};

constexpr ControllerWord kControllers[] = {{"/A", 0}, {"/B", 1}};

bool sameWord(std::string_view argument, std::string_view word)
{
    if (argument.size() != word.size()) {
        return false;
    }
    for (size_t i = 0; i < word.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(argument[i])) != word[i]) {
            return false;
        }
    }
    return true;
}

const SwitchWord* findSwitch(std::string_view argument)
{
    for (const SwitchWord& s : kSwitches) {
        if (sameWord(argument, s.word)) {
            return &s;
        }
    }
    return nullptr;
}

bool startsWithDigit(std::string_view text) { return !text.empty() && std::isdigit(static_cast<unsigned char>(text[0])); }

// The leading decimal digits; anything past the last host adapter number
// answers one more than it.
unsigned leadingNumber(std::string_view text)
{
    unsigned value = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            break;
        }
        value = value * 10 + static_cast<unsigned>(c - '0');
        if (value > kLastHostAdapterNumber) {
            return kLastHostAdapterNumber + 1;
        }
    }
    return value;
}

void wantUsage(CommandLine& line)
{
    line.adapterType = adapterUnrecognised;
    line.usageWanted = true;
    line.exitStatus = exitStartupFailure;
}

} // namespace

CommandLine CommandLineParse(const std::vector<std::string>& arguments)
{
    CommandLine line;
    size_t next = 1;
    auto hasValue = [&] { return next < arguments.size(); };
    while (next < arguments.size()) {
        if (arguments[next] == kHelpOption) {
            line.usageWanted = true;
            return line;
        }
        if (arguments[next] == kVersionOption) {
            line.versionWanted = true;
            return line;
        }
        const SwitchWord* found = findSwitch(arguments[next]);
        ++next;
        if (found == nullptr) {
            wantUsage(line);
            return line;
        }
        switch (found->kind) {
        case switchDebug:
            line.debugMode = 1;
            break;
        case switchAlone:
            line.adapterType = adapterStandAlone;
            line.targetCount = kStandAloneTargetCount;
            if (!hasValue()) {
                wantUsage(line);
                return line;
            }
            line.standAloneName = arguments[next++];
            break;
        case switchVesko:
            line.adapterType = adapterVesko;
            break;
        case switchQuillet:
            line.adapterType = adapterQuillet;
            line.hostAdapterNumber = 0;
            for (const ControllerWord& controller : kControllers) {
                if (hasValue() && sameWord(arguments[next], controller.word)) {
                    line.hostAdapterNumber = controller.hostAdapterNumber;
                    ++next;
                    break;
                }
            }
            break;
        case switchAspi:
            line.hostAdapterNumber = 0;
            if (hasValue() && startsWithDigit(arguments[next])) {
                unsigned number = leadingNumber(arguments[next++]);
                if (number > kLastHostAdapterNumber) {
                    wantUsage(line);
                    return line;
                }
                line.hostAdapterNumber = static_cast<uint16_t>(number);
            }
            break;
        case switchWide:
            line.targetCount = kWideTargetCount;
            break;
        case switchDemo:
            line.demo = true;
            line.busFile.clear();
            break;
        case switchBus:
            if (!hasValue()) {
                wantUsage(line);
                return line;
            }
            line.busFile = arguments[next++];
            line.demo = false;
            break;
        }
    }
    return line;
}
