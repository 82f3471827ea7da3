// Event and media error entries (26 bytes, format byte 0, stamp long 22).

#include "logdump/entry_printers.h"

namespace {

using namespace field;

constexpr int16_t kStamp = 22;

// NORMAL: the event entry, and the NORMAL format of media printers C and D.
constexpr EntryField kNormalLine[] = {
    Num("%5u"), Byte(" #%02X", 0), Word(" #%04X", 2), Byte(" %2u", 4), Byte("  %2u", 5), Byte(" #%02X", 1),
    Byte("  #%02X", 6), Byte("    %3u", 21), ByteCount("    %+#8.6lE", 7), Byte("    #%02X  ", 18),
};
constexpr EntryField kNormalAfterHours[] = {Word(" %3u", 11), Byte(" %2u", 13), Word(" #%04X", 14)};
constexpr EntryField kNormalCsv[] = {
    Byte("'04%u'", 0), Byte(" '%02X'", 0), Word(" '%04X'", 2), Byte(" '%u'", 4), Byte(" '%u'", 5),
    Byte(" '%02X'", 1), Byte(" '%02X'", 6), Byte(" '%u'", 21), ByteCount(" '%+8.6lE'", 7), Word(" '%u'", 11),
    Byte(" '%u'", 13), Word(" '%04X' ", 14),
};
constexpr EntryLayout kNormal{
    "\nNORMAL          Retry  Recv SCSI\n"
    "Entry Fmt UEC   Pr Sec Type Cmd   Temp      Byte   Count   USHC     ----POH---- Cyl Hd  Sect\n",
    kNormalLine, kNormalAfterHours, kNormalCsv};

constexpr EntryField kFormatLine[] = {
    Num("%5u"), Byte("  #%02X", 0), Byte("     #%02X", 1), Byte("     #%02X", 2), Word("      %5u", 6),
    Word("     %5u                  ", 8),
};
constexpr EntryField kFormatCsv[] = {
    Byte("'04%u'", 0), Byte(" '%02X'", 0), Byte(" '%02X'", 1), Byte(" '%02X'", 2), Word(" '%u'", 6),
    Word(" '%u' ", 8),
};
constexpr EntryLayout kFormat{
    "\nFORMAT                 Format     New Block New Sector\n"
    "Entry  Format  Status  Options    Size      Size                 -----POH------\n",
    kFormatLine, {}, kFormatCsv};

constexpr EntryField kMicrocodeLine[] = {
    Num("%5u"), Byte("  #%02X", 0), Byte("     #%02X", 1), Chars("        %-10.10s", 6, 10),
    Chars("       %-4.4s                  ", 16, 4),
};
constexpr EntryField kMicrocodeCsv[] = {
    Byte("'04%u'", 0), Byte(" '%02X'", 0), Byte(" '%02X'", 1), Chars(" '%-15.12s'", 6, 10),
    Chars(" '%15.12s' ", 16, 4),
};
constexpr EntryLayout kMicrocode{
    "\nMICROCODE DOWNLOAD\n"
    "Entry  Format  Code Type  Microcode Level  Servo Code Level      -----POH------\n",
    kMicrocodeLine, {}, kMicrocodeCsv};

constexpr EntryField kUserDefinedLine[] = {
    Num("%5u"), Byte("  #%02X    ", 0), EachByte("%02X", 6, 16), Chars("  %-16.16s  ", 6, 16),
};
constexpr EntryField kUserDefinedCsv[] = {
    Byte("'04%u'", 0), Byte(" '%02X' ", 0), EachByte("'%02X' ", 6, 16), Chars("'%-16.16s' ", 6, 16),
};
constexpr EntryLayout kUserDefined{
    "\nUSER DEFINED\n"
    "Entry  Format  User Defined Data                                 -----POH------\n",
    kUserDefinedLine, {}, kUserDefinedCsv};

constexpr EntryField kModeSelectLine[] = {
    Num("%5u"), Byte("  #%02X", 0), Byte("    #%02X   #", 1), Byte("%02X", 3), Byte("%02X  ", 2),
    EachByte("%02X", 6, 16), Lit("      "),
};
constexpr EntryField kModeSelectCsv[] = {
    Byte("'04%u'", 0), Byte(" '%02X'", 0), Byte(" '%02X' '", 1), Byte("%02X", 2), Byte("%02X' ", 3),
    EachByte("'%02X' ", 6, 16),
};
constexpr EntryLayout kModeSelect{
    "\nMODE SELECT   Data  Pages\n"
    "Entry  Format Saved Sent   Page Data (first 16 bytes)            -----POH------\n",
    kModeSelectLine, {}, kModeSelectCsv};

constexpr EntryField kSenseDataLine[] = {
    Num("%5u"), Byte(" #%02X", 0), Byte(" #%02X", 1), Byte(" #%02X", 4), Byte(" #%02X", 5), Word(" #%04X  #", 2),
    EachByte("%02X", 6, 12), Long("  #%08lX", 18),
};
constexpr EntryField kSenseDataCsv[] = {
    Byte("'04%u'", 0), Byte(" '%02X'", 1), Byte(" '%u'", 4), Byte(" '%u'", 5), Word(" '%04X' ", 2),
    EachByte("'%02X' ", 6, 12), Long("'%08lX' ", 18),
};
constexpr EntryLayout kSenseData{
    "\nSNS DTA.  Sns Sns Sns\n"
    "Entry Fmt  Ky  Cd  Ql   UEC            CDB                 LBA      ----POH----\n",
    kSenseDataLine, {}, kSenseDataCsv};

// Media printer A (classes 9 and 10).
constexpr EntryField kMediaNormalLine[] = {
    Num("%5u"), Byte("    #%02X", 0), Word(" #%04X", 2), Word("   %3u", 4), Byte("   #%02X", 6),
    ByteCount(" %+#8.6lE", 7), Word(" %5u", 11), Byte("  %3u", 13), Word("  #%04X ", 14),
};
constexpr EntryField kMediaNormalCsv[] = {
    Byte("'04%u'", 0), Byte(" '%02X'", 0), Word(" '%04X'", 2), Word(" '%u'", 4), Byte(" '%02X'", 6),
    ByteCount(" '%+8.6lE'", 7), Word(" '%u'", 11), Byte(" '%u'", 13), Word(" '%04X' ", 14),
};
constexpr EntryLayout kMediaNormal{
    "\nNORMAL             Retry  SCSI\n"
    "Entry Format UEC   Count   Cmd     Byte Count   Cyl Head   Sect -----POH------\n",
    kMediaNormalLine, {}, kMediaNormalCsv};

constexpr EntryField kMediaFormatLine[] = {
    Num("%5u"), Byte("    #%02X", 0), Byte("     #%02X", 1), Word("    %5u", 6), Word("      %5u                        ", 8),
};
constexpr EntryField kMediaFormatCsv[] = {
    Byte("'04%u'", 0), Byte(" '%02X'", 0), Byte(" '%02X'", 1), Word(" '%u'", 6), Word(" '%u' ", 8),
};
constexpr EntryLayout kMediaFormat{
    "\nFORMAT              New Block New Sector\n"
    "Entry Format Status      Size       Size                        -----POH------\n",
    kMediaFormatLine, {}, kMediaFormatCsv};

constexpr EntryField kReassignLine[] = {
    Num("%5u"), Byte("    #%02X", 0), Byte("     #%02X", 1), Word("     %5u", 6), Word("                %5u", 11),
    Byte("  %3u", 13), Word("  #%04X  ", 14),
};
constexpr EntryField kReassignCsv[] = {
    Byte("'04%u'", 0), Byte(" '%02X'", 0), Byte(" '%02X'", 1), Word(" '%02X'", 6), Word(" '%u'", 11),
    Byte(" '%u'", 13), Word(" '#%04X' ", 14),
};
constexpr EntryLayout kReassign{
    "\nREASSIGN              Total\n"
    "Entry Format Status  Reassigns                  Cyl Head   Sect -----POH------\n",
    kReassignLine, {}, kReassignCsv};

constexpr EntryField kPartNumberLine[] = {
    Num("%5u"), Byte("    #%02X", 0), Chars(" %-15.12s                                    ", 6, 12),
};
constexpr EntryField kPartNumberCsv[] = {
    Byte("'04%u'", 0), Byte(" '%02X'", 0), Chars(" '%-15.12s' ", 6, 12),
};
constexpr EntryLayout kPartNumber{
    "\nMicrocode Download\n"
    "Entry Format Microcode Part Number                              -----POH------\n",
    kPartNumberLine, {}, kPartNumberCsv};

// Media printer B (class 11).
constexpr EntryField kMediaNormalLineB[] = {
    Num("%5u"), Byte(" #%02X", 0), Word(" #%04X", 2), Byte(" %2u", 4), Byte("  %2u", 5), Byte(" #%02X", 1),
    Byte("  #%02X", 6), Byte(" %3u", 21), ByteCount(" %+#8.6lE", 7), Word(" %4u", 11), Byte(" %2u", 13),
    Word(" #%04X ", 14),
};
constexpr EntryLayout kMediaNormalB{
    "\nNORMAL          Retry  Recv SCSI\n"
    "Entry Fmt UEC   Pr Sec Type Cmd Temp    Byte Count  Cyl Hd  Sect -----POH------\n",
    kMediaNormalLineB, {}, kNormalCsv};
constexpr const char* kReassignHeadB =
    "\nREASSIGN              Total\n"
    "Entry Format Status  Reassigns                  Cyl Head   Sect  -----POH------\n";
constexpr const char* kUserDefinedHeadB =
    "\nUSER DEFINED                      User Defined Data\n"
    "Entry  Format             (HEX)                     (ASCII)      -----POH------\n";

// The long REASSIGN format of media printers C and D.
constexpr EntryField kLongReassignLine[] = {
    Num("%5u"), Byte(" #%02X", 0), Byte(" #%02X", 1), Word("  #%04X", 11), Byte("  #%02X", 13), Word(" #%04X", 14),
    Word("     #%04X", 16), Long("   #%08lX", 18), Word(" #%04X", 6), Word(" #%04X", 8),
};
constexpr EntryField kLongReassignAfterHours[] = {
    BitPair("     #%02X", 10, 0), BitPair("       #%02X", 10, 2), BitPair("     #%02X", 10, 4),
    BitPair("     #%02X", 10, 6),
};
constexpr EntryField kLongReassignCsv[] = {
    Byte("'04%u'", 0), Byte(" '%02X'", 0), Byte(" '%02X'", 1), Word(" '%u'", 6), Word(" '%u'", 11),
    Byte(" '%u'", 13), Word(" '%04X' ", 14),
};
constexpr EntryLayout kLongReassign{
    "\nREASSIGN reas                         Trg             Total RsSts                Blocks    Nested    Curr"
    "    Chan\n"
    "Entry Fmt Sts    Cyl Head  Sect   FBLAlwd     sprFBLA  Reas   Flg   ----POH---- ListCtr   BlksCtr  BlkIDX"
    " ReasCtr\n",
    kLongReassignLine, kLongReassignAfterHours, kLongReassignCsv};

constexpr const char* kEventError = "Error in EVENT entry %u.\n";
constexpr const char* kMediaError = "Error in media error entry %u.\n";

} // namespace

constinit const PrinterFormats kEventPrinter{
    true, kStamp, kEventError, true,
    {{{&kNormal}, {&kFormat}, {&kMicrocode}, {&kUserDefined}, {&kModeSelect}, {&kSenseData}, {}, {}}}};

constinit const PrinterFormats kMediaPrinterA{
    true, kStamp, kMediaError, true,
    {{{&kMediaNormal}, {&kMediaFormat}, {&kReassign}, {&kKtlShort}, {&kPartNumber}, {}, {}, {}}}};

constinit const PrinterFormats kMediaPrinterB{
    true, kStamp, kMediaError, true,
    {{{&kMediaNormalB}, {&kFormat}, {&kReassign, nullptr, kReassignHeadB}, {&kKtlShort}, {&kMicrocode},
      {&kUserDefined, nullptr, kUserDefinedHeadB}, {&kModeSelect}, {}}}};

constinit const PrinterFormats kMediaPrinterC{
    true, kStamp, kMediaError, true,
    {{{&kNormal}, {&kFormat}, {&kLongReassign}, {nullptr, KtlFormatClass12}, {&kMicrocode}, {&kUserDefined},
      {&kModeSelect}, {&kSenseData}}}};

constinit const PrinterFormats kMediaPrinterD{
    true, kStamp, kMediaError, true,
    {{{&kNormal}, {}, {&kLongReassign}, {nullptr, KtlFormatClass13}, {}, {}, {}, {}}}};
