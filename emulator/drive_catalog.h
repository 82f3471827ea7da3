#pragma once

// The emulated drives a bus description (or the demo) can name: the
// standard disk, and the drive families, each with its own model built on
// DiskModel and its own default configuration.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "emulator/disk_config.h"
#include "emulator/disk_model.h"
#include "emulator/emulated_device.h"

struct EmulatedFamily {
    std::string_view name;                                    // as bus files spell it
    DiskConfig (*config)();                                   // the family's default drive
    std::unique_ptr<DiskModel> (*make)(const DiskConfig& config);
};

// The families of the catalog, in the order of the family table.
std::span<const EmulatedFamily> EmulatedFamilies();

// A drive of a family (an empty name: the standard disk) with its default
// configuration, and the given capacity in blocks and block length where
// they are not 0. Answers nullptr with a message for an unknown family or
// a size the drive cannot have.
std::unique_ptr<EmulatedDevice> MakeEmulatedDrive(std::string_view family, uint64_t capacity, uint32_t blockLength,
                                                  std::string& message);
