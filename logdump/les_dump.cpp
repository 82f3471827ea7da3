#include "logdump/les_dump.h"

#include <algorithm>
#include <functional>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "forms/message_box.h"
#include "logdump/les_sections.h"
#include "logdump/report_head.h"
#include "platform/byte_order.h"
#include "platform/clock.h"
#include "platform/dos_format.h"
#include "scsi/builders.h"
#include "utility/defect_list.h"

namespace {

constexpr size_t kBufferBytes = 61440;
constexpr std::string_view kLesVersion = "ZEPHALIN Version 11.0E Beta";

constexpr uint8_t kSenseLength = 32;
constexpr uint8_t kInquiryLength = 255;
constexpr size_t kInquiryShown = 256;
constexpr uint8_t kLoadIdPage = 0x03;
constexpr size_t kLoadIdPageShown = 32;
constexpr uint8_t kModeSenseLength = 255;
constexpr uint8_t kCurrentValues = 0;
constexpr uint8_t kAllPages = 0x3F;
constexpr size_t kHeaderLength = 4;   // of Read Defect Data (10) and of a log page
constexpr uint16_t kBytesFromIndex = 4;
constexpr uint8_t kCumulativeValues = 1;
constexpr uint8_t kStatisticsPage = 0x3F;
constexpr uint8_t kInternalLogPage = 0x3A;
constexpr uint16_t kInternalLogHeader = 32;
constexpr uint16_t kInternalLogEntry = 32;
constexpr int16_t kPlainLogSenseClass = 14;   // the later classes send kVendorLogQualifier (the builder's vendor flag)

// One drive's dump: the drive, the report and the buffer every command reads into.
struct LesRun {
    DumpDrive& drive;
    const std::string& path;
    std::vector<uint8_t>& buffer;

    uint8_t target() const { return drive.entry.targetId; }
    uint8_t vendorLog() const { return drive.entry.driveClass == kPlainLogSenseClass ? 0 : 1; }

    // The first length bytes of the buffer, zeroed for the next command.
    std::span<uint8_t> cleared(size_t length)
    {
        std::span<uint8_t> area(buffer.data(), length);
        std::fill(area.begin(), area.end(), uint8_t{0});
        return area;
    }
    // What the last command brought into the buffer, at most length bytes.
    std::span<const uint8_t> received(size_t length) const
    {
        return std::span<const uint8_t>(buffer.data(), std::min<size_t>(drive.status.transferred, length));
    }
    // After a 4-byte header: the whole answer it announces (its length in
    // bytes 2 and 3, and the header), at most the buffer.
    uint16_t announcedLength() const
    {
        std::span<const uint8_t> header = received(kHeaderLength);
        const size_t length = header.size() == kHeaderLength ? ReadBe16(&header[2]) : 0;
        return static_cast<uint16_t>(std::min(kHeaderLength + length, buffer.size()));
    }

    // Opens the report, has fill write into it, closes it.
    uint16_t write(TextFileMode mode, LineEnds ends, const std::function<void(DumpWriter&)>& fill) const
    {
        DumpFile file;
        if (file.open(path, mode, ends) != rcOk)
            return DumpOpenFailure(path);
        fill(file);
        if (file.close() != rcOk)
            return DumpWriteFailure(file);
        return rcOk;
    }
    uint16_t append(std::string_view text, LineEnds ends) const
    {
        return write(textAppend, ends, [text](DumpWriter& file) { file.write(text); });
    }

    // The error line of a failed step and, on check condition, the sense
    // bytes; rcFailed once they are written.
    uint16_t failed(std::string_view line) const
    {
        std::string text(line);
        if (drive.status.targetStatus == targetCheckCondition)
            text += LesHexDump(drive.status.sense);
        uint16_t result = append(text, lineEndsCrLf);
        return result == rcOk ? uint16_t{rcFailed} : result;
    }
};

uint16_t ReportCreate(const LesRun& run)
{
    const CalendarTime now = ClockCalendarNow();
    std::string head = DumpReportHead(std::string("Zephalin LES LogDump Version ").append(kLesVersion));
    head += "Internal Log File created on ";
    head += CalendarDateText(now);
    head += ' ';
    head += CalendarTimeText(now);
    head += "\n\n";
    return run.write(textCreate, lineEndsCrLf, [&head](DumpWriter& file) { file.write(head); });
}

uint16_t StartUnit(LesRun& run)
{
    ScsiStatus& status = run.drive.status;
    // The answers of the first two only clear a pending unit attention and sense.
    static_cast<void>(ScsiTestUnitReady(status, run.drive.adapter, run.target()));
    static_cast<void>(ScsiRequestSense(status, run.drive.adapter, run.target(), kSenseLength, run.cleared(kSenseLength)));
    if (ScsiStartStopUnit(status, run.drive.adapter, run.target(), 0, 1) != rcOk)
        return run.failed("Error occured on Start Unit. Sense Data follows...\n");
    static_cast<void>(ScsiTestUnitReady(status, run.drive.adapter, run.target()));
    return rcOk;
}

uint16_t StandardInquiry(LesRun& run)
{
    if (ScsiInquiry(run.drive.status, run.drive.adapter, run.target(), 0, 0, kInquiryLength,
                    run.cleared(kInquiryLength)) != rcOk)
        return run.failed("Error occured on Inquiry. Sense Data follows...\n");
    std::span<const uint8_t> inquiry = run.received(kInquiryShown);
    std::string text = "Standard Inquiry Data\n---------------------\n";
    text += LesDriveSerial(inquiry);
    text += LesHexDump(inquiry);
    return run.append(text, lineEndsCrLf);
}

// A drive without page 03h is said in the report; the dump goes on.
uint16_t LoadIdPage(LesRun& run)
{
    if (ScsiInquiry(run.drive.status, run.drive.adapter, run.target(), 1, kLoadIdPage, kInquiryLength,
                    run.cleared(kInquiryLength)) != rcOk) {
        uint16_t result = run.failed("Error occured on Inquiry Page 0x03. Sense Data follows...\n");
        return result == rcFailed ? uint16_t{rcOk} : result;
    }
    std::string text = "Inquiry Data Page 0x03\n---------------------\n";
    text += LesHexDump(run.received(kLoadIdPageShown));
    return run.append(text, lineEndsCrLf);
}

uint16_t ModePages(LesRun& run)
{
    if (ScsiModeSense6(run.drive.status, run.drive.adapter, run.target(), kCurrentValues, kAllPages,
                       kModeSenseLength, run.cleared(kModeSenseLength)) != rcOk)
        return run.failed("Error occured on Mode Sense. Sense Data follows...\n");
    std::string text = "Mode Pages - Current\n--------------------\n";
    text += LesModePages(run.received(kModeSenseLength));
    return run.append(text, lineEndsCrLf);
}

uint16_t ReadGrownList(LesRun& run, uint16_t length)
{
    return ScsiReadDefectData10(run.drive.status, run.drive.adapter, run.target(), length, 1, 0, kBytesFromIndex,
                                run.cleared(length));
}

uint16_t GrownDefects(LesRun& run)
{
    if (ReadGrownList(run, kHeaderLength) != rcOk)
        return run.failed("Error occured on Read Defect Data while reading glist size. Sense Data follows...\n");
    const uint16_t length = run.announcedLength();
    if (ReadGrownList(run, length) != rcOk)
        return run.failed("Error occured on Read Defect Data while reading glist. Sense Data follows...\n");
    const DefectList list = DefectListOf10(run.received(length));
    return run.write(textAppend, lineEndsAsWritten, [&list](DumpWriter& file) {
        file.write("<<< Grown Defect List >>>\n");
        file.write(DosFormat("Total Number of defects: %d\n", static_cast<int>(list.total)));
        if (list.total != 0)
            DefectListWrite(list, [&file](std::string_view text) { return file.write(text); });
    });
}

uint16_t LogSense(LesRun& run, uint8_t page, uint16_t length)
{
    return ScsiLogSense(run.drive.status, run.drive.adapter, run.target(), kCumulativeValues, page, 0, length,
                        run.cleared(length), run.vendorLog());
}

uint16_t DriveStatistics(LesRun& run)
{
    if (LogSense(run, kStatisticsPage, kHeaderLength) != rcOk)
        return run.failed("Error occured on Log Sense 3F length . Sense Data may follow...\n");
    const uint16_t length = run.announcedLength();
    if (LogSense(run, kStatisticsPage, length) != rcOk)
        return run.failed("Error occured on Log Sense 3F. Sense Data may follow...\n");
    return run.append(LesDriveStatistics(run.received(length), run.drive.entry), lineEndsAsWritten);
}

uint16_t InternalLog(LesRun& run)
{
    const auto length =
        static_cast<uint16_t>(kInternalLogHeader + kInternalLogEntry * LesInternalLogLimit(run.drive.entry));
    if (LogSense(run, kInternalLogPage, length) != rcOk)
        return run.failed("Error occured on Log Sense 3A. Sense Data may follow...\n");
    return run.append(LesInternalLog(run.received(length), run.drive.entry), lineEndsAsWritten);
}

using LesStep = uint16_t (*)(LesRun& run);

constexpr LesStep kSteps[] = {StartUnit, StandardInquiry, LoadIdPage, ModePages, GrownDefects, DriveStatistics,
                              InternalLog};

} // namespace

uint16_t LesDump(DumpDrive& drive, const std::string& reportPath)
{
    std::vector<uint8_t> buffer;
    try {
        buffer.resize(kBufferBytes);
    } catch (const std::bad_alloc&) {
        failurebox("Out of Memory");
        return rcNoMemory;
    }
    LesRun run{drive, reportPath, buffer};
    uint16_t result = ReportCreate(run);
    for (LesStep step : kSteps) {
        if (result != rcOk)
            break;
        result = step(run);
    }
    return result;
}
