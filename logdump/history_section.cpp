#include <algorithm>
#include <string>
#include <vector>

#include "logdump/dump_sections.h"
#include "logdump/history_cursor.h"
#include "logdump/log_banner.h"
#include "logdump/poh_print.h"
#include "platform/byte_order.h"
#include "platform/dos_format.h"
#include "platform/result_code.h"

namespace {

constexpr int kViewCount = 7;       // history 5 is shown twice
constexpr int kOuterView = 5;
constexpr int kInnerView = 6;
constexpr int kHeadsPerGroup = 8;
constexpr size_t kFirstValue = 2;
constexpr size_t kReferenceRecord = 14;
constexpr size_t kStampBytes = 4;
constexpr size_t kDiameterTail = 12;   // history 5 after its head values: two statistics and the stamp

constexpr const char* kBanners[kHistoryCount] = {
    " ********************* OXB KTL Mean Squared Error History Log *****************\n",
    " ******* OXB KTL Asymmetry History Log ** OXB KTL Asymmetry History Log *******\n",
    " ** OXB KTL Precompensation History Log**OXB KTL Precompensation History Log **\n",
    " ******* OXB KTL DC Offset History Log ** OXB KTL DC Offset History Log *******\n",
    " *** OXB KTL Timing Offset History Log ** Oxb KTL Timing Offset History Log ***\n",
    " ********** Fly Height Delta ** Fly Height Delta ** Fly Height Delta **********\n",
};

// Little-endian fields of a byte area; those past its end read 0.
struct Fields {
    std::span<const uint8_t> bytes;

    int16_t word(size_t at) const { return static_cast<int16_t>(at + 2 <= bytes.size() ? ReadLe16(&bytes[at]) : 0); }
    uint32_t unsignedLong(size_t at) const { return at + 4 <= bytes.size() ? ReadLe32(&bytes[at]) : 0; }
};

// The history now read into the log buffer.
struct History {
    Fields area;
    std::vector<uint32_t> entries;   // offsets, newest first
    uint16_t entryLength = 0;

    Fields entry(uint32_t at) const { return {area.bytes.subspan(at, entryLength)}; }
    uint32_t stamp(uint32_t at) const { return entry(at).unsignedLong(entryLength - kStampBytes); }
    // The value of head h in a view.
    int16_t value(uint32_t at, int view, int head) const
    {
        size_t offset = view == kOuterView ? kFirstValue + 4u * head
                        : view == kInnerView ? kFirstValue + 2 + 4u * head
                                             : kFirstValue + 2u * head;
        return entry(at).word(offset);
    }
    // The outer (view 5) or inner (view 6) diameter statistic, all 32 bits.
    int32_t statistic(uint32_t at, int view) const
    {
        size_t outer = entryLength - kDiameterTail;
        return static_cast<int32_t>(entry(at).unsignedLong(view == kOuterView ? outer : outer + 4));
    }
};

std::string Statistics(const History& history, int view)
{
    std::string text = DosFormat("  %ser Diameter KTL Statistics\n\n", view == kOuterView ? "Out" : "Inn");
    for (uint32_t at : history.entries)
        text += PohText(history.stamp(at)) + DosFormat("  %6d \n", history.statistic(at, view));
    return text;
}

std::string HeadTable(const History& history, const Fields& references, int view, int heads)
{
    std::string text;
    for (int first = 0; first < heads; first += kHeadsPerGroup) {
        int last = std::min(heads, first + kHeadsPerGroup);
        text += "\n\n";
        text.append(17, ' ');
        for (int head = first; head < last; ++head)
            text += DosFormat(head < 10 ? "Head%d  " : "Head%d ", head);
        text += "\n     Reference  ";
        for (int head = first; head < last; ++head)
            text += DosFormat("%6d ", references.word(kFirstValue + kReferenceRecord * head + 2u * view));
        for (uint32_t at : history.entries) {
            text += "\n";
            text += PohText(history.stamp(at)) + "  ";
            for (int head = first; head < last; ++head)
                text += DosFormat("%6d ", history.value(at, view, head));
        }
    }
    return text;
}

uint16_t PointedBlock(const LogWalk& walk, uint32_t pointerOffset)
{
    const auto& block = walk.buffers.directory[directoryBlock0];
    return pointerOffset + 1 < block.size() ? ReadLe16(&block[pointerOffset]) : 0;
}

} // namespace

uint16_t HeadHistorySection(const TargetEntry& entry, LogWalk& walk, DumpWriter& report)
{
    const DriveLogLayout& layout = entry.layout;
    const uint16_t blockSize = layout.blockSize;
    std::vector<uint8_t> references(2u * blockSize, 0);
    for (int i = 0; i < 2; ++i) {
        uint32_t block = layout.baseAddress + PointedBlock(walk, layout.referenceBlockPointerOffsets[i]);
        if (walk.source.readBlocks(block, block, std::span(references).subspan(i * blockSize, blockSize)) != rcOk) {
            report.write("\n\n **** Cannot Read OXB Reference **** \n\n");
            return DumpWritesCheck(report, nullptr) == rcOk ? rcCommandError : rcFileError;
        }
    }
    Fields thresholds{std::span(references).first(blockSize)};
    Fields headReferences{std::span(references).subspan(blockSize)};

    History history;
    std::string problem;
    for (int view = 0; view < kViewCount; ++view) {
        std::string text = "\n\n";
        if (view < kHistoryCount) {
            text += std::string(kStarLine) + kBanners[view] + kStarLine + "\n\n";
            HistoryCursor cursor = HistoryCursorOf(layout, walk.buffers.directory[directoryBlock2], view);
            problem = HistoryProblem(cursor, blockSize);
            if (problem.empty()) {
                uint16_t read = walk.source.readBlocks(layout.baseAddress + cursor.first,
                                                       layout.baseAddress + cursor.last, walk.buffers.log);
                if (read != rcOk) {
                    report.write(text + " Error reading log.\n\n");
                    return DumpWritesCheck(report, nullptr) == rcOk ? rcCommandError : rcFileError;
                }
                auto area = std::span<const uint8_t>(walk.buffers.log).first(HistoryAreaBytes(cursor, blockSize));
                history = History{{area}, HistoryEntries(cursor, blockSize, area), cursor.entryLength};
            }
        }
        if (!problem.empty()) {
            text += problem;
        } else {
            if (view >= kOuterView)
                text += Statistics(history, view);
            else
                text += DosFormat("Absolute Threshold: %6d          Delta From Reference Threshold: %6d\n",
                                  thresholds.word(layout.thresholdOffsets[0] + 2u * view),
                                  thresholds.word(layout.thresholdOffsets[1] + 2u * view));
            text += HeadTable(history, headReferences, view, layout.headCount) + "\n\n";
        }
        if (!report.write(text))
            return DumpWriteFailure(report);
    }
    return rcOk;
}
