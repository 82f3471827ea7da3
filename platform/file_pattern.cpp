#include "platform/file_pattern.h"

#include <algorithm>
#include <memory>

#include <dirent.h>
#include <sys/stat.h>

namespace {

// ASCII only: the locale the terminal runs in must not change what matches.
char folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Iterative wildcard match with one back-tracking point for the last '*'.
bool wildcardMatches(std::string_view pattern, std::string_view name)
{
    size_t p = 0;
    size_t n = 0;
    size_t star = std::string_view::npos;
    size_t resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || folded(pattern[p]) == folded(name[n]))) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

bool lessWithoutCase(const std::string& a, const std::string& b)
{
    auto foldedLess = [](char x, char y) {
        return static_cast<unsigned char>(folded(x)) < static_cast<unsigned char>(folded(y));
    };
    bool less = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), foldedLess);
    bool greater = std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), foldedLess);
    return less || (!greater && a < b);
}

bool isAllowedInFileName(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

struct DirectoryCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

} // namespace

bool FileNameMatches(std::string_view pattern, std::string_view name)
{
    if (pattern.empty() || wildcardMatches(pattern, name)) {
        return true;
    }
    return pattern.ends_with(".*") && wildcardMatches(pattern.substr(0, pattern.size() - 2), name);
}

FilePattern FilePatternSplit(std::string_view pattern)
{
    size_t slash = pattern.rfind('/');
    if (slash == std::string_view::npos) {
        return FilePattern{"", std::string(pattern)};
    }
    return FilePattern{std::string(pattern.substr(0, slash + 1)), std::string(pattern.substr(slash + 1))};
}

std::vector<std::string> FilesMatching(std::string_view pattern)
{
    FilePattern split = FilePatternSplit(pattern);
    std::string directory = split.directory.empty() ? "." : split.directory;
    std::vector<std::string> names;
    std::unique_ptr<DIR, DirectoryCloser> dir(opendir(directory.c_str()));
    if (!dir) {
        return names;
    }
    while (const dirent* entry = readdir(dir.get())) {
        std::string name = entry->d_name;
        if (name.empty() || name[0] == '.' || !FileNameMatches(split.name, name)) {
            continue;
        }
        struct stat info {};
        std::string path = directory + (directory.back() == '/' ? "" : "/") + name;
        if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            names.push_back(std::move(name));
        }
    }
    std::sort(names.begin(), names.end(), lessWithoutCase);
    return names;
}

std::string FileNameSanitise(std::string_view text)
{
    std::string out;
    for (char c : text) {
        if (isAllowedInFileName(c)) {
            out += c;
        }
    }
    return out;
}
