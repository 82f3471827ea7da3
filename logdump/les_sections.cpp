#include "logdump/les_sections.h"

#include <algorithm>
#include <array>

#include "logdump/field_write.h"
#include "logdump/mode_data.h"
#include "platform/byte_order.h"
#include "platform/dos_format.h"

namespace {

constexpr size_t kHexDumpMaximum = 512;
constexpr size_t kHexDumpLine = 16;
constexpr uint8_t kFirstShownByte = 0x20;

// Inquiry fields: label, offset and length.
struct InquiryField {
    const char* label;
    size_t offset;
    size_t length;
};

constexpr InquiryField kSerialFields[] = {
    {"Drive Serial Number: ", 36, 8},
    {"\nVendor ID: ", 8, 8},
    {"\nProduct ID: ", 16, 16},
    {"\nProduct Revision Level: ", 32, 4},
};
constexpr size_t kSerialFieldsEnd = 44;

constexpr uint8_t kPageCodeMask = 0x7F;
constexpr size_t kDescriptorEnd = 12;   // 4-byte header and one 8-byte block descriptor

} // namespace

std::string LesHexDump(std::span<const uint8_t> bytes)
{
    bytes = bytes.first(std::min(bytes.size(), kHexDumpMaximum));
    std::string text;
    for (size_t line = 0; line < bytes.size(); line += kHexDumpLine) {
        std::span<const uint8_t> row = bytes.subspan(line, std::min(kHexDumpLine, bytes.size() - line));
        text += DosFormat("%04X : ", static_cast<unsigned>(line));
        for (uint8_t byte : row)
            text += DosFormat("%02X ", byte);
        text.append(3 * (kHexDumpLine - row.size()), ' ');
        text += ": ";
        for (uint8_t byte : row)
            text += byte < kFirstShownByte ? '.' : static_cast<char>(byte);
        text += '\n';
    }
    text += '\n';
    return text;
}

std::string LesDriveSerial(std::span<const uint8_t> inquiry)
{
    // Bytes the drive did not return read as zero: blanks.
    std::array<uint8_t, kSerialFieldsEnd> fields{};
    std::copy_n(inquiry.begin(), std::min(inquiry.size(), fields.size()), fields.begin());
    std::string text;
    for (const InquiryField& field : kSerialFields) {
        text += field.label;
        text += FieldText(std::span(fields).subspan(field.offset, field.length), textInReport);
    }
    text += "\n\n";
    return text;
}

std::string LesModePages(std::span<const uint8_t> data)
{
    const size_t end = ModeDataEnd(data);
    const size_t firstPage = ModeFirstPage(data);
    std::string text = "header: ";
    for (size_t i = 0; i < firstPage; ++i)
        text += DosFormat(" %02X", data[i]);
    text += '\n';
    for (size_t at = firstPage; at < end;) {
        size_t length = ModePageLength(data, at, end);
        length = length == 0 ? end - at : std::min(length, end - at);
        text += DosFormat("Pg %02X: ", data[at] & kPageCodeMask);
        for (size_t i = at; i < at + length; ++i)
            text += DosFormat("%02X ", data[i]);
        text += '\n';
        at += length;
    }
    const bool descriptor = firstPage >= kDescriptorEnd;
    text += DosFormat("\nBlock Size = %u", descriptor ? unsigned{ReadBe16(&data[10])} : 0u);
    text += DosFormat("\nFile Capacity (Blocks) = %lu\n\n",
                      descriptor ? static_cast<unsigned long>(ReadBe24(&data[5])) : 0ul);
    return text;
}
