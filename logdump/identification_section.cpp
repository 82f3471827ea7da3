#include <algorithm>
#include <array>
#include <string>

#include "logdump/dump_sections.h"
#include "logdump/field_write.h"
#include "platform/dos_format.h"
#include "platform/result_code.h"
#include "report/result_report.h"
#include "scsi/builders.h"

namespace {

constexpr uint8_t kInquiryLength = 158;
constexpr uint8_t kPage03Length = 40;
constexpr uint8_t kPage80Length = 40;
constexpr uint8_t kPageD1Length = 84;
constexpr uint8_t kPageD2Length = 36;
constexpr int16_t kFirstLaterClass = 11;   // the report's field set changes here
constexpr int16_t kFirstLaterRecordClass = 12;   // and record 0001's here
constexpr uint16_t kNoMonth = 13;
constexpr uint16_t kNoDay = 99;
constexpr const char* kProgramFields = "ZEPHALIN_11.0E' 'Beta";

// The Inquiry data a field is taken from.
enum Source : uint8_t {
    fromInquiry,
    fromPage03,
    fromPage80,
    fromPageD1,
    fromPageD2,
    fromDate,   // the date of manufacture
};

struct Field {
    const char* label;
    Source source;
    uint16_t offset;
    uint16_t length;
};

// Report lines of classes 9 and 10, of 11 to 13, then of every class.
constexpr Field kEarlyLines[] = {
    {"               Serial No. = ", fromInquiry, 36, 8},
    {"\n       Page 80 Serial No. = ", fromPage80, 12, 8},
    {"\n       ROS Revision Level = ", fromInquiry, 32, 2},
    {"\n  RAM Load Revision Level = ", fromInquiry, 34, 2},
    {"\n       RAM uCode Load P/N = ", fromInquiry, 44, 12},
    {"\n       ROS uCode Load P/N = ", fromPage03, 24, 12},
};
constexpr Field kLaterLines[] = {
    {"                 Serial No. = ", fromInquiry, 36, 10},
    {"\n         Page 80 Serial No. = ", fromPage80, 4, 16},
    {"\n   Microcode Revision Level = ", fromInquiry, 32, 4},
    {"\n         Microcode Load P/N = ", fromInquiry, 46, 10},
};
constexpr Field kCommonLines[] = {
    {"\n   ROS Servo Revision Level = ", fromPage03, 36, 4},
    {"\n          Vendor/Product ID = ", fromInquiry, 8, 24},
    {"\n       Plant of Manufacture = ", fromInquiry, 98, 4},
    {"\n        Date of Manufacture = ", fromDate, 0, 0},
    {"\n               Assembly P/N = ", fromInquiry, 114, 12},
    {"\n                Assembly EC = ", fromInquiry, 126, 10},
    {"\n          Card Assembly P/N = ", fromInquiry, 136, 12},
    {"\n           Card Assembly EC = ", fromInquiry, 148, 10},
};
constexpr Field kPageD1Lines[] = {
    {"\n      Media Disk Definition = ", fromPageD1, 4, 16},
    {"\n        Motor Serial Number = ", fromPageD1, 20, 16},
    {"\nFlex Assembly Serial Number = ", fromPageD1, 36, 16},
    {"\n     Actuator Serial Number = ", fromPageD1, 52, 16},
};
constexpr Field kPageD2Lines[] = {{"\n         Card Serial Number = ", fromPageD2, 4, 16}};

// Record 0001 after its program and run fields, by class.
constexpr Field kEarlyRecord[] = {
    {"", fromInquiry, 36, 10}, {"", fromInquiry, 32, 2},  {"", fromInquiry, 34, 2},  {"", fromInquiry, 44, 12},
    {"", fromPage03, 24, 12},  {"", fromPage03, 36, 4},   {"", fromInquiry, 8, 24},  {"", fromInquiry, 98, 4},
    {"", fromDate, 0, 0},      {"", fromInquiry, 114, 12}, {"", fromInquiry, 126, 10}, {"", fromInquiry, 136, 12},
    {"", fromInquiry, 148, 10},
};
constexpr Field kLaterRecord[] = {
    {"", fromInquiry, 36, 10}, {"", fromInquiry, 32, 4},   {"", fromInquiry, 46, 10},  {"", fromPage03, 36, 4},
    {"", fromInquiry, 8, 24},  {"", fromInquiry, 98, 4},   {"", fromDate, 0, 0},       {"", fromInquiry, 114, 12},
    {"", fromInquiry, 126, 10}, {"", fromInquiry, 136, 12}, {"", fromInquiry, 148, 10},
};

struct Manufacture {
    uint16_t month = kNoMonth;
    uint16_t day = kNoDay;
    uint16_t year = 0;
};

// The data the section read, zeroed before each command.
struct IdentityData {
    std::span<uint8_t> inquiry;
    std::array<uint8_t, kPage03Length> page03{};
    std::array<uint8_t, kPage80Length> page80{};
    std::array<uint8_t, kPageD1Length> pageD1{};
    std::array<uint8_t, kPageD2Length> pageD2{};
    Manufacture made;

    std::span<const uint8_t> field(const Field& f) const
    {
        std::span<const uint8_t> data;
        switch (f.source) {
        case fromInquiry: data = inquiry; break;
        case fromPage03: data = page03; break;
        case fromPage80: data = page80; break;
        case fromPageD1: data = pageD1; break;
        case fromPageD2: data = pageD2; break;
        default: return {};
        }
        return data.subspan(f.offset, f.length);
    }
};

unsigned Digit(uint8_t byte)
{
    return byte & 0x0F;
}

// Year from two digits, day of the year from three; month 13, day 99 when
// the day lies in no month.
Manufacture ManufactureDate(std::span<const uint8_t> inquiry)
{
    Manufacture made;
    made.year = static_cast<uint16_t>(Digit(inquiry[102]) * 10 + Digit(inquiry[103]));
    unsigned day = Digit(inquiry[104]) * 100 + Digit(inquiry[105]) * 10 + Digit(inquiry[106]);
    constexpr unsigned kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (unsigned month = 1; day > 0 && month <= 12; ++month) {
        unsigned days = month == 2 && made.year % 4 == 0 ? 29 : kMonthDays[month - 1];
        if (day <= days) {
            made.month = static_cast<uint16_t>(month);
            made.day = static_cast<uint16_t>(day);
            break;
        }
        day -= days;
    }
    return made;
}

std::string DateText(uint16_t month, uint16_t day, uint16_t year)
{
    return DosFormat("%02d/%02d/%02d", month, day, year);
}

std::string FieldValue(const IdentityData& data, const Field& field, TextUse use)
{
    if (field.source == fromDate)
        return DateText(data.made.month, data.made.day, data.made.year);
    return FieldText(data.field(field), use);
}

void AppendLines(std::string& out, const IdentityData& data, std::span<const Field> fields)
{
    for (const Field& field : fields) {
        out += field.label;
        out += FieldValue(data, field, textInReport);
    }
}

// Inquiry into bytes, zeroed first; a failure is reported as "Inquiry".
uint16_t Inquire(DumpDrive& drive, uint8_t evpd, uint8_t page, std::span<uint8_t> bytes, bool report)
{
    std::fill(bytes.begin(), bytes.end(), uint8_t{0});
    uint16_t result = ScsiInquiry(drive.status, drive.adapter, drive.entry.targetId, evpd, page,
                                  static_cast<uint8_t>(bytes.size()), bytes);
    if (result != rcOk && report)
        ScsiErrorReport(drive.status, "Inquiry");
    return result;
}

// The text of a field up to its first zero byte.
std::string TextUpToZero(std::span<const uint8_t> bytes, TextUse use)
{
    auto end = std::find(bytes.begin(), bytes.end(), uint8_t{0});
    return FieldText(std::span<const uint8_t>(bytes.begin(), end), use);
}

std::string CsvHead(const IdentityData& data, const DumpSummary& summary, const TargetEntry& entry)
{
    std::string run = DateText(summary.month, summary.day, summary.year);
    std::string text = DosFormat("'%04d' ", 0) + "'" + TextUpToZero(summary.assembly, textInCsv) + " '" + " '" +
                       FieldText(std::span(summary.plant).first(4), textInCsv) + "' '" +
                       FieldText(std::span(summary.serial).first(10), textInCsv) + "' '" + run + "' '" +
                       summary.timeText + "' '1'\n";
    text += DosFormat("'%04d' ", 1) + "'" + kProgramFields + " ' '" + run + "' '" + summary.timeText + "' ";
    bool later = entry.driveClass >= kFirstLaterRecordClass;
    for (const Field& field : later ? std::span<const Field>(kLaterRecord) : std::span<const Field>(kEarlyRecord)) {
        text += "'";
        text += FieldValue(data, field, textInCsv) + "' ";
    }
    text += "\n";
    text += DosFormat("'%04d' '%08lX'\n", 2, static_cast<unsigned long>(entry.loadId));
    return text;
}

} // namespace

uint16_t DumpIdentification(DumpDrive& drive, DumpFiles& files, std::span<uint8_t> inquiry, DumpSummary& summary)
{
    IdentityData data;
    data.inquiry = inquiry.first(kInquiryLength);
    uint16_t result = Inquire(drive, 0, 0, data.inquiry, true);
    if (result == rcOk)
        result = Inquire(drive, 1, 0x03, data.page03, true);
    if (result == rcOk)
        result = Inquire(drive, 1, 0x80, data.page80, true);
    if (result != rcOk)
        return result;
    data.made = ManufactureDate(data.inquiry);

    bool later = drive.entry.driveClass >= kFirstLaterClass;
    std::string text;
    AppendLines(text, data, later ? std::span<const Field>(kLaterLines) : std::span<const Field>(kEarlyLines));
    AppendLines(text, data, kCommonLines);
    if (later) {
        if (Inquire(drive, 1, 0xD1, data.pageD1, false) == rcOk)
            AppendLines(text, data, kPageD1Lines);
        else
            text += "\n      Inq Page 0xD1 information not available";
        if (Inquire(drive, 1, 0xD2, data.pageD2, false) == rcOk)
            AppendLines(text, data, kPageD2Lines);
        else
            text += "\n      Inq Page 0xD2 information not available";
        text += "\n";
    }
    files.report.write(text);

    summary.plant.fill(0);
    summary.serial.fill(0);
    summary.assembly.fill(0);
    std::copy_n(&data.inquiry[114], 12, summary.assembly.begin());
    std::copy_n(&data.inquiry[98], 4, summary.plant.begin());
    std::copy_n(&data.inquiry[36], 10, summary.serial.begin());
    if (files.csv != nullptr)
        files.csv->write(CsvHead(data, summary, drive.entry));
    return DumpWritesCheck(files.report, files.csv);
}
