#include "utility/address_fields.h"

#include "forms/message_box.h"

namespace {

struct LimitField {
    const AddressLimit* limit;
    uint16_t fieldId;
};
constexpr LimitField kLimitFields[] = {
    {&kLbaLimit, kAddressLbaFieldId},
    {&kCylinderLimit, kAddressCylinderFieldId},
    {&kHeadLimit, kAddressHeadFieldId},
    {&kSectorLimit, kAddressSectorFieldId},
};

bool refused(Screen& screen, const AddressLimit& limit)
{
    failurebox(AddressLimitMessage(limit));
    for (const LimitField& field : kLimitFields) {
        if (field.limit == &limit) {
            focusset(screen, field.fieldId, itemEntryField);
        }
    }
    return false;
}

} // namespace

void AddressItemsShow(Screen& screen, const AddressRow& a, bool lba, bool physical)
{
    itemenable(lba, screen, itemText, a.firstLabelId);
    itemenable(lba, screen, itemEntryField, kAddressLbaFieldId);
    for (uint16_t place = 1; place <= 3; ++place) {
        itemenable(physical, screen, itemText, static_cast<uint16_t>(a.firstLabelId + place));
        itemenable(physical, screen, itemEntryField, static_cast<uint16_t>(kAddressLbaFieldId + place));
    }
}

bool AddressFieldsRead(Screen& screen, bool physical, uint32_t& lba, PhysicalAddress& place)
{
    const AddressLimit* limit =
        physical ? PhysicalAddressCheck(entryfieldwide(screen, kAddressCylinderFieldId),
                                        entryfieldwide(screen, kAddressHeadFieldId),
                                        entryfieldwide(screen, kAddressSectorFieldId), place)
                 : LbaCheck(entryfieldwide(screen, kAddressLbaFieldId), lba);
    return limit == nullptr || refused(screen, *limit);
}
