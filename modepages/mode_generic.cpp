#include "modepages/mode_generic.h"

namespace {

constexpr uint16_t kFirstFieldId = 2;

} // namespace

uint16_t ModeGenericFieldId(const ModeLayout& layout, size_t bufferByte)
{
    return static_cast<uint16_t>(bufferByte - layout.pagesStart + kFirstFieldId);
}

ModeResult ModeGenericStore(ModeSensed& held, size_t offset, ModeItemValue value, std::string& message)
{
    std::span<uint8_t> page = ModeCurrentPage(held);
    if (offset >= page.size())
        return modeOk;
    if (!value)
        return modeFieldUnreadable;
    const ModeDirectoryEntry& entry = held.layout.pages[held.current];
    uint16_t id = ModeGenericFieldId(held.layout, entry.offset + offset);
    if (offset < kModePageHeaderLength) {
        if (*value == page[offset])
            return modeOk;
        message = offset == 0 ? "The page code cannot be changed" : "The page length cannot be changed";
        return modeFieldRefused;
    }
    const ModeField field =
        ModeNumberRow(id, "", {}, static_cast<uint8_t>(offset), 1, {}, 5, 4, modeFieldAlwaysEditable);
    return ModeFieldStore(field, value, {page, {}}, message);
}
