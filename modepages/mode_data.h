#pragma once

// The mode data the editor holds: the Mode Sense answer and the changeable
// mask (255 bytes each, the most a Mode Sense (6) can bring), what the walk
// through their pages found, and the state the editor's screens consult.
// Layout of both: the 4-byte header (byte 0 mode data length, byte 3 block
// descriptor length), the block descriptor, then pages of a code byte, a
// length byte L and L bytes.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "modepages/mode_form.h"
#include "modepages/mode_result.h"

constexpr size_t kModeBufferLength = 255;
constexpr size_t kModeHeaderLength = 4;
constexpr size_t kModeDescriptorLength = 8;
constexpr size_t kModePageHeaderLength = 2;   // a page's code and length bytes
constexpr size_t kModeDirectoryMaximum = 100;
constexpr uint8_t kModePageCodeMask = 0x3F;
constexpr uint8_t kModePsBit = 0x80;
constexpr uint8_t kModeAnyPage = 0x3F;

using ModeBuffer = std::array<uint8_t, kModeBufferLength>;

struct ModeDirectoryEntry {
    uint8_t code;
    uint8_t offset;   // of the page's code byte in the buffer
    uint8_t size;     // L + 2

    bool operator==(const ModeDirectoryEntry&) const = default;
};

struct ModeLayout {
    uint8_t end = 0;          // bytes of mode data held: mode data length + 1, at most 255
    uint8_t pagesStart = 0;   // 4 + block descriptor length
    bool whole = false;       // the length fits the buffer and the pages fill the data exactly
    std::vector<ModeDirectoryEntry> pages;   // whole pages in order, at most 100

    bool operator==(const ModeLayout&) const = default;
};

// The walk of one Mode Sense answer: the block descriptor length must be 0
// or 8 and the data at least as long as the header and descriptor. The
// walk stops at the data's end, at a page that runs past it and after 100
// pages. Clears the PS bit of every page it records.
ModeResult ModeLayoutParse(ModeBuffer& bytes, ModeLayout& layout);

struct ModeSensed {
    ModeBuffer data{};
    ModeBuffer mask{};
    ModeLayout layout;
    ModeLayout maskLayout;
    bool sensed = false;      // a sense succeeded and its form was built
    uint8_t target = 0;       // the target the data came from
    size_t current = 0;       // index of the current page in layout.pages

    bool operator==(const ModeSensed&) const = default;
};

// The held data and the copy a repeated sense is undone from.
struct ModeBuffers {
    ModeSensed held;
    ModeSensed copy;
};

// The bytes a form reads its fields from, and the mask bytes that say which
// bits may change: the current page and the mask's page of the same code
// (none when the mask has no such page), or header and descriptor for the
// header form. Fields past their ends are blank.
struct ModeFormBytes {
    std::span<uint8_t> page;
    std::span<const uint8_t> mask;
};
ModeFormBytes ModeFormBytesOf(ModeSensed& sensed, const ModePageForm& form);

// The current page's bytes (empty when nothing was found).
std::span<uint8_t> ModeCurrentPage(ModeSensed& sensed);
// F8 (+1) and F7 (-1): the next or previous page of the directory, wrapping.
void ModeCurrentStep(ModeSensed& sensed, int step);
