#include "utility/address_translation.h"

#include "platform/byte_order.h"
#include "platform/dos_format.h"

namespace {

constexpr uint8_t kTranslatePageCode = 0x40;
constexpr uint16_t kTranslatePageLength = 0x0A;
constexpr uint8_t kLogicalBlockFormat = 0;
constexpr uint8_t kPhysicalSectorFormat = 5;
constexpr size_t kAddressOffset = 6;
constexpr size_t kPlaceBytes = 8;
constexpr size_t kUsableBytes = 10;     // through the first four address bytes

constexpr uint8_t kNotPlain = 0x80;     // byte 5: no plain location
constexpr uint8_t kSpareSector = 0x40;
constexpr uint8_t kSpareTrack = 0x20;

TranslatePage pageHead(uint8_t supplied, uint8_t wanted)
{
    TranslatePage page{};
    page[0] = kTranslatePageCode;
    WriteBe16(&page[2], kTranslatePageLength);
    page[4] = supplied;
    page[5] = wanted;
    return page;
}

bool fits(int64_t value, const AddressLimit& limit)
{
    return value >= 0 && value <= limit.highest;
}

PhysicalAddress placeAt(const uint8_t* bytes)
{
    return {ReadBe24(bytes), bytes[3], ReadBe32(bytes + 4)};
}

} // namespace

TranslatePage TranslatePageFromLba(uint32_t lba)
{
    TranslatePage page = pageHead(kLogicalBlockFormat, kPhysicalSectorFormat);
    WriteBe32(&page[kAddressOffset], lba);
    return page;
}

TranslatePage TranslatePageFromPhysical(const PhysicalAddress& place)
{
    TranslatePage page = pageHead(kPhysicalSectorFormat, kLogicalBlockFormat);
    WriteBe24(&page[kAddressOffset], place.cylinder);
    page[kAddressOffset + 3] = place.head;
    WriteBe32(&page[kAddressOffset + 4], place.sector);
    return page;
}

const AddressLimit* LbaCheck(int64_t value, uint32_t& lba)
{
    if (!fits(value, kLbaLimit))
        return &kLbaLimit;
    lba = static_cast<uint32_t>(value);
    return nullptr;
}

const AddressLimit* PhysicalAddressCheck(int64_t cylinder, int64_t head, int64_t sector, PhysicalAddress& place)
{
    if (!fits(cylinder, kCylinderLimit))
        return &kCylinderLimit;
    if (!fits(head, kHeadLimit))
        return &kHeadLimit;
    if (!fits(sector, kSectorLimit))
        return &kSectorLimit;
    place = {static_cast<uint32_t>(cylinder), static_cast<uint8_t>(head), static_cast<uint32_t>(sector)};
    return nullptr;
}

std::string AddressLimitMessage(const AddressLimit& limit)
{
    return DosFormat("%s must be 0 to %lld.", limit.field, static_cast<long long>(limit.highest));
}

TranslateArea TranslateAreaOf(std::span<const uint8_t> received)
{
    if (received.size() < kUsableBytes || received[0] != kTranslatePageCode ||
        ReadBe16(&received[2]) < kTranslatePageLength)
        return translateUnusable;
    uint8_t flags = received[5];
    if (!(flags & kNotPlain))
        return translatePlain;
    if (flags & kSpareSector)
        return translateSpareSector;
    return flags & kSpareTrack ? translateSpareTrack : translateReservedArea;
}

std::optional<uint32_t> TranslatedLba(std::span<const uint8_t> received)
{
    if (TranslateAreaOf(received) != translatePlain)
        return std::nullopt;
    return ReadBe32(&received[kAddressOffset]);
}

std::vector<TranslatedPlace> TranslatedPlaces(std::span<const uint8_t> received)
{
    std::vector<TranslatedPlace> places;
    if (received.size() < 4)
        return places;
    const size_t pageLength = ReadBe16(&received[2]);
    for (size_t offset = kAddressOffset; offset < pageLength && offset + kPlaceBytes <= received.size();
         offset += kPlaceBytes)
        places.push_back({offset, placeAt(&received[offset])});
    return places;
}
