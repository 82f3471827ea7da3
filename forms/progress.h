#pragma once

// How a long operation tells the form what it is doing. The operation
// reports its steps and never draws; the form decides how they are shown.
// Code Update's download reports through it, and so will copy, format and
// the log dump.

#include <cstdint>
#include <string_view>

class Progress {
public:
    virtual ~Progress() = default;
    // What runs ("Updating Microcode...").
    virtual void title(std::string_view text) = 0;
    // The step it has come to ("Downloading Buffer: ").
    virtual void stage(std::string_view text) = 0;
    // done of total in that step: the chunk about to be sent of all chunks.
    virtual void count(uint32_t done, uint32_t total) = 0;
    // A pause begins with its text ("Waiting 30 seconds ..."), and ends.
    virtual void wait(std::string_view text) = 0;
    virtual void waitover() = 0;
};
