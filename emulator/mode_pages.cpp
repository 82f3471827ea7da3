#include "emulator/mode_pages.h"

#include <algorithm>
#include <array>

#include "platform/byte_order.h"

namespace {

struct PageDefaults {
    uint8_t code;
    std::array<uint8_t, 22> parameters;
    std::array<uint8_t, 22> changeable;
    uint8_t length;
};

// Parameter bytes (page byte 2 on) of the pages that do not follow the geometry.
constexpr PageDefaults kFixedPages[] = {
    {0x01, {0xC0, 0x08, 0x0B, 0, 0, 0, 0x08, 0, 0, 0}, {0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0, 0xFF, 0xFF}, 0x0A},
    {0x02, {0x80, 0x80}, {0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF}, 0x0E},
    {0x07, {0x00, 0x08, 0x0B}, {0x0F, 0xFF, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF}, 0x0A},
    {0x08, {0x04, 0x00, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}, {0x05, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0x0A},
    {0x0A, {}, {0x01, 0xF3}, 0x06},
    {0x00, {}, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0x0E},
};

constexpr uint8_t kFormatPage = 0x03;
constexpr uint8_t kGeometryPage = 0x04;
constexpr uint8_t kGeometryLength = 0x16;
constexpr uint8_t kHardSectored = 0x40;

std::vector<uint8_t> PageBytes(uint8_t code, std::span<const uint8_t> parameters)
{
    std::vector<uint8_t> page(2 + parameters.size());
    page[0] = code;
    page[1] = static_cast<uint8_t>(parameters.size());
    std::copy(parameters.begin(), parameters.end(), page.begin() + 2);
    return page;
}

std::array<uint8_t, kGeometryLength> FormatParameters(const DiskConfig& config)
{
    std::array<uint8_t, kGeometryLength> p{};
    WriteBe16(&p[0], config.heads);            // tracks per zone: one cylinder
    WriteBe16(&p[8], config.sectorsPerTrack);
    WriteBe16(&p[10], static_cast<uint16_t>(config.blockLength));
    WriteBe16(&p[12], 1);                      // interleave
    p[18] = kHardSectored;
    return p;
}

std::array<uint8_t, kGeometryLength> GeometryParameters(const DiskConfig& config)
{
    std::array<uint8_t, kGeometryLength> p{};
    uint32_t cylinders = DiskCylinders(config);
    WriteBe24(&p[0], cylinders);
    p[3] = config.heads;
    WriteBe24(&p[4], cylinders);               // write precompensation: none
    WriteBe24(&p[7], cylinders);               // reduced write current: none
    WriteBe16(&p[18], config.rotationRate);
    return p;
}

void SetAllValues(ModePage& page, std::span<const uint8_t> parameters)
{
    page.current = PageBytes(page.code, parameters);
    page.defaults = page.current;
    page.saved = page.current;
}

} // namespace

const std::vector<uint8_t>& ModePage::values(PageControl control) const
{
    switch (control) {
    case pageChangeable: return changeable;
    case pageDefault: return defaults;
    case pageSaved: return saved;
    case pageCurrent: break;
    }
    return current;
}

ModePage MakeModePage(uint8_t code, std::span<const uint8_t> parameters, std::span<const uint8_t> changeable,
                      bool saveable)
{
    ModePage page;
    page.code = code & kPageCodeMask;
    page.saveable = saveable;
    SetAllValues(page, parameters);
    std::vector<uint8_t> mask(parameters.size(), 0);
    std::copy_n(changeable.begin(), std::min(changeable.size(), mask.size()), mask.begin());
    page.changeable = PageBytes(page.code, mask);
    return page;
}

void ModePageTable::put(ModePage page)
{
    if (ModePage* existing = find(page.code)) {
        *existing = std::move(page);
        return;
    }
    pages_.push_back(std::move(page));
}

ModePage* ModePageTable::find(uint8_t code)
{
    for (ModePage& page : pages_)
        if (page.code == code)
            return &page;
    return nullptr;
}

const ModePage* ModePageTable::find(uint8_t code) const
{
    return const_cast<ModePageTable*>(this)->find(code);
}

std::vector<const ModePage*> ModePageTable::ordered() const
{
    std::vector<const ModePage*> list;
    for (const ModePage& page : pages_)
        list.push_back(&page);
    // Page 0 sorts last: its code plus 40h lies above every other page code.
    auto key = [](const ModePage* page) { return page->code == 0 ? 0x40 : page->code; };
    std::sort(list.begin(), list.end(), [&](const ModePage* a, const ModePage* b) { return key(a) < key(b); });
    return list;
}

void ModePageTable::restoreSaved()
{
    for (ModePage& page : pages_)
        page.current = page.saved;
}

uint32_t DiskCylinders(const DiskConfig& config)
{
    uint64_t perCylinder = uint64_t{config.heads} * config.sectorsPerTrack;
    if (perCylinder == 0)
        return 0;
    return static_cast<uint32_t>((config.blockCount + perCylinder - 1) / perCylinder);
}

ModePageTable StandardModePages(const DiskConfig& config)
{
    ModePageTable table;
    auto present = [&config](uint8_t code) {
        return std::find(config.absentModePages.begin(), config.absentModePages.end(), code) ==
               config.absentModePages.end();
    };
    for (const PageDefaults& page : kFixedPages)
        if (present(page.code))
            table.put(MakeModePage(page.code, std::span(page.parameters).first(page.length),
                                   std::span(page.changeable).first(page.length)));
    std::array<uint8_t, kGeometryLength> none{};
    if (present(kFormatPage))
        table.put(MakeModePage(kFormatPage, FormatParameters(config), none));
    if (present(kGeometryPage))
        table.put(MakeModePage(kGeometryPage, GeometryParameters(config), none));
    return table;
}

void UpdateGeometryPages(ModePageTable& pages, const DiskConfig& config)
{
    if (ModePage* page = pages.find(kFormatPage))
        SetAllValues(*page, FormatParameters(config));
    if (ModePage* page = pages.find(kGeometryPage))
        SetAllValues(*page, GeometryParameters(config));
}
