#pragma once

// Where the files of a dump go: the form's directory joined with each row's
// file name, the names a dump replaces without asking, and one key for every
// name of the same file, so that two rows never write one file.

#include <string>
#include <string_view>

// The directory and the name joined with "/"; the name alone for an empty directory.
std::string DumpPath(std::string_view directory, std::string_view name);

// The name a row's file gets when its field is empty: "logdmp3.out" for
// target 3's report, "logcsv3.out" for its comma-separated file.
std::string DumpDefaultName(int target, bool csv);

// The default names of a row ("logdmp3.out", and "logdmp.out"; "logcsv3.out"
// and "logcsv.out" for the comma-separated file), in any case.
bool DumpNameExempt(std::string_view name, int target, bool csv);

// The absolute path with "." and ".." resolved and links followed as far as
// they exist: equal for two names of one file.
std::string DumpPathKey(const std::string& path);
