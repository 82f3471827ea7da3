#include <optional>
#include <string>

#include "platform/console.h"
#include "platform/dos_format.h"
#include "platform/keys.h"
#include "scsi/vesko_adapter.h"

namespace {

constexpr uint16_t kSettlePort = 0x4F;
constexpr uint16_t kSystemSetupPort = 0x94;
constexpr uint16_t kSetupSelectPort = 0x96;
constexpr uint16_t kAdapterIdLow = 0x100;
constexpr uint16_t kAdapterIdHigh = 0x101;
constexpr uint16_t kSetupByte2 = 0x102;
constexpr uint8_t kSlotSetupOn = 0x08;
constexpr uint8_t kSystemSetupOff = 0x01;
constexpr int kSlots = 8;

constexpr uint16_t kSystemBoardId = 0x8EFF;
constexpr uint16_t kFirstId = 0x8EF8;
constexpr uint16_t kLastId = 0x8EFF;
constexpr uint16_t kIoFirst = 0x3540;

// The configuration table tells of a system-board adapter.
constexpr size_t kTableFeatures = 3;
constexpr uint8_t kTableBusBits = 0x03;
constexpr size_t kTableSystem = 5;
constexpr uint8_t kTableSystemMask = 0xE0;
constexpr uint8_t kTableSystemAdapter = 0x20;

constexpr size_t kAnswerLimit = 10;

uint16_t ioBaseOf(uint8_t setupByte2) { return static_cast<uint16_t>(kIoFirst + 8 * ((setupByte2 / 2) & 7)); }

void add(VeskoAdapterRecord& record, uint16_t id, uint8_t setupByte2, uint8_t slot)
{
    record.entries[record.adapterCount++] = VeskoAdapterEntry{id, ioBaseOf(setupByte2), slot};
}

bool systemBoardAdapter()
{
    std::span<const uint8_t> table = SystemConfigurationTable();
    return table.size() > kTableSystem && (table[kTableFeatures] & kTableBusBits) != 0 &&
           (table[kTableSystem] & kTableSystemMask) == kTableSystemAdapter;
}

// Setup byte 2 of the system board, read while its setup is switched on.
uint8_t systemBoardSetup()
{
    const uint8_t saved = PortIn(kSystemSetupPort);
    PortOut(kSystemSetupPort, saved & static_cast<uint8_t>(~kSystemSetupOff));
    const uint8_t value = PortIn(kSetupByte2);
    PortOut(kSystemSetupPort, saved);
    return value;
}

void searchSlots(VeskoAdapterRecord& record)
{
    for (int slot = 0; slot < kSlots; ++slot) {
        PortOut(kSetupSelectPort, static_cast<uint8_t>(slot + kSlotSetupOn));
        PortOut(kSettlePort, 0);
        const uint8_t high = PortIn(kAdapterIdHigh);
        PortOut(kSettlePort, 0);
        const uint8_t low = PortIn(kAdapterIdLow);
        PortOut(kSettlePort, 0);
        const uint16_t id = static_cast<uint16_t>(high << 8 | low);
        if (id >= kFirstId && id <= kLastId) {
            add(record, id, PortIn(kSetupByte2), static_cast<uint8_t>(slot + 1));
        }
    }
}

// One line of the keyboard, echoed; nothing at the end of input.
std::optional<std::string> readAnswer()
{
    std::string answer;
    for (;;) {
        const int key = ConsoleReadKey();
        if (key == kKeyPrefix || key == kKeyPrefixE0) {
            if (ConsoleReadKey() == scanF3) {   // the end of input reads as F3
                return std::nullopt;
            }
        } else if (key == keyEnter) {
            return answer;
        } else if (key == keyBackspace && !answer.empty()) {
            answer.pop_back();
            const int column = ConsoleState().cursorColumn - 1;
            ConsoleMoveTo(ConsoleState().cursorRow, column);
            ConsoleWrite(" ");
            ConsoleMoveTo(ConsoleState().cursorRow, column);
        } else if (key >= ' ' && key < 0x7F && answer.size() < kAnswerLimit) {
            answer += static_cast<char>(key);
            ConsoleWrite(std::string(1, static_cast<char>(key)));
        }
    }
}

std::optional<unsigned> numberOf(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    if (first == std::string::npos) {
        return std::nullopt;
    }
    unsigned value = 0;
    for (size_t i = first; i <= last; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<unsigned>(text[i] - '0');
    }
    return value;
}

// Asks until the answer names one of the adapters found.
std::optional<uint16_t> askAdapter(uint16_t count)
{
    for (;;) {
        ConsolePrint(DosFormat("\nWhich Vesko card do you want to use (0-%u)?  ", count - 1U));
        std::optional<std::string> answer = readAnswer();
        if (!answer) {
            return std::nullopt;
        }
        std::optional<unsigned> chosen = numberOf(*answer);
        if (chosen && *chosen < count) {
            return static_cast<uint16_t>(*chosen);
        }
    }
}

bool choose(VeskoAdapterRecord& record)
{
    if (record.adapterCount == 0) {
        return false;
    }
    if (record.adapterCount >= 2) {
        std::optional<uint16_t> chosen = askAdapter(record.adapterCount);
        if (!chosen) {
            return false;
        }
        record.chosenAdapter = *chosen;
    }
    return VeskoReset(record);
}

} // namespace

std::unique_ptr<VeskoAdapterRecord> VeskoOpen()
{
    auto record = std::make_unique<VeskoAdapterRecord>();
    const uint8_t selector = PortIn(kSetupSelectPort);
    if (systemBoardAdapter()) {
        add(*record, kSystemBoardId, systemBoardSetup(), 0);
    }
    searchSlots(*record);
    const bool opened = choose(*record);
    PortOut(kSetupSelectPort, selector);
    return opened ? std::move(record) : nullptr;
}
