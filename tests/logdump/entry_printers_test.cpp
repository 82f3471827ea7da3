#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logdump/dump_printers.h"
#include "platform/dos_format.h"
#include "platform/result_code.h"
#include "scsi/program_settings.h"
#include "emulator/entry_builder.h"
#include "tests/logdump/string_writer.h"

namespace {

// Column heads, as the drive families' formats name them.
const std::string kEventNormalHead =
    "\nNORMAL          Retry  Recv SCSI\n"
    "Entry Fmt UEC   Pr Sec Type Cmd   Temp      Byte   Count   USHC     ----POH---- Cyl Hd  Sect\n";
const std::string kEventFormatHead =
    "\nFORMAT                 Format     New Block New Sector\n"
    "Entry  Format  Status  Options    Size      Size                 -----POH------\n";
const std::string kMicrocodeHead =
    "\nMICROCODE DOWNLOAD\nEntry  Format  Code Type  Microcode Level  Servo Code Level      -----POH------\n";
const std::string kUserDefinedHead =
    "\nUSER DEFINED\nEntry  Format  User Defined Data                                 -----POH------\n";
const std::string kModeSelectHead =
    "\nMODE SELECT   Data  Pages\nEntry  Format Saved Sent   Page Data (first 16 bytes)            -----POH------\n";
const std::string kSenseHead =
    "\nSNS DTA.  Sns Sns Sns\nEntry Fmt  Ky  Cd  Ql   UEC            CDB                 LBA      ----POH----\n";
const std::string kKtlHead = "\nKTL\nEntry Format UEC                                                -----POH------\n";
const std::string kBytesReadHead =
    "\nEntry Fmt1 Fmt2   UEC      Bytes Read          Threshold     Temp   ----POH----\n";
const std::string kSeekHead = "\nEntry Fmt1 Fmt2   UEC      Seek Count         Threshold      Temp   ----POH----\n";
const std::string kTemperatureHead =
    "\nEntry Fmt1 Fmt2 UEC    Temperature  Threshold 1  Threshold 2     -----POH------\n";
const std::string kOxbHead = "\nEntry Fmt1 Fmt2   UEC  Head  Meas Thres  Meas  Thres  Temp         -----POH-----\n";
const std::string kLongReassignHead =
    "\nREASSIGN reas                         Trg             Total RsSts                Blocks    Nested    Curr"
    "    Chan\nEntry Fmt Sts    Cyl Head  Sect   FBLAlwd     sprFBLA  Reas   Flg   ----POH---- ListCtr   BlksCtr"
    "  BlkIDX ReasCtr\n";
const std::string k65 = std::string(65, ' ');
const std::string kHardwareHeadA =
    "Normal       Retry             Last Servo   Dest Servo      Int Regs\n"
    "Ent Fmt  UEC Cnt   Seek Count  Req  Cyl Hd  Req  Cyl Hd  Sct  T  S  H  Md M  SP\n" +
    k65 + "-----POH------\n";
const std::string kHardwareHeadB =
    "Normal          Retry Cnt Recv                   Last Servo   Dest Servo        Int Regs\n"
    "Entry Fmt UEC   Prim  Sec Type Temp   Seek Count Req  Cyl Hd  Req  Cyl Hd   Sct T  S  H  Md M  SP\n" +
    k65 + "-----POH------\n";

// The entries the cases print.
std::vector<uint8_t> NormalExample()
{
    return EntryBuilder(26).b(0, 0x05).b(1, 0x12).w(2, 0x0A31).b(4, 3).b(5, 1).b(6, 0x28).l(7, 2).w(11, 1200).b(13, 4)
        .w(14, 77).b(18, 0).b(21, 41).l(22, 72000).bytes;
}
std::vector<uint8_t> MediaReassign()
{
    return EntryBuilder(26).b(0, 0x40).b(1, 0x05).w(6, 300).w(11, 1000).b(13, 2).w(14, 0x0ABC).l(22, 0xFFFFFFFF)
        .bytes;
}
std::vector<uint8_t> UserDefined(uint8_t format)
{
    return EntryBuilder(26).b(0, format).text(6, "0123456789ABCDE").b(21, 0x00).l(22, 0).bytes;
}
// Seek count 256 (classes 9, 10) or 2^40 (classes 11 to 13).
EntryBuilder Hardware(uint8_t format)
{
    return EntryBuilder(38).b(0, format).b(1, 0x0C).w(2, 0x4321).b(11, 0x1A).w(12, 1500).b(14, 3).b(15, 0x1B)
        .w(16, 1600).b(18, 4).w(19, 0x0099).ramp(21, 6, 1).b(33, 48).l(34, 72000);
}
std::vector<uint8_t> HardwareA(uint8_t format)
{
    return Hardware(format).w(4, 7).l(6, 1).bytes;
}
std::vector<uint8_t> HardwareB()
{
    return Hardware(0x02).b(4, 2).b(5, 9).b(10, 1).bytes;
}
std::vector<uint8_t> Ktl(uint8_t byte0, uint8_t byte1)
{
    return EntryBuilder(26).b(0, byte0).b(1, byte1).w(2, 0x0102).l(6, 123456789).l(12, 0).w(16, 0x0010).b(21, 200)
        .l(22, 1).bytes;
}

struct PrinterCase {
    const char* name;
    LogPrinterKind kind;
    uint16_t logIndex;
    std::vector<uint8_t> entry;
    uint32_t number;
    std::string report;   // head and line of a first entry
    std::string csv;      // the record; empty: none
};

std::vector<PrinterCase> Cases()
{
    return {
        {"event NORMAL", printerEvent, 0, NormalExample(), 17,
         kEventNormalHead +
             "   17 #05 #0A31  3   1 #12  #28     41    +1.310720E+005    #00      1:00:00.00 1200  4 #004D\n",
         "'045' '05' '0A31' '3' '1' '12' '28' '41' '+1.310720E+005' '1200' '4' '004D' '00001:00:00.00'\n"},
        {"event FORMAT without a stamp", printerEvent, 0,
         EntryBuilder(26).b(0, 0x20).b(1, 0x01).b(2, 0x18).w(6, 512).w(8, 522).l(22, 0xFFFFFFFF).bytes, 5,
         kEventFormatHead + "    5  #20     #01     #18        512       522                   Not_Available\n",
         "'0432' '20' '01' '18' '512' '522' 'Not_Available'\n"},
        {"event MICROCODE DOWNLOAD with a quote and a line feed", printerEvent, 0,
         EntryBuilder(26).b(0, 0x40).b(1, 0x03).text(6, "MC'A\nB1234").text(16, "S1B7").l(22, 145207).bytes, 1234,
         kMicrocodeHead + " 1234  #40     #03        MC'A B1234       S1B7                      2:01:00.35\n",
         "'0464' '40' '03' 'MC A B1234     ' '           S1B7' '00002:01:00.35'\n"},
        {"event USER DEFINED", printerEvent, 0, UserDefined(0x60), 1,
         kUserDefinedHead + "    1  #60    30313233343536373839414243444500  0123456789ABCDE       0:00:00.00\n",
         "'0496' '60' '30' '31' '32' '33' '34' '35' '36' '37' '38' '39' '41' '42' '43' '44' '45' '00' "
         "'0123456789ABCDE ' '00000:00:00.00'\n"},
        {"event MODE SELECT", printerEvent, 0,
         EntryBuilder(26).b(0, 0x80).b(1, 0x01).b(2, 0x08).b(3, 0x1C).ramp(6, 16, 1).l(22, 72000).bytes, 2,
         kModeSelectHead + "    2  #80    #01   #1C08  0102030405060708090A0B0C0D0E0F10          1:00:00.00\n",
         "'04128' '80' '01' '081C' '01' '02' '03' '04' '05' '06' '07' '08' '09' '0A' '0B' '0C' '0D' '0E' '0F' '10' "
         "'00001:00:00.00'\n"},
        {"event SNS DTA", printerEvent, 0,
         EntryBuilder(26).b(0, 0xA0).b(1, 0x03).w(2, 0x0301).b(4, 0x11).b(5, 0x00).b(6, 0x28).b(9, 0x12).b(10, 0x34)
             .b(11, 0x56).b(14, 0x08).l(18, 0x00123456).l(22, 1).bytes,
         3, kSenseHead + "    3 #A0 #03 #11 #00 #0301  #280000123456000008000000  #00123456    0:00:00.05\n",
         "'04160' '03' '17' '0' '0301' '28' '00' '00' '12' '34' '56' '00' '00' '08' '00' '00' '00' '00123456' "
         "'00000:00:00.05'\n"},
        {"event unknown format", printerEvent, 0, EntryBuilder(26).b(0, 0xC0).bytes, 9, "Error in EVENT entry 9.\n", ""},

        {"media A NORMAL", printerMediaA, 1,
         EntryBuilder(26).b(0, 0x1F).w(2, 0x1234).w(4, 300).b(6, 0x2A).l(7, 16).w(11, 65535).b(13, 19).w(14, 0x00FF)
             .l(22, 720000).bytes,
         40000,
         "\nNORMAL             Retry  SCSI\n"
         "Entry Format UEC   Count   Cmd     Byte Count   Cyl Head   Sect -----POH------\n"
         "40000    #1F #1234   300   #2A +1.048576E+006 65535   19  #00FF    10:00:00.00\n",
         "'0431' '1F' '1234' '300' '2A' '+1.048576E+006' '65535' '19' '00FF' '00010:00:00.00'\n"},
        {"media A FORMAT", printerMediaA, 1, EntryBuilder(26).b(0, 0x21).w(6, 520).w(8, 512).l(22, 72000).bytes, 7,
         "\nFORMAT              New Block New Sector\n"
         "Entry Format Status      Size       Size                        -----POH------\n"
         "    7    #21     #00      520        512                            1:00:00.00\n",
         "'0433' '21' '00' '520' '512' '00001:00:00.00'\n"},
        {"media A REASSIGN", printerMediaA, 1, MediaReassign(), 12,
         "\nREASSIGN              Total\n"
         "Entry Format Status  Reassigns                  Cyl Head   Sect -----POH------\n"
         "   12    #40     #05       300                 1000    2  #0ABC   Not_Available\n",
         "'0464' '40' '05' '12C' '1000' '2' '#0ABC' 'Not_Available'\n"},
        {"media A KTL", printerMediaA, 1, EntryBuilder(26).b(0, 0x60).w(2, 0xBEEF).bytes, 1,
         kKtlHead + "    1    #60 #BEEF                                          0:00:00.00\n",
         "'0496' '60' 'BEEF' '00000:00:00.00'\n"},
        {"media A Microcode Download", printerMediaA, 1,
         EntryBuilder(26).b(0, 0x80).text(6, "09N3904PN'01").l(22, 72000).bytes, 2,
         "\nMicrocode Download\nEntry Format Microcode Part Number                              -----POH------\n"
         "    2    #80 09N3904PN'01                                           1:00:00.00\n",
         "'04128' '80' '09N3904PN 01   ' '00001:00:00.00'\n"},
        {"media A unknown format", printerMediaA, 1, EntryBuilder(26).b(0, 0xA0).bytes, 4,
         "Error in media error entry 4.\n", ""},

        {"media B NORMAL", printerMediaB, 1, NormalExample(), 17,
         "\nNORMAL          Retry  Recv SCSI\n"
         "Entry Fmt UEC   Pr Sec Type Cmd Temp    Byte Count  Cyl Hd  Sect -----POH------\n"
         "   17 #05 #0A31  3   1 #12  #28  41 +1.310720E+005 1200  4 #004D     1:00:00.00\n",
         "'045' '05' '0A31' '3' '1' '12' '28' '41' '+1.310720E+005' '1200' '4' '004D' '00001:00:00.00'\n"},
        {"media B REASSIGN", printerMediaB, 1, MediaReassign(), 12,
         "\nREASSIGN              Total\n"
         "Entry Format Status  Reassigns                  Cyl Head   Sect  -----POH------\n"
         "   12    #40     #05       300                 1000    2  #0ABC   Not_Available\n",
         "'0464' '40' '05' '12C' '1000' '2' '#0ABC' 'Not_Available'\n"},
        {"media B USER DEFINED", printerMediaB, 1, UserDefined(0xA0), 1,
         "\nUSER DEFINED                      User Defined Data\n"
         "Entry  Format             (HEX)                     (ASCII)      -----POH------\n"
         "    1  #A0    30313233343536373839414243444500  0123456789ABCDE       0:00:00.00\n",
         "'04160' 'A0' '30' '31' '32' '33' '34' '35' '36' '37' '38' '39' '41' '42' '43' '44' '45' '00' "
         "'0123456789ABCDE ' '00000:00:00.00'\n"},
        {"media B unknown format", printerMediaB, 1, EntryBuilder(26).b(0, 0xE0).bytes, 3,
         "Error in media error entry 3.\n", ""},

        {"media C long REASSIGN", printerMediaC, 1,
         EntryBuilder(26).b(0, 0x40).b(1, 0x81).w(6, 3).w(8, 0x00F0).b(10, 0xE4).w(11, 0x1234).b(13, 5).w(14, 0x0042)
             .w(16, 0x0010).l(18, 0x00ABCDEF).l(22, 144000).bytes,
         6,
         kLongReassignHead + "    6 #40 #81  #1234  #05 #0042     #0010   #00ABCDEF #0003 #00F0    2:00:00.00     #00"
                             "       #01     #02     #03\n",
         "'0464' '40' '81' '3' '4660' '5' '0042' '00002:00:00.00'\n"},
        {"media C SNS DTA", printerMediaC, 1, EntryBuilder(26).b(0, 0xE0).b(1, 0x04).w(2, 0x0444).l(22, 0).bytes, 8,
         kSenseHead + "    8 #E0 #04 #00 #00 #0444  #000000000000000000000000  #00000000    0:00:00.00\n",
         "'04224' '04' '0' '0' '0444' '00' '00' '00' '00' '00' '00' '00' '00' '00' '00' '00' '00' '00000000' "
         "'00000:00:00.00'\n"},
        {"class 12 KTL 60h/0", printerMediaC, 1, EntryBuilder(26).b(0, 0x60).b(1, 0).w(2, 0xBEEF).bytes, 1,
         kKtlHead + "    1    #60 #BEEF                                          0:00:00.00\n",
         "'0496' '60' 'BEEF' '00000:00:00.00'\n"},
        {"class 12 KTL 60h/1 seek counts", printerMediaC, 1,
         EntryBuilder(26).b(0, 0x60).b(1, 1).w(2, 0x0101).l(6, 0).w(10, 1).l(12, 1000000).b(21, 45).bytes, 3,
         "\nKTL" + kSeekHead + "    3  #60  #01 #0101  +4.294967E+009    +1.000000E+006        45    0:00:00.00\n",
         "'0496' '60' '0101' '00000:00:00.00'\n"},
        {"class 12 KTL 60h/4 bytes read", printerMediaC, 1, Ktl(0x60, 4), 4,
         "\nKTL" + kBytesReadHead +
             "    4  #60  #04 #0102  +1.234568E+008     +6.871948E+010      200    0:00:00.05\n",
         "'0496' '60' '0102' '00000:00:00.05'\n"},
        {"class 12 KTL 60h/16 temperatures", printerMediaC, 1,
         EntryBuilder(26).b(0, 0x60).b(1, 16).w(2, 0x0103).b(6, 30).b(7, 55).b(8, 60).bytes, 5,
         "\nKTL                    Current      Temperature  Temperature" + kTemperatureHead +
             "    5  #60  #10 #0103  30           55           60                  0:00:00.00\n",
         "'0496' '60' '0103' '00000:00:00.00'\n"},
        {"class 12 KTL 61h", printerMediaC, 1,
         EntryBuilder(26).b(0, 0x61).w(2, 0x0202).b(6, 3).w(7, 0x1111).w(9, 0x2222).w(11, 0x3333).w(13, 0x4444)
             .b(21, 50).bytes,
         8,
         "\nKTL                          Abs. Abs.   Delta Delta  " + kOxbHead +
             "    8  #61  #00 #0202   #03 #1111 #2222 #3333  #4444    50           0:00:00.00\n",
         "'0497' '61' '0202' '00000:00:00.00'\n"},
        {"class 12 KTL 62h", printerMediaC, 1,
         EntryBuilder(26).b(0, 0x62).b(1, 5).w(2, 0x0303).w(6, 100).w(8, 200).w(10, 300).w(12, 400).b(21, 35).bytes,
         9,
         "\nKTL                  ID Oxb    OD Oxb   ID Oxb   "
         "\nEntry Fmt1 Fmt2   UEC  Head  Meas  Meas  Thres        Temp         -----POH-----\n"
         "    9  #62 0X5 #0303     100                200               300                400         35"
         "                     0:00:00.00\n",
         "'0498' '62' '0303' '00000:00:00.00'\n"},
        {"class 12 KTL 64h FIFO dithers", printerMediaC, 1,
         EntryBuilder(26).b(0, 0x64).w(2, 0x0404).b(6, 7).w(8, 1000).b(21, 40).bytes, 10,
         "\nKTL                    FIFO DITHERS"
         "\nEntry Fmt1 Fmt2   UEC        Counts  Clock           Temp         -----POH-----\n"
         "   10  #64  #00 #0404             7     8   1000             40            0:00:00.00\n",
         "'04100' '64' '0404' '00000:00:00.00'\n"},
        {"class 12 KTL of an unknown sub-format", printerMediaC, 1, Ktl(0x60, 3), 11, "\nKTL",
         "'0496' '60' '0102' '00000:00:00.05'\n"},

        {"media D NORMAL", printerMediaD, 1, NormalExample(), 17,
         kEventNormalHead +
             "   17 #05 #0A31  3   1 #12  #28     41    +1.310720E+005    #00      1:00:00.00 1200  4 #004D\n",
         "'045' '05' '0A31' '3' '1' '12' '28' '41' '+1.310720E+005' '1200' '4' '004D' '00001:00:00.00'\n"},
        {"media D unknown format", printerMediaD, 1, EntryBuilder(26).b(0, 0x20).bytes, 2,
         "Error in media error entry 2.\n", ""},
        {"class 13 KTL reassign rate", printerMediaD, 1, Ktl(0x60, 0x40), 4,
         "\nKTL (Reassign Rate)" + kBytesReadHead +
             "    4  #60  #40 #0102  +1.234568E+008     +6.871948E+010      200    0:00:00.05\n",
         "'0496' '60' '0102' '00000:00:00.05'\n"},
        {"class 13 KTL", printerMediaD, 1, EntryBuilder(26).b(0, 0x60).b(1, 0xC0).w(2, 0xBEEF).bytes, 1,
         kKtlHead + "    1    #60 #BEEF                                                  0:00:00.00\n",
         "'0496' '60' 'BEEF' '00000:00:00.00'\n"},
        {"class 13 KTL OXB", printerMediaD, 1,
         EntryBuilder(26).b(0, 0x61).w(2, 0x0202).b(6, 3).w(7, 0x1111).w(9, 0x2222).w(11, 0x3333).w(13, 0x4444)
             .b(21, 50).bytes,
         8,
         "\nKTL (OXB)                    Abs. Abs.   Delta Delta  " + kOxbHead +
             "    8  #61  #00 #0202   #03 #1111 #2222 #3333  #4444    50           0:00:00.00\n",
         "'0497' '61' '0202' '00000:00:00.00'\n"},
        {"class 13 KTL fly height", printerMediaD, 1,
         EntryBuilder(26).b(0, 0x62).b(1, 2).w(2, 0x0505).b(6, 7).l(7, 0x11223344).l(11, 0x55667788)
             .l(15, 0x99AABBCC).b(21, 33).bytes,
         12,
         "\nKTL (Fly Height)             ID Oxb  OD Oxb  ID Oxb   "
         "\nEntry Fmt1 Fmt2   UEC  Head  Meas    Meas    Thres           Temp   -----POH-----\n"
         "   12  #62  #02 #0505   #07  #11223344  #55667788 #99AABBCC     33                     0:00:00.00\n",
         "'0498' '62' '0505' '00000:00:00.00'\n"},
        {"class 13 KTL hardware error rate", printerMediaD, 1, Ktl(0x64, 0), 4,
         "\nKTL (Hardware Error Rate)" + kSeekHead +
             "    4  #64  #00 #0102  +1.234568E+008     +6.871948E+010      200    0:00:00.05\n",
         "'04100' '64' '0102' '00000:00:00.05'\n"},
        {"class 13 KTL temperature", printerMediaD, 1,
         EntryBuilder(26).b(0, 0x70).b(1, 1).w(2, 0x0103).b(6, 30).b(7, 55).b(8, 60).bytes, 5,
         "\nKTL (Temperature)      Current      Temperature  Temperature" + kTemperatureHead +
             "    5  #70  #01 #0103  30           55           60                  0:00:00.00\n",
         "'04112' '70' '0103' '00000:00:00.00'\n"},
        {"class 13 KTL of an unknown sub-format", printerMediaD, 1, Ktl(0x63, 0), 6, "",
         "'0499' '63' '0102' '00000:00:00.05'\n"},

        {"hardware A", printerHardwareA, 2, HardwareA(0x01), 3,
         kHardwareHeadA + "  3 #01 #4321  7 +2.56000E+002 #1A 1500  3  #1B 1600  4 0099  01 02 03 04 05 06\n" + k65 +
             "    1:00:00.00\n",
         "'0511' '01' '4321' '7' '+2.56000E+002' '1A' '1500' '3' '1B' '1600' '4' '0099' '01' '02' '03' '04' '05' '06' "
         "'00001:00:00.00'\n"},
        {"spare A", printerSpareA, 3, HardwareA(0x01), 3,
         kHardwareHeadA + "  3 #01 #4321  7 +2.56000E+002 #1A 1500  3  #1B 1600  4 0099  01 02 03 04 05 06\n" + k65 +
             "    1:00:00.00\n",
         "'0611' '01' '4321' '7' '+2.56000E+002' '1A' '1500' '3' '1B' '1600' '4' '0099' '01' '02' '03' '04' '05' '06' "
         "'00001:00:00.00'\n"},
        {"hardware A unknown format", printerHardwareA, 2, HardwareA(0x20), 3, "Error in hardware error entry 3\n", ""},
        {"hardware B", printerHardwareB, 2, HardwareB(), 3,
         kHardwareHeadB + "    3 #02 #4321    2    9  #0C  48 +1.09951E+012 #1A 1500  3  #1B 1600  4 #0099 01 02 03 04"
                          " 05 06\n" + k65 + "    1:00:00.00\n",
         "'0511' '02' '4321' '2' '9' '0C' '48' '+1.09951E+012' '1A' '1500' '3' '1B' '1600' '4' '0099' '01' '02' '03' "
         "'04' '05' '06' '00001:00:00.00'\n"},
        {"spare B", printerSpareB, 3, HardwareB(), 3,
         kHardwareHeadB + "    3 #02 #4321    2    9  #0C  48 +1.09951E+012 #1A 1500  3  #1B 1600  4 #0099 01 02 03 04"
                          " 05 06\n" + k65 + "    1:00:00.00\n",
         "'0601' '02' '4321' '2' '9' '0C' '48' '+1.09951E+012' '1A' '1500' '3' '1B' '1600' '4' '0099' '01' '02' '03' "
         "'04' '05' '06''00001:00:00.00'\n"},
        {"spare B unknown format", printerSpareB, 3, Hardware(0xE0).bytes, 8, "Error in hardware error entry 8\n", ""},

        {"log only A", printerLogOnlyA, 4, EntryBuilder(10).w(2, 0x0B0B).l(6, 72000).bytes, 2,
         "NORMAL\nEntry Format  UEC                                                -----POH------\n"
         "    2    #00  #0B0B                                                  1:00:00.00\n",
         "'0700' '00' '0b0b' '00001:00:00.00'\n"},
        {"log only A unknown format", printerLogOnlyA, 4, EntryBuilder(10).b(0, 0x20).bytes, 2,
         "Error in log only entry 2\n", ""},
        {"log only B NORMAL", printerLogOnlyB, 4, EntryBuilder(10).w(2, 0x0B0B).l(6, 72000).bytes, 2,
         "\nNORMAL\nEntry Format  UEC                                                -----POH------\n"
         "    2    #00  #0B0B                                                  1:00:00.00\n",
         "'0700' '00' '0b0b' '00001:00:00.00'\n"},
        {"log only B TEMPERATURE", printerLogOnlyB, 4, EntryBuilder(10).b(0, 0x20).w(2, 0x0C0C).b(5, 61).bytes, 3,
         "\nTEMPERATURE\nEntry Format  UEC   Temperature                                  -----POH------\n"
         "    3    #20  #0C0C  61                                              0:00:00.00\n",
         "'0732' '20' '0c0c' ' 61' '00000:00:00.00'\n"},
        {"log only B START/STOP MOTOR", printerLogOnlyB, 4, EntryBuilder(10).b(0, 0x40).b(2, 3).b(5, 25).bytes, 4,
         "\nSTART/STOP MOTOR\nEntry Format  Start Attempts  Temperature                        -----POH------\n"
         "    4    #40   3               25                                    0:00:00.00\n",
         "'0764' '40' '3' '25''00000:00:00.00'\n"},
        {"log only B unknown format", printerLogOnlyB, 4, EntryBuilder(10).b(0, 0x60).bytes, 5,
         "Error in log only entry 5\n", ""},

        {"rewrite", printerRewrite, 5, EntryBuilder(6).w(0, 1000).b(2, 4).w(3, 77).b(5, 9).bytes, 2,
         "REWRITE\nIndex Score  Cyl  Head  Sector\n\n    2     9   1000    4   77\n", "'0801' '9' '1000' '4' '77'\n"},
        {"reassign analysis", printerReassignAnalysis, 6,
         EntryBuilder(10).w(0, 500).b(2, 1).w(3, 12).l(5, 4096).b(9, 0).bytes, 1,
         "REASSIGN\nIndex   Cyl Head Sect     Byte Count\n\n    1   500    1   12 +1.048576E+006\n",
         "'0901' '500' '1' '12' '+1.048576E+006'\n"},
        {"reallocate", printerReallocate, 7, EntryBuilder(6).w(0, 1000).b(2, 4).w(3, 77).b(5, 9).bytes, 2,
         "REALLOCATE\nIndex Score  Cyl  Head  Sector\n\n    2     9   1000    4   77\n",
         "'1001' '9' '1000' '4' '77'\n"},
        {"grown defect", printerGrownDefect, 8, {0x01, 0x2C, 0x03, 0x05, 0x10, 0x00, 0x07, 0x20, 0x00}, 4,
         "GLIST               Starting  Starting   Ending   Ending\n"
         "Entry   Cyl Head    SID Num   SID Count  SID Num  SID Count\n"
         "    4   300  #03          5         16        7        32\n",
         "'1101' '300' '03' '5' '16' '7' '32'\n"},
    };
}

TEST(EntryPrinters, FirstEntryOfEachFormatGivesHeadLineAndRecord)
{
    for (const PrinterCase& c : Cases()) {
        DumpPrinterSet printers;
        LogEntryPrinter* printer = printers.printerFor(c.logIndex, c.kind);
        ASSERT_NE(printer, nullptr) << c.name;
        StringWriter report;
        StringWriter csv;
        int16_t formatMemory = -1;
        EXPECT_EQ(printer->entry(report, c.entry, c.number, formatMemory, &csv), rcOk) << c.name;
        EXPECT_EQ(report.text(), c.report) << c.name;
        EXPECT_EQ(csv.text(), c.csv) << c.name;
    }
}

// A printer of one kind fed entries one after the other, as a log's walk does.
struct PrinterRun {
    PrinterRun(LogPrinterKind kind, uint16_t logIndex) : printer(printers.printerFor(logIndex, kind)) {}
    uint16_t print(const std::vector<uint8_t>& entry, uint32_t number)
    {
        return printer->entry(report, entry, number, formatMemory, &csv);
    }
    DumpPrinterSet printers;
    LogEntryPrinter* printer;
    StringWriter report;
    StringWriter csv;
    int16_t formatMemory = -1;
};

TEST(EntryPrinters, AHeadIsWrittenWhenTheFormatCodeChanges)
{
    PrinterRun run(printerEvent, 0);
    std::vector<uint8_t> format = EntryBuilder(26).b(0, 0x20).w(6, 512).w(8, 512).bytes;
    run.print(NormalExample(), 4);
    run.print(NormalExample(), 3);
    run.print(format, 2);
    run.print(NormalExample(), 1);
    const std::string normal =
        " #05 #0A31  3   1 #12  #28     41    +1.310720E+005    #00      1:00:00.00 1200  4 #004D\n";
    EXPECT_EQ(run.report.text(),
              kEventNormalHead + "    4" + normal + "    3" + normal + kEventFormatHead +
                  "    2  #20     #00     #00        512       512                      0:00:00.00\n" +
                  kEventNormalHead + "    1" + normal);
    EXPECT_EQ(run.formatMemory, 0);
}

TEST(EntryPrinters, ClassTwelveKtlHeadFollowsTheCodeClassThirteenHeadsEveryEntry)
{
    const std::string bytesRead = "  #60  #04 #0102  +1.234568E+008     +6.871948E+010      200    0:00:00.05\n";
    PrinterRun twelve(printerMediaC, 1);
    twelve.print(Ktl(0x60, 4), 2);
    twelve.print(EntryBuilder(26).b(0, 0x60).b(1, 16).w(2, 0x0103).b(6, 30).b(7, 55).b(8, 60).bytes, 1);
    EXPECT_EQ(twelve.report.text(), "\nKTL" + kBytesReadHead + "    2" + bytesRead +
                                        "    1  #60  #10 #0103  30           55           60                  0:00:00.00\n");
    EXPECT_EQ(twelve.csv.text(), "'0496' '60' '0102' '00000:00:00.05'\n'0496' '60' '0103' '00000:00:00.00'\n");

    PrinterRun thirteen(printerMediaD, 1);
    thirteen.print(Ktl(0x60, 0x40), 2);
    thirteen.print(Ktl(0x60, 0x40), 1);
    EXPECT_EQ(thirteen.report.text(),
              "\nKTL (Reassign Rate)" + kBytesReadHead + "    2  #60  #40 #0102  +1.234568E+008     +6.871948E+010"
              "      200    0:00:00.05\n" + "\nKTL (Reassign Rate)" + kBytesReadHead + "    1  #60  #40 #0102  "
              "+1.234568E+008     +6.871948E+010      200    0:00:00.05\n");
}

TEST(EntryPrinters, FixedLayoutLogsHaveTheirHeadOnce)
{
    PrinterRun run(printerRewrite, 5);
    run.print(EntryBuilder(6).w(0, 1000).b(2, 4).w(3, 77).b(5, 9).bytes, 2);
    run.print(EntryBuilder(6).w(0, 7).b(2, 0).w(3, 1).b(5, 255).bytes, 1);
    EXPECT_EQ(run.report.text(), "REWRITE\nIndex Score  Cyl  Head  Sector\n\n    2     9   1000    4   77\n"
                                 "    1   255      7    0    1\n");
    EXPECT_EQ(run.csv.text(), "'0801' '9' '1000' '4' '77'\n'0801' '255' '7' '0' '1'\n");
}

// Rows of eight words headed by their address; the words hold their own
// addresses. Each block opens with its lead.
std::string ServoRows(const char* lead, unsigned first, unsigned count)
{
    std::string rows = DosFormat(lead, first);
    for (unsigned i = 0; i < count; ++i) {
        if (i > 0 && i % 8 == 0)
            rows += DosFormat("\n   #%04x  ", first + i);
        rows += DosFormat("  #%04x", first + i);
    }
    return rows;
}

std::vector<uint8_t> ServoEntry(uint8_t format, unsigned first, unsigned count, unsigned second = 0)
{
    EntryBuilder entry(1034);
    entry.b(0, format).w(2, 0x5A5A).l(1030, 72000);
    for (unsigned i = 0; i < count; ++i)
        entry.b(6 + 2 * i, static_cast<uint8_t>((first + i) >> 8)).b(7 + 2 * i, static_cast<uint8_t>(first + i));
    for (unsigned i = 0; second != 0 && i < 10; ++i)
        entry.b(1010 + 2 * i, static_cast<uint8_t>((second + i) >> 8)).b(1011 + 2 * i, static_cast<uint8_t>(second + i));
    return entry.bytes;
}

TEST(EntryPrinters, ServoEntriesShowTheirWordsByAddressAndNoRecord)
{
    const std::string addressHead = "\n\n   Addr.    +0     +1     +2     +3     +4     +5     +6     +7    "
                                    "\n            ------------------------------------------------------\n";
    PrinterRun run(printerServo, 9);
    run.print(ServoEntry(0x20, 0x200, 502, 0x2FF0), 3);
    EXPECT_EQ(run.report.text(),
              "\n\nSHORT\nEntry  Format  UEC       Address Range                               -----POH------\n"
              "    3  #20     #5A5A     #0200-#03F5,#2FF0-#2FF9                         1:00:00.00" +
                  addressHead + ServoRows("   #%04x  ", 0x200, 502) + ServoRows("\n\n   #%04x  ", 0x2FF0, 10));
    EXPECT_NE(run.report.text().find("  #03ef\n   #03f0    #03f0  #03f1  #03f2  #03f3  #03f4  #03f5\n\n   #2ff0  "),
              std::string::npos);

    run.report.clear();
    run.print(ServoEntry(0x40, 0x28F8, 512), 2);
    EXPECT_EQ(run.report.text(),
              "\n\nEXTRA1\nEntry  Format  UEC       Address Range                               -----POH------\n"
              "    2  #40     #5A5A     #28F8-#2AF7                                     1:00:00.00" +
                  addressHead + ServoRows("   #%04x  ", 0x28F8, 512));
    EXPECT_EQ(run.report.text().find("#2af8"), std::string::npos);

    run.report.clear();
    run.print(ServoEntry(0x00, 0, 0), 1);
    run.print(ServoEntry(0xE0, 0, 0), 0);
    EXPECT_EQ(run.report.text(), "\n\nError in servo error entry 1 0\n\n\nError in servo error entry 0 7\n");
    EXPECT_EQ(run.csv.text(), "");
}

TEST(EntryPrinters, DebugModeFollowsEventAndMediaLinesWithTheEntryBytes)
{
    ProgramSettings saved = Settings();
    Settings().debugMode = 1;
    PrinterRun media(printerMediaA, 1);
    media.formatMemory = 0;
    std::vector<uint8_t> entry = EntryBuilder(26).ramp(0, 26, 0).b(0, 0xE0).bytes;
    media.print(entry, 1);
    PrinterRun logOnly(printerLogOnlyA, 4);
    logOnly.formatMemory = 0;
    logOnly.print(EntryBuilder(10).bytes, 1);
    Settings() = saved;
    EXPECT_EQ(media.report.text(), "Error in media error entry 1.\nE0 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 "
                                   "11 12 13 14 15 16 17 18 19 \n");
    EXPECT_EQ(logOnly.report.text(), "    1    #00  #0000                                                  0:00:00.00\n");
}

TEST(EntryPrinters, AFailedWriteIsAnswered)
{
    PrinterRun run(printerEvent, 0);
    run.csv.failFrom = 0;
    EXPECT_EQ(run.print(NormalExample(), 1), rcFileError);
    EXPECT_FALSE(run.report.failed());
    run.report.failFrom = 0;
    EXPECT_EQ(run.printer->entry(run.report, NormalExample(), 1, run.formatMemory, nullptr), rcFileError);
}

} // namespace
