#pragma once

#include <string>
#include <vector>

// The program: start-up, the main screen, shut-down. arguments[0] is the
// program path. Answers the exit status (ExitStatus of shell/command_line.h).
int ProgramEntry(const std::vector<std::string>& arguments);
