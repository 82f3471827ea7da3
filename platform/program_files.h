#pragma once

// Where the program keeps its own files: the option file and the help file
// stand beside the executable. When that directory is not writable, the
// option file moves to $XDG_CONFIG_HOME/zephalin/ (default ~/.config/zephalin/).

#include <string>

constexpr const char* kOptionFileName = "Zephalin.Opt";
constexpr const char* kHelpFileName = "Zephalin.Hlp";

struct ProgramFiles {
    std::string programDirectory;   // without a trailing slash
    std::string optionFile;
    std::string helpFile;
};

// The directory of the running executable (/proc/self/exe); "." when it cannot be read.
std::string ProgramDirectory();

// The directory the option file belongs in: programDirectory when it is a
// writable directory, else the configuration directory, which is created
// (mode 0700) when missing. xdgConfigHome and home may be null or empty.
std::string OptionFileDirectory(const std::string& programDirectory, const char* xdgConfigHome,
                                const char* home);

// The paths for this run, from the executable's directory and the environment.
ProgramFiles ProgramFilesLocate();
