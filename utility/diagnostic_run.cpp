#include <cstdint>
#include <span>

#include "forms/colour_names.h"
#include "forms/display.h"
#include "forms/message_box.h"
#include "platform/console.h"
#include "platform/dos_format.h"
#include "report/result_report.h"
#include "scsi/builders.h"
#include "utility/unit_form.h"
#include "utility/utility_forms.h"

namespace {

constexpr uint16_t kSelfTest = 1;
constexpr uint16_t kPageSent = 0;

// Where the run writes: "Processing Diagnostic...", the area an untranslated
// address lies in, the places of a block, the block of a physical sector.
struct TextPlace {
    int row;
    int column;
    int width;
};
constexpr TextPlace kProcessing = {13, 28, 24};
constexpr TextPlace kAreaText = {14, 10, 60};
constexpr TextPlace kReservedAreaText = {14, 6, 69};
constexpr int kFirstPlaceRow = 13;
constexpr int kPlaceColumn = 15;
constexpr int kPlaceWidth = 49;
constexpr TextPlace kLbaText = {17, 22, 30};

void textat(const TextPlace& place, std::string_view text)
{
    ConsoleMoveTo(place.row, place.column);
    textwrite(text, place.width);
}

// A failed diagnostic command: a check condition by name (rcCommandError),
// anything else as a bus error (rcFailed).
uint16_t failure(const ScsiStatus& status, const char* operation, const char* busError)
{
    if (status.targetStatus == targetCheckCondition) {
        ScsiErrorReport(status, operation);
        return rcCommandError;
    }
    failurebox(busError);
    return rcFailed;
}

void answershow(std::span<const uint8_t> received, bool fromPhysical)
{
    ConsoleSetForeground(screenmonochrome() ? colourBlack : colourGrey);
    ConsoleSetBackground(colourBlue);
    TranslateArea area = TranslateAreaOf(received);
    if (area != translatePlain) {
        textat(area == translateReservedArea ? kReservedAreaText : kAreaText, kDiagnosticAreaTexts[area]);
    } else if (fromPhysical) {
        uint32_t lba = TranslatedLba(received).value_or(0);
        textat(kLbaText, DosFormat("LBA:  %-10lu    0x%-8lX", static_cast<unsigned long>(lba),
                                   static_cast<unsigned long>(lba)));
    } else {
        for (const TranslatedPlace& found : TranslatedPlaces(received)) {
            const PhysicalAddress& place = found.place;
            textat({kFirstPlaceRow + static_cast<int>(found.offset / 8), kPlaceColumn, kPlaceWidth},
                   DosFormat("Cylinder  0x%-6lX   Head  %-2d   Sector 0x%-8lX", static_cast<unsigned long>(place.cylinder),
                             place.head, static_cast<unsigned long>(place.sector)));
        }
    }
}

} // namespace

uint16_t DiagnosticRun(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, bool selfTest, bool fromPhysical,
                       uint32_t lba, const PhysicalAddress& place)
{
    ConsoleShowCursor(false);
    TranslatePage page{};
    if (!selfTest) {
        page = fromPhysical ? TranslatePageFromPhysical(place) : TranslatePageFromLba(lba);
    }
    ConsoleSetForeground(kPlain.foreground);
    ConsoleSetBackground(kPlain.background);
    textat(kProcessing, "Processing Diagnostic...");
    if (ScsiSendDiagnostic(status, adapter, target, selfTest ? kSelfTest : kPageSent, page) != rcOk) {
        return failure(status, "Send Diagnostic", "SCSI Bus or Controller Error on Send Diag");
    }
    lineclear(kProcessing.row);
    if (selfTest) {
        return rcOk;
    }
    TranslatePage answer{};
    if (ScsiReceiveDiagnostic(status, adapter, target, kTranslatePageBytes, answer) != rcOk) {
        if (status.targetStatus != targetCheckCondition) {
            ConsolePrint(DosFormat("\nhs: %02X\nts: %02X\n ss: %02X\n", status.hostStatus, status.targetStatus,
                                   status.completion));
            ConsoleReadWholeKey();
        }
        return failure(status, "Receive Diagnostic", "SCSI Bus or Controller Error on Receive Diag");
    }
    answershow(std::span<const uint8_t>(answer).first(status.transferred), fromPhysical);
    lineclear(kKeyLegendRow);
    UnitKeyWait();
    return rcOk;
}
