#include "cso/cso_log.h"

#include <algorithm>

#include "platform/byte_order.h"
#include "platform/clock.h"
#include "platform/dos_format.h"
#include "platform/program_version.h"

namespace {

const std::string kRule80(80, '-');
const std::string kRule78(78, '-');

constexpr const char* kBanner = "ZEPHALIN CSO Output V8.1";
constexpr const char* kColumnHeading =
    "  Date     Time   Op    LBA    Cnt CL KY CD QL  UEC  LBAerr   CYL HD Sec Retry";
constexpr size_t kDumpLine = 16;
constexpr size_t kDumpBefore = 16;
constexpr size_t kDumpAfter = 15;

void dumphalf(std::string& text, const char* title, std::span<const uint8_t> bytes, size_t first, size_t last)
{
    text += title;
    text += "\n      ";
    for (size_t column = 0; column < kDumpLine; ++column) {
        text += DosFormat("%02X ", static_cast<unsigned>(column));
    }
    text += '\n';
    size_t line = 0;
    for (size_t at = first; at <= last; ++at) {
        const size_t n = at - first;
        if (n % kDumpLine == 0) {
            text += DosFormat("00%02X  ", static_cast<unsigned>(line++));
        }
        text += DosFormat("%02x ", bytes[at]);
        if (n % kDumpLine == kDumpLine - 1 || at == last) {
            text += '\n';
        }
    }
}

} // namespace

std::string CsoTimeText() { return CalendarTimeText(ClockCalendarNow()); }

std::string CsoDateText() { return CalendarDateText(ClockCalendarNow()); }

std::string CsoBytesText(double bytes) { return DosFormat("%11.5e", bytes); }

std::string CsoLogHeader(const CsoTarget& target, uint8_t id, bool extended)
{
    std::string text = kRule80 + "\n\n";
    text += std::string(kBanner) + std::string(kProgramNotice) + "\n\n";
    text += DosFormat("CSO for Target %1d Started at %s %s\n\n\n", id, CsoTimeText().c_str(), CsoDateText().c_str());
    text += DosFormat("     Target Block Size =  %u\n\n", target.blockLength);
    text += DosFormat(" Range of LBAs to Test :  Min = %-10lu        Max = %-10lu\n",
                      static_cast<unsigned long>(target.minLba), static_cast<unsigned long>(target.maxLba));
    text += DosFormat("# of LBA's To Transfer :  Min = %-8u          Max = %-8u\n\n", target.minimumTransfer,
                      target.maximumTransfer);
    text += kRule80 + "\n\n";
    if (!extended) {
        text += std::string("\n") + kColumnHeading + "\n" + kRule78 + "\n";
    }
    return text;
}

CsoSenseFields CsoSenseOf(const ScsiStatus& status)
{
    const auto& s = status.sense;
    return {s[0],
            static_cast<uint8_t>(s[2] & 0x0F),
            s[12],
            s[13],
            ReadBe16(&s[20]),
            ReadBe32(&s[3]),
            ReadBe16(&s[24]),
            s[26],
            ReadBe16(&s[28]),
            ReadBe16(&s[16])};
}

std::string CsoOneLineReport(const ScsiStatus& status, const std::string& date, const std::string& time,
                             uint8_t opcode, uint32_t lba, uint16_t count)
{
    const CsoSenseFields f = CsoSenseOf(status);
    return DosFormat("%s %s %02X %08lX %04X %02X %02X %02X %02X %04X %08lX %04X %02X %04X %04X\n", date.c_str(),
                     time.c_str(), opcode, static_cast<unsigned long>(lba), count, f.responseCode, f.key, f.asc,
                     f.ascq, f.unitError, static_cast<unsigned long>(f.information), f.cylinder, f.head, f.sector,
                     f.retries);
}

std::string CsoMiscompareDump(const CsoMiscompare& miscompare, uint32_t lba, uint16_t blockLength)
{
    const size_t i = miscompare.index;
    const size_t compared = std::min(miscompare.written.size(), miscompare.read.size());
    std::string text = DosFormat("Byte %lu Miscompared.\n", static_cast<unsigned long>(i));
    const uint16_t length = std::max<uint16_t>(blockLength, 1);
    text += DosFormat("LBA - %lu   Offset - %d\n", static_cast<unsigned long>(lba + i / length),
                      static_cast<int>(i % length));
    if (compared == 0) {
        return text + "\n";
    }
    const size_t first = i > kDumpBefore ? i - kDumpBefore : 0;
    const size_t last = std::min(i + kDumpAfter, compared - 1);
    text += '\n';
    dumphalf(text, "Write Data - ", miscompare.written, first, last);
    text += '\n';
    dumphalf(text, "Read Data - ", miscompare.read, first, last);
    return text + "\n";
}

std::string CsoBlockReport(const CsoTarget& target, const std::string& description, const std::string& dump,
                           const CsoErrorTexts& texts, const ScsiStatus& status, bool checkCondition)
{
    std::string text = "\n";
    text += DosFormat("Bytes Read: %11.5e  Bytes Written: %11.5e\n", target.bytesRead, target.bytesWritten);
    text += description + "\n";
    text += dump;
    if (!texts.host.empty()) {
        text += "HOST Error: " + texts.host + "\n";
    }
    if (!texts.completion.empty()) {
        text += "SCSI Error: " + texts.completion + "\n";
    }
    if (!texts.target.empty()) {
        text += "Target Error: " + texts.target + "\n";
        if (checkCondition) {
            text += "\n      0  1  2  3  4  5  6  7  8  9  A  B  C  D  E  F\n     " + std::string(47, '-') + "\n";
            for (size_t at = 0; at < status.sense.size(); ++at) {
                if (at % 16 == 0) {
                    text += "     ";
                }
                text += DosFormat("%02x ", status.sense[at]);
                if (at % 16 == 15) {
                    text += '\n';
                }
            }
        }
    }
    return text + "\n";
}

std::string CsoClosingBlock(const CsoTarget& target)
{
    std::string text = "\n" + kRule80 + "\n\n";
    text += DosFormat("CSO Ended at %s %s\n\n", CsoTimeText().c_str(), CsoDateText().c_str());
    text += DosFormat("Bytes Read       : %11.5e\n", target.bytesRead);
    text += DosFormat("Bytes Written    : %11.5e\n", target.bytesWritten);
    text += DosFormat("Number of Errors : %lu\n\n", static_cast<unsigned long>(target.errors));
    return text + kRule80 + "\n\n";
}

void CsoEndStatistics(CsoRunState& run)
{
    run.buffer.clear();
    run.buffer.shrink_to_fit();
    for (uint8_t id = 0; id < kTargetCount; ++id) {
        CsoTarget& target = run.targets[id];
        if (run.settings->targets[id].selected != 0 && target.log.isOpen()) {
            target.log.write(CsoClosingBlock(target));
            target.log.close();
        }
    }
}
