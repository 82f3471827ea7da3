#pragma once

// The current directory set for the life of the scope, put back after.

#include <filesystem>
#include <string>

class CurrentDirectoryScope {
public:
    explicit CurrentDirectoryScope(const std::string& folder) { std::filesystem::current_path(folder); }
    ~CurrentDirectoryScope() { std::filesystem::current_path(home_); }
    CurrentDirectoryScope(const CurrentDirectoryScope&) = delete;
    CurrentDirectoryScope& operator=(const CurrentDirectoryScope&) = delete;

private:
    std::filesystem::path home_ = std::filesystem::current_path();
};
