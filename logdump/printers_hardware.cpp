// Hardware and spare error entries (38 bytes, format byte 0, stamp long 34):
// the hours stand on a line of their own under the entry's line.

#include "logdump/entry_printers.h"

namespace {

using namespace field;

constexpr int16_t kStamp = 34;
constexpr const char* kError = "Error in hardware error entry %u\n";
constexpr bool kNoDebugBytes = false;

// Classes 9 and 10.
constexpr EntryField kLineA[] = {
    Num("%3u"), Byte(" #%02X", 0), Word(" #%04X", 2), Word(" %2u", 4), Count40(" %+#8.5lE", 6), Byte(" #%02X", 11),
    Word(" %4u", 12), Byte(" %2u", 14), Byte("  #%02X", 15), Word(" %4u", 16), Byte(" %2u", 18), Word(" %04X", 19),
    Byte("  %02X", 21), EachByte(" %02X", 22, 5),
    Lit("\n                                                                 "),
};
// The record: its code, then the fields of the line without the entry number.
constexpr EntryField kRecordA[] = {
    Byte(" '%02X'", 0), Word(" '%04X'", 2), Word(" '%u'", 4), Count40(" '%+8.5lE'", 6), Byte(" '%02X'", 11),
    Word(" '%u'", 12), Byte(" '%u'", 14), Byte(" '%02X'", 15), Word(" '%u'", 16), Byte(" '%u'", 18),
    Word(" '%04X'", 19), EachByte(" '%02X'", 21, 6), Lit(" "),
};
constexpr auto kHardwareRecordA = JoinFields({Lit("'0511'")}, kRecordA);
constexpr auto kSpareRecordA = JoinFields({Lit("'0611'")}, kRecordA);
constexpr const char* kHeadA =
    "Normal       Retry             Last Servo   Dest Servo      Int Regs\n"
    "Ent Fmt  UEC Cnt   Seek Count  Req  Cyl Hd  Req  Cyl Hd  Sct  T  S  H  Md M  SP\n"
    "                                                                 -----POH------\n";
constexpr EntryLayout kHardwareA{kHeadA, kLineA, {}, kHardwareRecordA};
constexpr EntryLayout kSpareA{kHeadA, kLineA, {}, kSpareRecordA};

// Classes 11 to 13.
constexpr EntryField kLineB[] = {
    Num("%5u"), Byte(" #%02X", 0), Word(" #%04X", 2), Byte("   %2u", 4), Byte("   %2u", 5), Byte("  #%02X", 1),
    Byte(" %3u", 33), Count40(" %+#8.5lE", 6), Byte(" #%02X", 11), Word(" %4u", 12), Byte(" %2u", 14),
    Byte("  #%02X", 15), Word(" %4u", 16), Byte(" %2u", 18), Word(" #%04X", 19), Byte(" %02X", 21),
    EachByte(" %02X", 22, 5),
    Lit("\n                                                                 "),
};
constexpr EntryField kRecordB[] = {
    Byte(" '%02X'", 0), Word(" '%04X'", 2), Byte(" '%u'", 4), Byte(" '%u'", 5), Byte(" '%02X'", 1),
    Byte(" '%u'", 33), Count40(" '%+8.5lE'", 6), Byte(" '%02X'", 11), Word(" '%u'", 12), Byte(" '%u'", 14),
    Byte(" '%02X'", 15), Word(" '%u'", 16), Byte(" '%u'", 18), Word(" '%04X'", 19), EachByte(" '%02X'", 21, 6),
};
// Spare B alone has no blank before the hours.
constexpr auto kHardwareRecordB = JoinFields({Lit("'0511'")}, kRecordB, {Lit(" ")});
constexpr auto kSpareRecordB = JoinFields({Lit("'0601'")}, kRecordB);
constexpr const char* kHeadB =
    "Normal          Retry Cnt Recv                   Last Servo   Dest Servo        Int Regs\n"
    "Entry Fmt UEC   Prim  Sec Type Temp   Seek Count Req  Cyl Hd  Req  Cyl Hd   Sct T  S  H  Md M  SP\n"
    "                                                                 -----POH------\n";
constexpr EntryLayout kHardwareB{kHeadB, kLineB, {}, kHardwareRecordB};
constexpr EntryLayout kSpareB{kHeadB, kLineB, {}, kSpareRecordB};

// A format byte below 20h is the one format.
constexpr PrinterFormats Formats(const EntryLayout& layout)
{
    return {true, kStamp, kError, kNoDebugBytes, {{{&layout}, {}, {}, {}, {}, {}, {}, {}}}};
}

} // namespace

constinit const PrinterFormats kHardwarePrinterA = Formats(kHardwareA);
constinit const PrinterFormats kSparePrinterA = Formats(kSpareA);
constinit const PrinterFormats kHardwarePrinterB = Formats(kHardwareB);
constinit const PrinterFormats kSparePrinterB = Formats(kSpareB);
