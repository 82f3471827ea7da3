#include "utility/reassign_blocks.h"

#include "forms/message_box.h"
#include "report/result_report.h"
#include "scsi/builders.h"

namespace {

constexpr int kErrorForeground = 7;
constexpr int kErrorBackground = 4;
constexpr uint16_t kPageNotSelfTest = 0;

} // namespace

uint16_t ReassignTranslate(AdapterHandle* adapter, uint8_t target, const PhysicalAddress& place, uint32_t& lba)
{
    TranslatePage page = TranslatePageFromPhysical(place);
    ScsiStatus status;
    if (ScsiSendDiagnostic(status, adapter, target, kPageNotSelfTest, page) != rcOk)
        return ScsiStatusFirstReport(status, "Send Diagnostic");
    TranslatePage answer{};
    if (ScsiReceiveDiagnostic(status, adapter, target, kTranslatePageBytes, answer) != rcOk)
        return ScsiStatusFirstReport(status, "Receive Diagnostic");
    std::span<const uint8_t> received = std::span<const uint8_t>(answer).first(status.transferred);
    std::optional<uint32_t> block = TranslatedLba(received);
    if (!block) {
        messagebox(kErrorForeground, kErrorBackground, kReassignAreaTexts[TranslateAreaOf(received)]);
        return rcFailed;
    }
    lba = *block;
    return rcOk;
}
