#include "emulator/sense_data.h"

DiskSense SenseOf(const SenseCondition& condition)
{
    DiskSense bytes{};
    bytes[0] = sense::kCurrentError;
    bytes[2] = condition.key;
    bytes[7] = sense::kAdditionalLength;
    bytes[12] = condition.asc;
    bytes[13] = condition.ascq;
    bytes[20] = static_cast<uint8_t>(condition.unitError >> 8);
    bytes[21] = static_cast<uint8_t>(condition.unitError);
    return bytes;
}

DiskSense SenseWithInformation(const SenseCondition& condition, uint32_t information)
{
    DiskSense bytes = SenseOf(condition);
    bytes[0] |= sense::kValid;
    for (int i = 0; i < 4; ++i)
        bytes[3 + i] = static_cast<uint8_t>(information >> (24 - 8 * i));
    return bytes;
}

void SenseSetFieldPointer(DiskSense& sense, bool inCdb, uint16_t byte, int bit)
{
    uint8_t flags = sense::kKeySpecificValid;
    if (inCdb)
        flags |= sense::kFieldInCdb;
    if (bit >= 0 && bit <= 7)
        flags |= static_cast<uint8_t>(sense::kBitPointerValid | bit);
    sense[15] = flags;
    sense[16] = static_cast<uint8_t>(byte >> 8);
    sense[17] = static_cast<uint8_t>(byte);
}

void SenseSetProgress(DiskSense& sense, uint16_t progress)
{
    sense[15] = sense::kKeySpecificValid;
    sense[16] = static_cast<uint8_t>(progress >> 8);
    sense[17] = static_cast<uint8_t>(progress);
}
