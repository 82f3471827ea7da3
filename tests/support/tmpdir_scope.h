#pragma once

// TMPDIR set for the life of the scope, put back after.

#include <cstdlib>
#include <string>

class TmpdirScope {
public:
    explicit TmpdirScope(const std::string& folder)
    {
        const char* old = std::getenv("TMPDIR");
        had_ = old != nullptr;
        old_ = had_ ? old : "";
        setenv("TMPDIR", folder.c_str(), 1);
    }
    ~TmpdirScope()
    {
        if (had_)
            setenv("TMPDIR", old_.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    TmpdirScope(const TmpdirScope&) = delete;
    TmpdirScope& operator=(const TmpdirScope&) = delete;

private:
    bool had_ = false;
    std::string old_;
};
