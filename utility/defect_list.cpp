#include "utility/defect_list.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/byte_order.h"
#include "platform/dos_format.h"

namespace {

constexpr uint32_t kDescriptorsPerLine = 3;
constexpr uint32_t kProgressEvery = 10;

constexpr std::string_view kColumnsFromIndex =
    "  Defect                    Defect                    Defect                 \n"
    "  Number Cyl  Head  BFI     Number Cyl  Head  BFI     Number Cyl  Head  BFI  \n"
    "  ------ ---- ---- ------   ------ ---- ---- ------   ------ ---- ---- ------\n";
constexpr std::string_view kColumnsPhysical =
    "  Defect                    Defect                    Defect                 \n"
    "  Number Cyl  Head Sector   Number Cyl  Head Sector   Number Cyl  Head Sector\n"
    "  ------ ---- ---- ------   ------ ---- ---- ------   ------ ---- ---- ------\n";

// The header as far as it was received, zero after that.
template <size_t N>
std::array<uint8_t, N> headerOf(std::span<const uint8_t> received)
{
    std::array<uint8_t, N> header{};
    std::copy_n(received.begin(), std::min(received.size(), N), header.begin());
    return header;
}

DefectList listOf(std::span<const uint8_t> received, uint8_t flags, uint32_t listLength, size_t headerLength)
{
    DefectList list;
    list.flags = flags;
    list.total = listLength / kDefectDescriptorBytes;
    size_t whole = received.size() > headerLength ? (received.size() - headerLength) / kDefectDescriptorBytes : 0;
    size_t returned = std::min<size_t>(whole, list.total);
    list.descriptors = received.subspan(std::min(received.size(), headerLength), returned * kDefectDescriptorBytes);
    return list;
}

std::string listHead(uint8_t flags)
{
    std::string text;
    if (flags & kDefectPrimaryReturned)
        text += "Primary Defect List was returned\n";
    if (flags & kDefectGrownReturned)
        text += "Grown Defect List was returned\n";
    bool fromIndex = (flags & kDefectFormatMask) == kDefectBytesFromIndex;
    text += fromIndex ? "Defect list is in bytes from index format\n" : "Defect list is in physical sector format\n";
    text += "\n\n";
    text += fromIndex ? kColumnsFromIndex : kColumnsPhysical;
    return text;
}

} // namespace

DefectList DefectListOf12(std::span<const uint8_t> received)
{
    auto header = headerOf<kDefectHeader12Bytes>(received);
    return listOf(received, header[1], ReadBe32(&header[4]), kDefectHeader12Bytes);
}

DefectList DefectListOf10(std::span<const uint8_t> received)
{
    auto header = headerOf<kDefectHeader10Bytes>(received);
    return listOf(received, header[1], ReadBe16(&header[2]), kDefectHeader10Bytes);
}

ResultCode DefectListWrite(const DefectList& list, const DefectTextSink& sink, const DefectProgress& progress)
{
    if (!sink(listHead(list.flags)))
        return rcFailed;
    std::string text;
    for (uint32_t number = 0; number < list.returned(); ++number) {
        if (number % kProgressEvery == 0) {
            if (!text.empty() && !sink(text))
                return rcFailed;
            text.clear();
            if (progress)
                progress(number);
        }
        const uint8_t* descriptor = &list.descriptors[number * kDefectDescriptorBytes];
        text += DosFormat("%7u %5u  %3u %6u ", number, ReadBe24(descriptor), descriptor[3], ReadBe32(descriptor + 4));
        if (number % kDescriptorsPerLine == kDescriptorsPerLine - 1)
            text += '\n';
    }
    return text.empty() || sink(text) ? rcOk : rcFailed;
}
