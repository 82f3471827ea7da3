#include <algorithm>
#include <string>

#include "logdump/dump_sections.h"
#include "logdump/mode_data.h"
#include "platform/byte_order.h"
#include "platform/dos_format.h"
#include "platform/result_code.h"
#include "report/result_report.h"
#include "scsi/builders.h"

namespace {

constexpr uint8_t kModeSenseLength = 255;
constexpr uint8_t kCurrentValues = 0;
constexpr uint8_t kAllPages = 0x3F;
constexpr uint8_t kPageCodeMask = 0x7F;
constexpr size_t kHeaderLength = 4;
constexpr size_t kDescriptorLength = 8;
constexpr int kPageRecordBase = 100;

// Block size (descriptor bytes 6 and 7) and the four bytes before the block
// length (density code and block count), as the report has always read
// them; none without a whole descriptor.
ModeValues ValuesOf(std::span<const uint8_t> data)
{
    if (ModeFirstPage(data) < kHeaderLength + kDescriptorLength)
        return {};
    return {ReadBe16(&data[10]), ReadBe32(&data[4])};
}

} // namespace

uint16_t DumpModeParameters(DumpDrive& drive, DumpFiles& files, std::span<uint8_t> buffer, ModeValues& values)
{
    values = {};
    std::span<uint8_t> data = buffer.first(kModeSenseLength);
    std::fill(data.begin(), data.end(), uint8_t{0});
    if (ScsiModeSense6(drive.status, drive.adapter, drive.entry.targetId, kCurrentValues, kAllPages,
                       kModeSenseLength, data) != rcOk) {
        ScsiErrorReport(drive.status, "Mode Sense (I)");
        files.report.write("\n ****************************************"
                           "\n *Unable to dump Current Mode Parameters*"
                           "\n ****************************************"
                           "\n ");
        return DumpWritesCheck(files.report, nullptr);
    }
    size_t firstPage = ModeFirstPage(data);
    std::vector<ModePageSpan> pages = ModePages(data);
    values = ValuesOf(data);

    std::string text = "\n            Current Mode Parameters\n            -----------------------\n header: ";
    std::string record = "'0199' ";
    for (size_t i = 0; i < firstPage; ++i) {
        text += DosFormat(" %02X", data[i]);
        record += DosFormat("'%02X' ", data[i]);
    }
    text += "\n";
    record += "\n";
    for (const ModePageSpan& page : pages) {
        unsigned code = data[page.offset] & kPageCodeMask;
        text += DosFormat("Pg %02X: ", code);
        record += DosFormat("'%04d' ", kPageRecordBase + static_cast<int>(code));
        for (size_t i = page.offset; i < page.offset + page.length; ++i) {
            text += DosFormat("%02X ", data[i]);
            record += DosFormat("'%02X' ", data[i]);
        }
        text += "\n";
        record += "\n";
    }
    text += DosFormat("\n\n\n               Block Size = %u\n   File Capacity (Blocks) = %lu\n", values.blockSize,
                      static_cast<unsigned long>(values.capacity));
    files.report.write(text);
    if (files.csv != nullptr)
        files.csv->write(record);
    return DumpWritesCheck(files.report, files.csv);
}
