// Servo error entries (1034 bytes, format byte 0, stamp long 1030): a
// snapshot of servo memory from offset 6, in 16-bit words stored most
// significant byte first. No comma-separated record.

#include "logdump/entry_printers.h"

namespace {

using namespace field;

constexpr int16_t kStamp = 1030;
constexpr bool kNoDebugBytes = false;

constexpr EntryField kAddressHead[] = {
    Lit("\n\n   Addr.    +0     +1     +2     +3     +4     +5     +6     +7    "),
    Lit("\n            ------------------------------------------------------"),
};

constexpr EntryField kShortLine[] = {
    Num("%5u"), Byte("  #%02X", 0), Word("     #%04X     #0200-#03F5,#2FF0-#2FF9                     ", 2),
};
constexpr ServoWordBlock kShortWords[] = {
    {"   #%04x  ", 6, 0x0200, 502},
    {"\n\n   #%04x  ", 1010, 0x2FF0, 10},
};
constexpr EntryLayout kShort{
    "\n\nSHORT\nEntry  Format  UEC       Address Range                               -----POH------\n", kShortLine,
    kAddressHead, {}, true, kShortWords};

constexpr EntryField kExtra1Line[] = {
    Num("%5u"), Byte("  #%02X", 0), Word("     #%04X     #28F8-#2AF7                                 ", 2),
};
constexpr ServoWordBlock kExtra1Words[] = {{"   #%04x  ", 6, 0x28F8, 512}};
constexpr EntryLayout kExtra1{
    "\n\nEXTRA1\nEntry  Format  UEC       Address Range                               -----POH------\n", kExtra1Line,
    kAddressHead, {}, true, kExtra1Words};

constexpr EntryField kExtra2Line[] = {
    Num("%5u"), Byte("  #%02X", 0), Word("     #%04X     #2AF8-#2CF7                                 ", 2),
};
constexpr ServoWordBlock kExtra2Words[] = {{"   #%04x  ", 6, 0x2AF8, 512}};
constexpr EntryLayout kExtra2{
    "\n\nEXTRA2\nEntry  Format  UEC       Address Range                                 -----POH------\n", kExtra2Line,
    kAddressHead, {}, true, kExtra2Words};

constexpr EntryField kExtra3Line[] = {
    Num("%5u"), Byte("  #%02X", 0), Word("     #%04X     #2CF8-#2EF7                                 ", 2),
};
constexpr ServoWordBlock kExtra3Words[] = {{"   #%04x  ", 6, 0x2CF8, 512}};
constexpr EntryLayout kExtra3{
    "\n\nEXTRA3\nEntry  Format  UEC       Address Range                                 -----POH------\n", kExtra3Line,
    kAddressHead, {}, true, kExtra3Words};

} // namespace

constinit const PrinterFormats kServoPrinter{
    true, kStamp, "\n\nError in servo error entry %u %u\n", kNoDebugBytes,
    {{{}, {&kShort}, {&kExtra1}, {&kExtra2}, {&kExtra3}, {}, {}, {}}}};
