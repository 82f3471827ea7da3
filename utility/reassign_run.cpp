#include "forms/colour_names.h"
#include "forms/display.h"
#include "forms/message_box.h"
#include "platform/console.h"
#include "platform/dos_format.h"
#include "report/result_report.h"
#include "scsi/builders.h"
#include "utility/reassign_blocks.h"
#include "utility/utility_forms.h"

namespace {

constexpr int kReassigningRow = 17;
constexpr int kReassigningColumn = 27;
constexpr int kReassigningWidth = 25;

bool confirmed(uint32_t lba, uint8_t target)
{
    return confirmbox(DosFormat("Reassign LBA %lu of target %u? The block's data may be lost.",
                                static_cast<unsigned long>(lba), static_cast<unsigned>(target)),
                      "Press Y to reassign, any other key to cancel.");
}

} // namespace

uint16_t ReassignRun(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, bool fromPhysical, uint32_t lba,
                     const PhysicalAddress& place)
{
    ConsoleShowCursor(false);
    if (fromPhysical) {
        if (uint16_t translated = ReassignTranslate(adapter, target, place, lba); translated != rcOk) {
            return translated;
        }
    }
    if (!confirmed(lba, target)) {
        return rcLeft;
    }
    lineclear(kKeyLegendRow);
    lineclear(kReassigningRow);
    ConsoleSetForeground(kPlain.foreground);
    ConsoleSetBackground(kPlain.background);
    ConsoleMoveTo(kReassigningRow, kReassigningColumn);
    textwrite(DosFormat("Reassigning LBA 0x%lX", static_cast<unsigned long>(lba)), kReassigningWidth);
    if (ScsiReassignBlocks(status, adapter, target, lba) != rcOk) {
        return ScsiStatusFirstReport(status, "Reassign Blocks");
    }
    return rcOk;
}
