#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/command_line.h"

namespace {

struct Case {
    std::vector<std::string> arguments;   // after the program path
    int16_t adapterType;
    uint16_t hostAdapterNumber;
    uint16_t targetCount;
    uint16_t debugMode;
    std::string standAloneName;
    std::string busFile;
    bool demo;
    bool usage;
};

std::string joined(const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& word : words) {
        text += "[" + word + "]";
    }
    return text;
}

TEST(CommandLine, SwitchesAsTheTableSaysThem)
{
    const Case cases[] = {
        {{}, adapterAspi, 0, 8, 0, "", "", false, false},
        {{"/aspi", "1"}, adapterAspi, 1, 8, 0, "", "", false, false},
        {{"/Aspi", "255"}, adapterAspi, 255, 8, 0, "", "", false, false},
        {{"/ASPI", "3x"}, adapterAspi, 3, 8, 0, "", "", false, false},        // leading digits
        {{"/ASPI", "007"}, adapterAspi, 7, 8, 0, "", "", false, false},
        {{"/ASPI"}, adapterAspi, 0, 8, 0, "", "", false, false},              // value absent
        {{"/ASPI", "/WIDE"}, adapterAspi, 0, 16, 0, "", "", false, false},    // next is a switch
        {{"/ASPI", "two"}, adapterUnrecognised, 0, 8, 0, "", "", false, true},
        {{"/ASPI", "256"}, adapterUnrecognised, 0, 8, 0, "", "", false, true},
        {{"/ASPI", "300"}, adapterUnrecognised, 0, 8, 0, "", "", false, true},
        {{"/ASPI", "99999999999999999999"}, adapterUnrecognised, 0, 8, 0, "", "", false, true},
        {{"/ASPI", "-1"}, adapterUnrecognised, 0, 8, 0, "", "", false, true},
        {{"/QUILLET", "/B", "/WIDE"}, adapterQuillet, 1, 16, 0, "", "", false, false},
        {{"/QUILLET", "/WIDE"}, adapterQuillet, 0, 16, 0, "", "", false, false},
        {{"/sorrel", "/a"}, adapterQuillet, 0, 8, 0, "", "", false, false},
        {{"/ASPI", "2", "/QUILLET"}, adapterQuillet, 0, 8, 0, "", "", false, false},
        {{"/QUILLET", "/C"}, adapterUnrecognised, 0, 8, 0, "", "", false, true},
        {{"/VESKO"}, adapterVesko, 0, 8, 0, "", "", false, false},
        {{"/VESKO", "/NOPE"}, adapterUnrecognised, 0, 8, 0, "", "", false, true},
        {{"/zedebug", "/wide"}, adapterAspi, 0, 16, 1, "", "", false, false},
        {{"/ALONE", "drive.bin"}, adapterStandAlone, 0, 1, 0, "drive.bin", "", false, false},
        {{"/alone", "Rec/Drive.BIN", "/WIDE"}, adapterStandAlone, 0, 16, 0, "Rec/Drive.BIN", "", false, false},
        {{"/WIDE", "/ALONE", "x"}, adapterStandAlone, 0, 1, 0, "x", "", false, false},
        {{"/ALONE"}, adapterUnrecognised, 0, 1, 0, "", "", false, true},
        {{"/DEMO"}, adapterAspi, 0, 8, 0, "", "", true, false},
        {{"/demo", "/WIDE", "/ZEDEBUG"}, adapterAspi, 0, 16, 1, "", "", true, false},
        {{"/BUS", "Lab/Bus.txt"}, adapterAspi, 0, 8, 0, "", "Lab/Bus.txt", false, false},
        {{"/DEMO", "/bus", "b"}, adapterAspi, 0, 8, 0, "", "b", false, false},
        {{"/BUS", "b", "/DEMO"}, adapterAspi, 0, 8, 0, "", "", true, false},
        {{"/BUS"}, adapterUnrecognised, 0, 8, 0, "", "", false, true},
        {{"/X"}, adapterUnrecognised, 0, 8, 0, "", "", false, true},
        {{"/?"}, adapterUnrecognised, 0, 8, 0, "", "", false, true},
        {{"/WIDEX"}, adapterUnrecognised, 0, 8, 0, "", "", false, true},
        {{"", "/WIDE"}, adapterUnrecognised, 0, 8, 0, "", "", false, true},
        {{"/WIDE", "junk", "/ZEDEBUG"}, adapterUnrecognised, 0, 16, 0, "", "", false, true},  // stops
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments{"/opt/zeph/zephalin"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        CommandLine line = CommandLineParse(arguments);
        SCOPED_TRACE(joined(c.arguments));
        EXPECT_EQ(line.adapterType, c.adapterType);
        EXPECT_EQ(line.hostAdapterNumber, c.hostAdapterNumber);
        EXPECT_EQ(line.targetCount, c.targetCount);
        EXPECT_EQ(line.debugMode, c.debugMode);
        EXPECT_EQ(line.standAloneName, c.standAloneName);
        EXPECT_EQ(line.busFile, c.busFile);
        EXPECT_EQ(line.demo, c.demo);
        EXPECT_EQ(line.usageWanted, c.usage);
        EXPECT_EQ(line.exitStatus, c.usage ? exitStartupFailure : exitNormal);
    }
}

TEST(CommandLine, HelpAndVersionStopTheParseWhereTheyStand)
{
    struct Option {
        std::vector<std::string> arguments;
        bool usage;
        bool version;
        int exitStatus;
    };
    const Option cases[] = {
        {{"--help"}, true, false, exitNormal},
        {{"/DEMO", "/WIDE", "--help"}, true, false, exitNormal},
        {{"--help", "/X"}, true, false, exitNormal},
        {{"/X", "--help"}, true, false, exitStartupFailure},     // the bad word comes first
        {{"--HELP"}, true, false, exitStartupFailure},           // Linux options keep their case
        {{"-h"}, true, false, exitStartupFailure},
        {{"/?"}, true, false, exitStartupFailure},
        {{"--version"}, false, true, exitNormal},
        {{"/DEMO", "--version", "/X"}, false, true, exitNormal},
        {{"--version", "--help"}, false, true, exitNormal},
    };
    for (const Option& c : cases) {
        std::vector<std::string> arguments{"zephalin"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        CommandLine line = CommandLineParse(arguments);
        SCOPED_TRACE(joined(c.arguments));
        EXPECT_EQ(line.usageWanted, c.usage);
        EXPECT_EQ(line.versionWanted, c.version);
        EXPECT_EQ(line.exitStatus, c.exitStatus);
    }
}

} // namespace
