#include "logdump/drive_identify.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "platform/byte_order.h"
#include "platform/console.h"
#include "platform/dos_format.h"
#include "platform/result_code.h"
#include "scsi/builders.h"
#include "scsi/debug_output.h"
#include "scsi/drive_models.h"
#include "scsi/program_settings.h"

const char* const kFamilyHost = "Host";
const char* const kFamilyNoConnection = "No Connection";
const char* const kFamilyUnknown = "Unknown";

namespace {

constexpr uint8_t kStandardLength = 255;
constexpr uint8_t kPageLoadId = 0x03;
constexpr uint8_t kPageLoadIdLength = 12;
constexpr uint8_t kPageIdentifiers = 0x83;
constexpr uint8_t kPageIdentifiersLength = 255;
constexpr size_t kProductIdOffset = 16;
constexpr size_t kLoadIdOffset = 8;
constexpr size_t kPageLengthOffset = 2;
constexpr size_t kPageHeaderLength = 4;
constexpr uint8_t kNaa5First = 0x50;
constexpr uint8_t kNaa5Second = 0x05;
constexpr size_t kDebugBytes = 16;

using InquiryBuffer = std::array<uint8_t, 255>;

// Sends one Inquiry into a zeroed buffer, so that a failed or short answer
// leaves no earlier bytes behind.
uint16_t Inquiry(ScsiStatus& status, AdapterHandle* adapter, uint8_t id, uint8_t evpd, uint8_t page, uint8_t length,
                 InquiryBuffer& buffer)
{
    buffer.fill(0);
    return ScsiInquiry(status, adapter, id, evpd, page, length, std::span<uint8_t>(buffer.data(), length));
}

void PrintInquiryError(uint8_t id)
{
    ConsolePrint(DosFormat("Inquiry error on Target %d\n", id));
}

// The first 50h 05h within the bytes the page returned marks a world-wide
// name; its 8 bytes must lie within them too.
std::optional<WorldWideName> FindWorldWideName(const InquiryBuffer& page, size_t allocated)
{
    size_t returned = std::min<size_t>(allocated, kPageHeaderLength + ReadBe16(page.data() + kPageLengthOffset));
    WorldWideName name{};
    for (size_t i = 0; i + name.size() <= returned; ++i) {
        if (page[i] == kNaa5First && page[i + 1] == kNaa5Second) {
            std::copy_n(page.begin() + i, name.size(), name.begin());
            return name;
        }
    }
    return std::nullopt;
}

void NoConnection(TargetEntry& entry)
{
    entry.familyName = kFamilyNoConnection;
    entry.driveClass = kDriveClassNone;
    entry.interfaceKind = interfaceNone;
    entry.layout.blockSize = 0;
}

} // namespace

void DriveIdentify(ScsiStatus& status, AdapterHandle* adapter, TargetEntry& entry, uint8_t id, uint8_t hostId)
{
    entry = TargetEntry{};
    entry.targetId = id;
    if (id == hostId) {
        entry.familyName = kFamilyHost;
        return;
    }
    if (id >= Settings().targetCount) {
        NoConnection(entry);
        return;
    }
    static_cast<void>(ScsiTestUnitReady(status, adapter, id));   // absorbs a pending unit attention
    if (ScsiTestUnitReady(status, adapter, id) != rcOk && status.targetStatus != targetCheckCondition) {
        NoConnection(entry);
        return;
    }

    DriveIdentification drive;
    InquiryBuffer buffer;
    if (Inquiry(status, adapter, id, 0, 0, kStandardLength, buffer) == rcOk)
        std::copy_n(buffer.begin() + kProductIdOffset, drive.productId.size(), drive.productId.begin());
    else
        PrintInquiryError(id);

    if (Inquiry(status, adapter, id, 1, kPageLoadId, kPageLoadIdLength, buffer) == rcOk)
        drive.loadId = ReadBe32(buffer.data() + kLoadIdOffset);

    bool debug = Settings().debugMode != 0;
    if (Inquiry(status, adapter, id, 1, kPageIdentifiers, kPageIdentifiersLength, buffer) == rcOk) {
        drive.worldWideName = FindWorldWideName(buffer, kPageIdentifiersLength);
        if (debug) {
            DebugPrintBytes(std::span<const uint8_t>(buffer.data(), kDebugBytes));
            DebugWaitKey();
        }
    } else if (debug) {
        PrintInquiryError(id);
        ConsolePrint(DosFormat("host: %02X\ntarget: %02X\nscsi: %02X\n", status.hostStatus, status.targetStatus,
                               status.completion));
        DebugWaitKey();
    }

    entry.loadId = drive.loadId;
    const DriveFamily* family = DriveModelLookup(drive);
    if (family == nullptr) {
        entry.familyName = kFamilyUnknown;
        return;
    }
    entry.familyName = family->name;
    entry.driveClass = family->driveClass;
    entry.interfaceKind = family->interfaceKind;
    entry.layout.blockSize = family->logBlockSize;
}
