// Read Defect Data (10) and (12): the factory list (P-list), as configured
// or laid out from the geometry, and the grown list (G-list): the configured
// defects, then the reassigned blocks, in physical sector or bytes-from-index format (8-byte
// descriptors); a drive may be configured to answer short of its list.

#include <algorithm>

#include "emulator/disk_model.h"
#include "platform/byte_order.h"

namespace {

constexpr uint8_t kPrimaryList = 0x10;
constexpr uint8_t kGrownList = 0x08;
constexpr uint8_t kFormatMask = 0x07;
constexpr uint8_t kBytesFromIndex = 4;
constexpr uint8_t kPhysicalSector = 5;
constexpr size_t kDescriptor = 8;
constexpr uint32_t kSectorOverhead = 64;   // bytes of servo and gaps beside each sector

} // namespace

std::vector<uint8_t> DiskModel::defectList(uint8_t lists, uint8_t format, size_t headerLength) const
{
    std::vector<PhysicalSector> defects;
    if (lists & kPrimaryList && !config_.primaryList.empty()) {
        defects = config_.primaryList;
    } else if (lists & kPrimaryList) {
        uint32_t cylinders = std::max<uint32_t>(DiskCylinders(config_), 1);
        for (uint32_t i = 0; i < config_.primaryDefects; ++i)
            defects.push_back({(i * 7919 + 3) % cylinders, static_cast<uint8_t>(i * 5 % std::max<uint8_t>(config_.heads, 1)),
                               (i * 37 + 11) % std::max<uint16_t>(config_.sectorsPerTrack, 1)});
    }
    if (lists & kGrownList) {
        defects.insert(defects.end(), config_.grownList.begin(), config_.grownList.end());
        for (uint32_t lba : grownDefects_)
            defects.push_back(PhysicalOf(config_, lba));
    }
    std::vector<uint8_t> data(headerLength + defects.size() * kDescriptor, 0);
    data[1] = static_cast<uint8_t>((lists & (kPrimaryList | kGrownList)) | format);
    uint8_t* descriptor = &data[headerLength];
    for (const PhysicalSector& defect : defects) {
        WriteBe24(descriptor, defect.cylinder);
        descriptor[3] = defect.head;
        uint32_t place = format == kBytesFromIndex ? defect.sector * (config_.blockLength + kSectorOverhead) : defect.sector;
        WriteBe32(descriptor + 4, place);
        descriptor += kDescriptor;
    }
    return data;
}

namespace {

// The list in the format asked for, or in physical sector format with
// recovered error (defect list not found) for a format the disk does not keep.
uint8_t ReturnedFormat(uint8_t requested, bool& substituted)
{
    substituted = requested != kBytesFromIndex && requested != kPhysicalSector;
    return substituted ? kPhysicalSector : requested;
}

// Sends the list as far as the allocation length and the drive's own answer limit reach.
void SendDefectList(DiskExchange& exchange, std::vector<uint8_t>& data, size_t allocation, size_t limit,
                    bool substituted)
{
    size_t sent = std::min(allocation, data.size());
    ExchangeSendIn(exchange, std::span(data).first(limit != 0 ? std::min(sent, limit) : sent));
    if (substituted)
        ExchangeFail(exchange, sense::kDefectListNotFound);
}

} // namespace

void DiskModel::readDefectData10(DiskExchange& exchange)
{
    const auto& cdb = exchange.cdb;
    bool substituted = false;
    uint8_t format = ReturnedFormat(cdb[2] & kFormatMask, substituted);
    std::vector<uint8_t> data = defectList(cdb[2], format, 4);
    WriteBe16(&data[2], static_cast<uint16_t>(std::min<size_t>(data.size() - 4, 0xFFF8)));
    SendDefectList(exchange, data, ReadBe16(&cdb[7]), config_.defectAnswerBytes, substituted);
}

void DiskModel::readDefectData12(DiskExchange& exchange)
{
    const auto& cdb = exchange.cdb;
    bool substituted = false;
    uint8_t format = ReturnedFormat(cdb[1] & kFormatMask, substituted);
    std::vector<uint8_t> data = defectList(cdb[1], format, 8);
    WriteBe32(&data[4], static_cast<uint32_t>(data.size() - 8));
    SendDefectList(exchange, data, ReadBe32(&cdb[6]), config_.defectAnswerBytes, substituted);
}
