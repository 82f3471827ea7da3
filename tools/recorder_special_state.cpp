#include "tools/recorder_special_state.h"

#include <cstdio>
#include <vector>

#include "platform/regular_file.h"
#include "platform/result_code.h"
#include "scsi/builders.h"

namespace {

constexpr uint8_t kVendorPage = 0x00;
constexpr uint8_t kSavedValues = 3;
constexpr uint8_t kSpecialBits = 0x1F;
constexpr uint8_t kModeDataLength = 255;
constexpr size_t kModeHeader = 4;
constexpr uint16_t kSpecialCodeMode = 4;
constexpr uint32_t kChunk = 32768;
constexpr uint16_t kDefinitionSpecial = 3;
constexpr uint16_t kDefinitionNormal = 1;

bool LogAnswers(AdapterHandle* adapter, const TargetEntry& entry)
{
    std::vector<uint8_t> block(entry.layout.blockSize);
    ScsiStatus status;
    return ScsiReadDriveLog(status, adapter, entry, entry.layout.baseAddress, 1, block) == rcOk;
}

// Vendor page 0 sent back from its saved values with the special bits set or cleared.
bool SpecialModeSwitch(AdapterHandle* adapter, const TargetEntry& entry, bool on)
{
    std::vector<uint8_t> data(kModeDataLength, 0);
    ScsiStatus status;
    if (ScsiModeSense6(status, adapter, entry.targetId, kSavedValues, kVendorPage, kModeDataLength, data) != rcOk) {
        return false;
    }
    const size_t page = kModeHeader + data[3];
    if (page + 2 >= data.size()) {
        return false;
    }
    const size_t length = std::min<size_t>(data[0] + 1u, data[3] + data[page + 1] + 6u);
    data[0] = 0;
    std::fill(data.begin() + 4, data.begin() + 8, 0);
    data[page] = 0;
    data[page + 2] = static_cast<uint8_t>((data[page + 2] & ~kSpecialBits) | (on ? kSpecialBits : 0));
    return ScsiModeSelect6(status, adapter, entry.targetId, 0, static_cast<uint8_t>(length), data) == rcOk;
}

bool SpecialCodeLoad(AdapterHandle* adapter, const TargetEntry& entry, const std::string& path, std::string& message)
{
    FileHandle file = RegularFileOpen(path);
    if (!file) {
        message = "cannot open the special code file " + path;
        return false;
    }
    std::vector<uint8_t> chunk(kChunk);
    for (uint16_t number = 0;; ++number) {
        const auto length = static_cast<uint32_t>(std::fread(chunk.data(), 1, kChunk, file.get()));
        if (length == 0) {
            break;
        }
        ScsiStatus status;
        if (ScsiWriteBuffer(status, adapter, entry.targetId, kSpecialCodeMode, number, 0, length,
                            std::span(chunk).first(length)) != rcOk) {
            message = "the drive refused chunk " + std::to_string(number) + " of the special code";
            return false;
        }
        if (length < kChunk) {
            break;
        }
    }
    ScsiStatus status;
    static_cast<void>(ScsiStartStopUnit(status, adapter, entry.targetId, 0, 1));
    return true;
}

} // namespace

bool SpecialStateEnter(AdapterHandle* adapter, const TargetEntry& entry, const std::string& specialCodePath,
                       SpecialState& state, std::string& message)
{
    if (LogAnswers(adapter, entry)) {
        return true;
    }
    if (SpecialModeSwitch(adapter, entry, true)) {
        state.modeSwitched = true;
        if (LogAnswers(adapter, entry)) {
            return true;
        }
    }
    ScsiStatus status;
    if (ScsiChangeDefinition(status, adapter, entry.targetId, kDefinitionSpecial) == rcOk) {
        state.definitionChanged = true;
        if (SpecialModeSwitch(adapter, entry, true)) {
            state.modeSwitched = true;
            if (LogAnswers(adapter, entry)) {
                return true;
            }
        }
    }
    if (specialCodePath.empty()) {
        message = "the drive refuses drive-log reads in special mode; give its special code with --special-code FILE";
        return false;
    }
    if (!SpecialCodeLoad(adapter, entry, specialCodePath, message)) {
        return false;
    }
    state.codeLoaded = true;
    if (!LogAnswers(adapter, entry)) {
        message = "the drive still refuses drive-log reads after the special code";
        return false;
    }
    return true;
}

void SpecialStateLeave(AdapterHandle* adapter, const TargetEntry& entry, const SpecialState& state)
{
    if (state.modeSwitched) {
        SpecialModeSwitch(adapter, entry, false);
    }
    if (state.definitionChanged) {
        ScsiStatus status;
        static_cast<void>(ScsiChangeDefinition(status, adapter, entry.targetId, kDefinitionNormal));
    }
}
