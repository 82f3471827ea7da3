// KTL entries of the media error logs (format code 3): the short format of
// classes 9 to 11 and the sub-formats of classes 12 and 13.

#include "logdump/entry_printers.h"

namespace {

using namespace field;

constexpr EntryField kKtlCsv[] = {Byte("'04%u'", 0), Byte(" '%02X'", 0), Word(" '%04X' ", 2)};

constexpr EntryField kShortLine[] = {
    Num("%5u"), Byte("    #%02X", 0), Word(" #%04X                                      ", 2),
};
constexpr EntryField kShortLine13[] = {
    Num("%5u"), Byte("    #%02X", 0), Word(" #%04X                                              ", 2),
};
constexpr EntryField kSeekLine[] = {
    Num("%5u"), Byte("  #%02X", 0), Byte("  #%02X", 1), Word(" #%04X", 2), Counter48("  %+8.6E", 6),
    Counter48("    %+8.6E", 12), Byte("     %5u", 21),
};
constexpr EntryField kBytesReadLine[] = {
    Num("%5u"), Byte("  #%02X", 0), Byte("  #%02X", 1), Word(" #%04X", 2), Counter48("  %+8.6E", 6),
    Counter48("     %+8.6E", 12), Byte("    %5u", 21),
};
constexpr EntryField kTemperatureLine[] = {
    Num("%5u"), Byte("  #%02X", 0), Byte("  #%02X", 1), Word(" #%04X", 2), Byte("  %-13d", 6), Byte("%-13d", 7),
    Byte("%-16d", 8),
};
constexpr EntryField kOxbLine[] = {
    Num("%5u"), Byte("  #%02X", 0), Byte("  #%02X", 1), Word(" #%04X", 2), Byte("   #%02X", 6), Word(" #%04X", 7),
    Word(" #%04X", 9), Word(" #%04X", 11), Word("  #%04X", 13), Byte("    %u       ", 21),
};
constexpr EntryField kFlyHeightLine12[] = {
    Num("%5u"), Byte("  #%02X", 0), Byte(" %#02X", 1), Word(" #%04X", 2), Word("    %4u", 6),
    Word("              %5u", 8), Word("             %5u", 10), Word("              %5u", 12),
    Byte("      %5u                 ", 21),
};
constexpr EntryField kFlyHeightLine13[] = {
    Num("%5u"), Byte("  #%02X", 0), Byte("  #%02X", 1), Word(" #%04X", 2), Byte("   #%02X", 6),
    Long("  #%08lX", 7), Long("  #%08lX", 11), Long(" #%08lX", 15), Byte("  %5u                 ", 21),
};
constexpr EntryField kFifoLine[] = {
    Num("%5u"), Byte("  #%02X", 0), Byte("  #%02X", 1), Word(" #%04X", 2), Byte("          %4u", 6),
    BytePlusOne("  %4u", 6), Word("  %5u", 8), Byte("          %5u        ", 21),
};

// Class 12: the head follows the format code, so it is written before the
// first of several KTL entries in a row.
constexpr EntryLayout kSeek12{"\nKTL\nEntry Fmt1 Fmt2   UEC      Seek Count         Threshold      Temp   ----POH----\n",
                              kSeekLine, {}, kKtlCsv};
constexpr EntryLayout kBytesRead12{
    "\nKTL\nEntry Fmt1 Fmt2   UEC      Bytes Read          Threshold     Temp   ----POH----\n", kBytesReadLine, {},
    kKtlCsv};
constexpr EntryLayout kTemperature12{
    "\nKTL                    Current      Temperature  Temperature"
    "\nEntry Fmt1 Fmt2 UEC    Temperature  Threshold 1  Threshold 2     -----POH------\n",
    kTemperatureLine, {}, kKtlCsv};
constexpr EntryLayout kOxb12{
    "\nKTL                          Abs. Abs.   Delta Delta  "
    "\nEntry Fmt1 Fmt2   UEC  Head  Meas Thres  Meas  Thres  Temp         -----POH-----\n",
    kOxbLine, {}, kKtlCsv};
constexpr EntryLayout kFlyHeight12{
    "\nKTL                  ID Oxb    OD Oxb   ID Oxb   "
    "\nEntry Fmt1 Fmt2   UEC  Head  Meas  Meas  Thres        Temp         -----POH-----\n",
    kFlyHeightLine12, {}, kKtlCsv};
constexpr EntryLayout kFifo12{
    "\nKTL                    FIFO DITHERS"
    "\nEntry Fmt1 Fmt2   UEC        Counts  Clock           Temp         -----POH-----\n",
    kFifoLine, {}, kKtlCsv};
constexpr EntryLayout kUnknown12{"\nKTL", {}, {}, kKtlCsv};

// Class 13: a head for every KTL entry.
constexpr EntryLayout kReassignRate13{"\nKTL (Reassign Rate)\nEntry Fmt1 Fmt2   UEC      Bytes Read          Threshold"
                                      "     Temp   ----POH----\n",
                                      kBytesReadLine, {}, kKtlCsv, true};
constexpr EntryLayout kShort13{"\nKTL\nEntry Format UEC                                                -----POH------\n",
                               kShortLine13, {}, kKtlCsv, true};
constexpr EntryLayout kOxb13{
    "\nKTL (OXB)                    Abs. Abs.   Delta Delta  "
    "\nEntry Fmt1 Fmt2   UEC  Head  Meas Thres  Meas  Thres  Temp         -----POH-----\n",
    kOxbLine, {}, kKtlCsv, true};
constexpr EntryLayout kFlyHeight13{
    "\nKTL (Fly Height)             ID Oxb  OD Oxb  ID Oxb   "
    "\nEntry Fmt1 Fmt2   UEC  Head  Meas    Meas    Thres           Temp   -----POH-----\n",
    kFlyHeightLine13, {}, kKtlCsv, true};
constexpr EntryLayout kHardwareRate13{
    "\nKTL (Hardware Error Rate)\nEntry Fmt1 Fmt2   UEC      Seek Count         Threshold      Temp   ----POH----\n",
    kBytesReadLine, {}, kKtlCsv, true};
constexpr EntryLayout kTemperature13{
    "\nKTL (Temperature)      Current      Temperature  Temperature"
    "\nEntry Fmt1 Fmt2 UEC    Temperature  Threshold 1  Threshold 2     -----POH------\n",
    kTemperatureLine, {}, kKtlCsv, true};
constexpr EntryLayout kUnknown13{"", {}, {}, kKtlCsv, true};

constexpr int16_t kAnyByte1 = -1;

struct KtlRow12 {
    uint8_t byte0;
    int16_t byte1;   // kAnyByte1: any
    const EntryLayout* layout;
};

constexpr KtlRow12 kClass12Rows[] = {
    {0x60, 0, &kKtlShort},      {0x60, 1, &kSeek12},         {0x60, 2, &kSeek12},
    {0x60, 4, &kBytesRead12},   {0x60, 8, &kBytesRead12},    {0x60, 16, &kTemperature12},
    {0x61, kAnyByte1, &kOxb12}, {0x62, kAnyByte1, &kFlyHeight12},
    {0x64, kAnyByte1, &kFifo12}, {0x66, kAnyByte1, &kFifo12}, {0x68, kAnyByte1, &kFifo12},
    {0x70, kAnyByte1, &kFifo12},
};

struct KtlRow13 {
    uint8_t subFormat;   // byte 0 & 1Fh
    uint8_t byte1Low;    // byte 1 from
    uint8_t byte1High;   // to
    const EntryLayout* layout;
};

constexpr KtlRow13 kClass13Rows[] = {
    {0, 0x40, 0xBF, &kReassignRate13}, {0, 0x00, 0xFF, &kShort13},        {1, 0x00, 0xFF, &kOxb13},
    {2, 0x00, 0xFF, &kFlyHeight13},    {4, 0x00, 0xFF, &kHardwareRate13}, {8, 0x00, 0xFF, &kHardwareRate13},
    {16, 0x00, 0xFF, &kTemperature13},
};

constexpr uint8_t kSubFormatMask = 0x1F;

uint8_t Byte1(std::span<const uint8_t> entry)
{
    return entry.size() > 1 ? entry[1] : 0;
}

} // namespace

constinit const EntryLayout kKtlShort{"\nKTL\nEntry Format UEC                                                -----POH------\n",
                                      kShortLine, {}, kKtlCsv};

const EntryLayout* KtlFormatClass12(std::span<const uint8_t> entry)
{
    uint8_t byte0 = entry.empty() ? 0 : entry[0];
    for (const KtlRow12& row : kClass12Rows)
        if (row.byte0 == byte0 && (row.byte1 == kAnyByte1 || row.byte1 == Byte1(entry)))
            return row.layout;
    return &kUnknown12;
}

const EntryLayout* KtlFormatClass13(std::span<const uint8_t> entry)
{
    uint8_t subFormat = entry.empty() ? 0 : entry[0] & kSubFormatMask;
    uint8_t byte1 = Byte1(entry);
    for (const KtlRow13& row : kClass13Rows)
        if (row.subFormat == subFormat && byte1 >= row.byte1Low && byte1 <= row.byte1High)
            return row.layout;
    return &kUnknown13;
}
