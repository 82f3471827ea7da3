#pragma once

// The mode pages of an emulated disk. Every page is kept whole (code byte,
// length byte, parameters) four times: current, changeable (a mask of the
// bits Mode Select may change), default and saved values.

#include <cstdint>
#include <span>
#include <vector>

#include "emulator/disk_config.h"

enum PageControl : uint8_t {
    pageCurrent = 0,
    pageChangeable = 1,
    pageDefault = 2,
    pageSaved = 3,
};

constexpr uint8_t kPageCodeMask = 0x3F;
constexpr uint8_t kPageSaveable = 0x80;   // PS bit of a page's first byte in Mode Sense data
constexpr uint8_t kAllPages = 0x3F;

struct ModePage {
    uint8_t code = 0;
    bool saveable = true;
    std::vector<uint8_t> current;
    std::vector<uint8_t> changeable;
    std::vector<uint8_t> defaults;
    std::vector<uint8_t> saved;

    const std::vector<uint8_t>& values(PageControl control) const;
};

// A page whose current, default and saved values are the given parameter
// bytes (the bytes after the length byte); changeable masks them.
ModePage MakeModePage(uint8_t code, std::span<const uint8_t> parameters, std::span<const uint8_t> changeable,
                      bool saveable = true);

class ModePageTable {
public:
    // Adds a page, or replaces the page of the same code.
    void put(ModePage page);
    ModePage* find(uint8_t code);
    const ModePage* find(uint8_t code) const;
    // Pages in the order Mode Sense returns them: ascending, page 0 last.
    std::vector<const ModePage*> ordered() const;
    // Current values become the saved ones (power-on, reset).
    void restoreSaved();

private:
    std::vector<ModePage> pages_;
};

// The standard pages of a disk: error recovery (01h), disconnect (02h),
// format (03h), geometry (04h), verify recovery (07h), caching (08h),
// control (0Ah) and a small vendor page (00h) that families may replace.
ModePageTable StandardModePages(const DiskConfig& config);
// Brings the format and geometry pages in line with a new block length or count.
void UpdateGeometryPages(ModePageTable& pages, const DiskConfig& config);
// Cylinders of the user area for a configuration.
uint32_t DiskCylinders(const DiskConfig& config);
