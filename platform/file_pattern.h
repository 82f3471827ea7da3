#pragma once

// File-name patterns as the operator types them: '*' any run of characters,
// '?' one character, matched without regard to case. A pattern ending in
// ".*" also matches names without a point, so "*.*" (and an empty pattern)
// matches every file.

#include <string>
#include <string_view>
#include <vector>

bool FileNameMatches(std::string_view pattern, std::string_view name);

struct FilePattern {
    std::string directory;   // as typed, with its trailing '/'; empty for the current directory
    std::string name;        // the pattern of the name part
};

FilePattern FilePatternSplit(std::string_view pattern);

// Names (without directory) of the regular files in the pattern's directory
// that match its name part, hidden files (leading '.') left out, sorted by
// name without regard to case.
std::vector<std::string> FilesMatching(std::string_view pattern);

// A file name built from drive data keeps only A-Z a-z 0-9 . _ -
std::string FileNameSanitise(std::string_view text);
