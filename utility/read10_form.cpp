#include <array>
#include <vector>

#include "forms/message_box.h"
#include "platform/byte_order.h"
#include "report/result_report.h"
#include "scsi/builders.h"
#include "utility/read_data.h"
#include "utility/unit_commands.h"
#include "utility/unit_form.h"
#include "utility/utility_forms.h"

namespace {

constexpr uint16_t kFileTypeBoxId = 0;
constexpr uint16_t kLbaFieldId = 1;
constexpr uint16_t kLengthFieldId = 2;
constexpr uint16_t kNameFieldId = 3;

constexpr FormItem kItems[] = {
    kUnitTargetField,
    formfield(kLbaFieldId, 40, 11, 13, 12, fieldNumeric, {.key = "ReadLBA", .size = 4, .format = formatUnsigned}),
    formfield(kLengthFieldId, 40, 13, 9, 8, fieldNumeric, {.key = "ReadLength", .format = formatUnsigned, .defaultValue = 255}),
    DataFileTypeBox(kFileTypeBoxId, 40, 15, {.key = "ReadFileType", .defaultValue = dataFileZephalin}),
    formfield(kNameFieldId, 40, 17, 31, 30, fieldText,
              {.key = "ReadName", .format = formatText, .defaultText = "OUTPUT.OUT"}),
    formtext(0, 26, 1, "Orvane Storage Systems Division", kHeading),
    formtext(1, 36, 2, "Read (10)", kHeading),
    formtext(2, 33, 3, "", kPlain),
    formtext(3, 30, 8, "Target ID", kPlain),
    formtext(4, 30, 11, "LBA", kPlain),
    formtext(5, 30, 13, "Length", kPlain),
    formtext(6, 30, 15, "File Type", kPlain),
    formtext(7, 30, 17, "File Name", kPlain),
};
constexpr FormSection kSections[] = {{.items = kItems}, {.items = kUnitLegend<8>}};
constexpr FormDefinition kForm = {kSections, "Read"};

constexpr int64_t kHighestLba = 0xFFFFFFFF;
constexpr int64_t kHighestLength = 0xFFFF;
constexpr int kWorkRow = 19;
constexpr size_t kBlockLengthByte = 4;

FormAnswer read10(Screen& screen, AdapterHandle* adapter, uint8_t target)
{
    int type = UnitBoxValue(screen, kFileTypeBoxId);
    if (type < 0) {
        return UnitLeave(rcFailed);
    }
    int64_t lba = UnitFieldChecked(screen, kLbaFieldId, kHighestLba, "Invalid lba");
    int64_t length = lba < 0 ? -1 : UnitFieldChecked(screen, kLengthFieldId, kHighestLength, "Invalid length");
    if (length < 0) {
        return UnitRetry();
    }
    UnitRowsBlank({kKeyLegendRow, kWorkRow});
    std::array<uint8_t, 8> capacity{};
    ScsiStatus status;
    if (ScsiReadCapacity(status, adapter, target, 0, 0, capacity) != rcOk) {
        return UnitLeave(ScsiStatusFirstReport(status, "Read (10)"));
    }
    uint32_t blockLength = ReadBe32(&capacity[kBlockLengthByte]);
    uint32_t size = 0;
    if (BlockReadSize(blockLength, static_cast<uint32_t>(length), size) != rcOk) {
        return UnitLeave(rcFailed);
    }
    std::vector<uint8_t> data(size, 0);
    // With blocks to read the block length is at most the size; with none it moves nothing.
    uint16_t readLength = static_cast<uint16_t>(length == 0 ? 0 : blockLength);
    if (ScsiRead10(status, adapter, target, static_cast<uint32_t>(lba), static_cast<uint16_t>(length), data,
                   readLength) != rcOk) {
        if (status.targetStatus != targetCheckCondition) {
            failurebox("SCSI Bus or Controller Error (READ)");
            return UnitLeave(rcFailed);
        }
        ScsiErrorReport(status, "Read (10). Data file will be created.");
    }
    UnitRowsBlank({8, 11, 13, 15, 16, 17});
    return UnitLeave(ReadDataShowAndSave(data, entryfieldtext(screen, kNameFieldId), static_cast<DataFileType>(type)));
}

constexpr UnitForm kUnitForm = {&kForm, kFormLeft, nullptr, read10};

} // namespace

uint16_t Read10Run(AdapterHandle* adapter, OptionStore& store)
{
    return UnitFormRun(kUnitForm, adapter, store);
}
