#pragma once

#include <string>
#include <vector>

// The program: start-up, the run, shut-down. arguments[0] is the program
// path. interactive: an operator at a terminal answers the prompts. Answers
// the exit status (ExitStatus of shell/command_line.h).
int ProgramEntry(const std::vector<std::string>& arguments, bool interactive);
