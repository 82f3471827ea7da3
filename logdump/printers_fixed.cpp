// The fixed-layout logs: rewrite and reallocate (6 bytes), reassign
// analysis (10 bytes) and the grown defect list (9 bytes). No format byte,
// no power-on hours; the head stands before the first entry only.

#include "logdump/entry_printers.h"

namespace {

using namespace field;

constexpr int16_t kNoStamp = -1;
constexpr bool kNoDebugBytes = false;

constexpr EntryField kRewriteLine[] = {
    Num("  %3u"), Byte("   %3u", 5), Word("  %5u", 0), Byte("  %3u", 2), Word("  %3u\n", 3),
};
constexpr EntryField kScoredPlace[] = {Byte(" '%u'", 5), Word(" '%u'", 0), Byte(" '%u'", 2), Word(" '%u'\n", 3)};
constexpr auto kRewriteCsv = JoinFields({Lit("'0801'")}, kScoredPlace);
constexpr auto kReallocateCsv = JoinFields({Lit("'1001'")}, kScoredPlace);
constexpr EntryLayout kRewrite{"REWRITE\nIndex Score  Cyl  Head  Sector\n\n", kRewriteLine, {}, kRewriteCsv};
constexpr EntryLayout kReallocate{"REALLOCATE\nIndex Score  Cyl  Head  Sector\n\n", kRewriteLine, {}, kReallocateCsv};

constexpr EntryField kReassignLine[] = {
    Num("  %3u"), Word(" %5u", 0), Byte("  %3u", 2), Word("  %3u", 3), Count40(" %+#8.6lE\n", 5),
};
constexpr EntryField kReassignCsv[] = {
    Word("'0901' '%u'", 0), Byte(" '%u'", 2), Word(" '%u'", 3), Count40(" '%+8.6lE'\n", 5),
};
constexpr EntryLayout kReassign{"REASSIGN\nIndex   Cyl Head Sect     Byte Count\n\n", kReassignLine, {}, kReassignCsv};

constexpr EntryField kGrownLine[] = {
    Num("%5u"), BigWord(" %5u", 0), Byte("  #%02X", 2), Byte("       %4u", 3), Word("      %5u", 4),
    Byte("     %4u", 6), Word("     %5u\n", 7),
};
constexpr EntryField kGrownCsv[] = {
    BigWord("'1101' '%u'", 0), Byte(" '%02X'", 2), Byte(" '%u'", 3), Word(" '%u'", 4), Byte(" '%u'", 6),
    Word(" '%u'\n", 7),
};
constexpr EntryLayout kGrown{
    "GLIST               Starting  Starting   Ending   Ending\n"
    "Entry   Cyl Head    SID Num   SID Count  SID Num  SID Count\n",
    kGrownLine, {}, kGrownCsv};

constexpr PrinterFormats Formats(const EntryLayout& layout)
{
    return {false, kNoStamp, "", kNoDebugBytes, {{{&layout}, {}, {}, {}, {}, {}, {}, {}}}};
}

} // namespace

constinit const PrinterFormats kRewritePrinter = Formats(kRewrite);
constinit const PrinterFormats kReallocatePrinter = Formats(kReallocate);
constinit const PrinterFormats kReassignAnalysisPrinter = Formats(kReassign);
constinit const PrinterFormats kGrownDefectPrinter = Formats(kGrown);
