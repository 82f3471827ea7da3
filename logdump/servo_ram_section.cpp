#include <array>
#include <string>

#include "logdump/dump_sections.h"
#include "platform/byte_order.h"
#include "platform/dos_format.h"
#include "platform/result_code.h"
#include "report/result_report.h"
#include "scsi/builders.h"

namespace {

constexpr uint16_t kMemoryMode = 1;
constexpr uint16_t kMemoryBuffer = 0xF2;
constexpr uint32_t kProbeAddress = 0x300;
constexpr uint32_t kProbeLength = 6;
constexpr uint32_t kWordLength = 2;
constexpr uint16_t kCheckCondition = 0x02;
constexpr uint16_t kWordsPerRow = 8;
constexpr uint16_t kRowsPerHalf = 32;

struct Half {
    uint16_t first;
    const char* title;
};

constexpr Half kHalves[] = {
    {0x200, "                        Servo RAM Data (#200 - #2FF)\n"},
    {0x300, "                        Servo RAM Data (#300 - #3FF)\n"},
};

// One word, most significant byte first; a failure is reported.
uint16_t ReadWord(DumpDrive& drive, bool byRamWord, uint16_t address, uint16_t& word)
{
    std::array<uint8_t, kWordLength> bytes{};
    uint8_t target = drive.entry.targetId;
    uint16_t result = byRamWord
                          ? ScsiReadRamWord(drive.status, drive.adapter, target, address, bytes)
                          : ScsiReadBuffer(drive.status, drive.adapter, target, kMemoryMode, kMemoryBuffer, address,
                                           kWordLength, bytes);
    if (result != rcOk) {
        ScsiErrorReport(drive.status, byRamWord ? std::string("Read Servo")
                                                : DosFormat("Read Buffer, loc: %04X, parm: %04X", address,
                                                            static_cast<unsigned>(kWordLength)));
        return result;
    }
    word = ReadBe16(bytes.data());
    return rcOk;
}

} // namespace

uint16_t ServoRamSection(DumpDrive& drive, DumpWriter& report)
{
    std::array<uint8_t, kProbeLength> probe{};
    bool byRamWord = ScsiReadBuffer(drive.status, drive.adapter, drive.entry.targetId, kMemoryMode, kMemoryBuffer,
                                    kProbeAddress, kProbeLength, probe) != rcOk &&
                     drive.status.targetStatus == kCheckCondition;
    for (const Half& half : kHalves) {
        std::string text = half.first == kHalves[0].first ? "" : "\n\n";
        text += std::string(half.title) + "                        ----------------------------\n" +
                "\nAddr.     +0     +1     +2     +3     +4     +5     +6     +7\n";
        for (uint16_t row = 0; row < kRowsPerHalf; ++row) {
            uint16_t address = static_cast<uint16_t>(half.first + row * kWordsPerRow);
            text += DosFormat("\n#%04X     ", address);
            for (uint16_t i = 0; i < kWordsPerRow; ++i) {
                uint16_t word = 0;
                if (uint16_t result = ReadWord(drive, byRamWord, static_cast<uint16_t>(address + i), word);
                    result != rcOk) {
                    report.write(text + "\n");   // what was read stays in the report
                    return result;
                }
                text += DosFormat("#%04X  ", word);
            }
        }
        if (!report.write(text))
            return DumpWriteFailure(report);
    }
    return rcOk;
}
