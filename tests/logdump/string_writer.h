#pragma once

// A dump writer that keeps what was written, and can be told to fail from
// the n-th write on (a full disk).

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

#include "logdump/dump_writer.h"

class StringWriter : public DumpWriter {
public:
    explicit StringWriter(std::string path = "memory.out") : path_(std::move(path)) {}

    bool write(std::string_view text) override
    {
        if (writes_++ >= failFrom)
            failed_ = true;
        if (!failed_)
            text_ += text;
        return !failed_;
    }
    bool failed() const override { return failed_; }
    const std::string& path() const override { return path_; }
    const std::string& text() const { return text_; }
    void clear() { text_.clear(); }

    size_t failFrom = std::numeric_limits<size_t>::max();   // writes counted from 0

private:
    std::string path_;
    std::string text_;
    size_t writes_ = 0;
    bool failed_ = false;
};
