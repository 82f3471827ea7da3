#include "utility/read_defect_data.h"

#include <array>
#include <vector>

#include "forms/colour_names.h"
#include "forms/message_box.h"
#include "platform/byte_order.h"
#include "platform/dos_format.h"
#include "platform/file_replace.h"
#include "platform/text_file.h"
#include "report/result_report.h"
#include "scsi/builders.h"
#include "scsi/debug_dump.h"
#include "scsi/program_settings.h"
#include "scsi/scsi_status.h"

namespace {

constexpr uint64_t kLargestRequest = 65536;
constexpr uint32_t kLargestAnswer = 65520;
constexpr size_t kUnitErrorByte = 20;

constexpr const char* kFormatRefused = "Requested defect list format\ndoes not match retrurned format";
constexpr const char* kLengthRefused = "Defect list longer than 64K\n";

// The unit error codes of a check condition the run reports and goes on after.
struct GoingOn {
    uint16_t unitError;
    const char* report;
};
constexpr GoingOn kGoingOn[] = {
    {0x0106, kFormatRefused},
    {0x0107, kFormatRefused},
    {0x010A, kLengthRefused},
};

uint16_t readList(ScsiStatus& status, AdapterHandle* adapter, const DefectRequest& request, std::span<uint8_t> buffer)
{
    return ScsiReadDefectData12(status, adapter, request.target, static_cast<uint32_t>(buffer.size()), request.glist,
                                request.plist, request.bytesFromIndex, buffer);
}

bool isCheckCondition(const ScsiStatus& status)
{
    return status.targetStatus == targetCheckCondition;
}

// The text of a check condition the run goes on after, or nullptr.
const char* goingOnReport(const ScsiStatus& status)
{
    uint16_t unitError = ReadBe16(&status.sense[kUnitErrorByte]);
    for (const GoingOn& code : kGoingOn) {
        if (code.unitError == unitError)
            return code.report;
    }
    return nullptr;
}

} // namespace

DefectReadSize DefectReadSizeOf(uint32_t entries)
{
    if (entries == 0)
        return {kDefectHeader12Bytes, defectSizeHeaderOnly};
    uint64_t bytes = (uint64_t{entries} + 1) * kDefectDescriptorBytes;
    if (bytes > kLargestRequest)
        return {kLargestAnswer, defectSizeTooLarge};
    return {static_cast<uint32_t>(bytes), defectSizeAsAsked};
}

uint16_t DefectListLength(AdapterHandle* adapter, const DefectRequest& request, uint32_t& listLength)
{
    listLength = 0;
    std::array<uint8_t, kDefectHeader12Bytes> header{};
    ScsiStatus status;
    if (readList(status, adapter, request, header) != rcOk) {
        if (!isCheckCondition(status)) {
            failurebox("SCSI Bus or Controller Error");
            return rcFailed;
        }
        ScsiErrorReport(status, kFormatRefused);
    }
    DefectList list = DefectListOf12(std::span<const uint8_t>(header).first(status.transferred));
    listLength = list.total * kDefectDescriptorBytes;
    return rcOk;
}

uint16_t DefectListSave(AdapterHandle* adapter, const DefectRequest& request, uint32_t bytes,
                        const std::string& path, const DefectProgress& progress)
{
    std::vector<uint8_t> buffer(bytes, 0);
    ScsiStatus status;
    if (readList(status, adapter, request, buffer) != rcOk) {
        if (!isCheckCondition(status)) {
            failurebox("SCSI BUS or Controller Error");
            return rcFailed;
        }
        const char* report = goingOnReport(status);
        ScsiErrorReport(status, report != nullptr ? report : "Read Defect Data");
        if (report == nullptr)
            return rcCommandError;
    }
    std::span<const uint8_t> received = std::span<const uint8_t>(buffer).first(status.transferred);
    DefectList list = DefectListOf12(received);
    std::string text = DosFormat("Total Number of defects: %u\n", list.total) +
                       DosFormat("Number of defects returned: %u\n", list.returned());
    // A string takes every part: nothing to fail.
    DefectListWrite(
        list,
        [&text](std::string_view part) {
            text += part;
            return true;
        },
        progress);
    if (Settings().debugMode != 0)
        DebugDumpAppend(kRawListFile, DebugDumpText(received));
    if (FileReplaceAtomically(path, TextWithCrLf(text)) != rcOk) {
        messagebox(colourWhite, colourRed, "Could not open output file");
        return rcDataFileError;
    }
    return rcOk;
}
