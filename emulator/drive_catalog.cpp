#include "emulator/drive_catalog.h"

#include <algorithm>

#include "emulator/family_drive.h"

namespace {

constexpr uint64_t kMaxBlocks = 0xFFFFFFFF;
constexpr uint32_t kMinBlockLength = 256;

template <FamilyModel model> DiskConfig FamilyConfig()
{
    return FamilyDiskConfig(model);
}

template <FamilyModel model> std::unique_ptr<DiskModel> MakeFamily(const DiskConfig& config)
{
    return std::make_unique<FamilyDrive>(model, config);
}

template <FamilyModel model> constexpr EmulatedFamily Family()
{
    return {kFamilyModelNames[model], FamilyConfig<model>, MakeFamily<model>};
}

// Drive families add their entries here.
constexpr EmulatedFamily kFamilies[] = {
    {"", [] { return DiskConfig{}; }, [](const DiskConfig& config) { return std::make_unique<DiskModel>(config); }},
    Family<emulatedQuartzScsi>(), Family<emulatedQuartzSsa>(), Family<emulatedGarnetFcal>(),
    Family<emulatedGarnetScsi>(), Family<emulatedOnyxFcal>(), Family<emulatedBerylScsi>(),
    Family<emulatedTopazSsa>(), Family<emulatedJasperFcal>(),
};

} // namespace

std::span<const EmulatedFamily> EmulatedFamilies()
{
    return std::span(kFamilies).subspan(1);
}

std::unique_ptr<EmulatedDevice> MakeEmulatedDrive(std::string_view family, uint64_t capacity, uint32_t blockLength,
                                                  std::string& message)
{
    const auto* entry = std::find_if(std::begin(kFamilies), std::end(kFamilies),
                                     [&](const EmulatedFamily& f) { return f.name == family; });
    if (entry == std::end(kFamilies)) {
        message = "no emulated drive family \"" + std::string(family) + "\"";
        return nullptr;
    }
    if (capacity > kMaxBlocks || (blockLength != 0 && blockLength < kMinBlockLength)) {
        message = "an emulated drive holds 1 to 4294967295 blocks of 256 bytes or more";
        return nullptr;
    }
    DiskConfig config = entry->config();
    if (capacity != 0)
        config.blockCount = static_cast<uint32_t>(capacity);
    if (blockLength != 0) {
        config.blockLength = blockLength;
        if (std::find(config.blockLengths.begin(), config.blockLengths.end(), blockLength) == config.blockLengths.end())
            config.blockLengths.push_back(blockLength);
    }
    return std::make_unique<EmulatedDevice>(entry->make(config));
}
