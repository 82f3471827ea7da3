// Log-only entries (10 bytes, format byte 0, stamp long 6).

#include "logdump/entry_printers.h"

namespace {

using namespace field;

constexpr int16_t kStamp = 6;
constexpr const char* kError = "Error in log only entry %u\n";
constexpr bool kNoDebugBytes = false;

constexpr EntryField kNormalLine[] = {
    Num("%5u"), Byte("    #%02X", 0), Word("  #%04X                                              ", 2),
};
constexpr EntryField kNormalCsv[] = {Byte("'0700' '%02x'", 0), Word(" '%04x' ", 2)};
constexpr EntryLayout kNormal{
    "NORMAL\nEntry Format  UEC                                                -----POH------\n", kNormalLine, {},
    kNormalCsv};
constexpr const char* kNormalHeadB =
    "\nNORMAL\nEntry Format  UEC                                                -----POH------\n";

constexpr EntryField kTemperatureLine[] = {
    Num("%5u"), Byte("    #%02X", 0), Word("  #%04X", 2), Byte(" %3u                                          ", 5),
};
constexpr EntryField kTemperatureCsv[] = {
    Byte("'07%u'", 0), Byte(" '%02x'", 0), Word(" '%04x'", 2), Byte(" '%3u' ", 5),
};
constexpr EntryLayout kTemperature{
    "\nTEMPERATURE\nEntry Format  UEC   Temperature                                  -----POH------\n",
    kTemperatureLine, {}, kTemperatureCsv};

constexpr EntryField kStartStopLine[] = {
    Num("%5u"), Byte("    #%02X", 0), Byte("  %2d", 2), Byte("              %3u                                ", 5),
};
constexpr EntryField kStartStopCsv[] = {
    Byte("'07%u'", 0), Byte(" '%02X'", 0), Byte(" '%d'", 2), Byte(" '%u'", 5),
};
constexpr EntryLayout kStartStop{
    "\nSTART/STOP MOTOR\nEntry Format  Start Attempts  Temperature                        -----POH------\n",
    kStartStopLine, {}, kStartStopCsv};

} // namespace

constinit const PrinterFormats kLogOnlyPrinterA{
    true, kStamp, kError, kNoDebugBytes, {{{&kNormal}, {}, {}, {}, {}, {}, {}, {}}}};

constinit const PrinterFormats kLogOnlyPrinterB{
    true, kStamp, kError, kNoDebugBytes,
    {{{&kNormal, nullptr, kNormalHeadB}, {&kTemperature}, {&kStartStop}, {}, {}, {}, {}, {}}}};
