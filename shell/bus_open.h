#pragma once

// The SCSI manager over real and emulated devices: from a bus description
// file (/BUS), or from the Linux SCSI hosts sysfs lists when the command
// line names no bus.

#include <memory>
#include <string>

#include "platform/aspi/busfile/bus_file.h"
#include "platform/aspi/bus_manager.h"

// Reads a bus description file, with the emulated drive families' names.
bool BusFileRead(const std::string& fileName, BusDescription& bus, std::string& message);

// The device of a target line; nullptr with a message naming the file and
// the line when it cannot be opened.
std::unique_ptr<ScsiDevice> BusTargetOpen(const std::string& fileName, const BusTarget& target, std::string& message);

// Builds the bus the description's plain adapter lines name (boards are
// not the SCSI manager's). Answers nullptr with a message when a device
// cannot be opened (the message names the file and the line).
std::unique_ptr<BusManager> BusOpenDescription(const std::string& fileName, const BusDescription& bus,
                                               std::string& message);

// Host adapter n is SCSI host n; every sg device on channel 0, LUN 0 that
// opens is attached at its target number. Answers nullptr with a message
// when no device opens.
std::unique_ptr<BusManager> BusOpenSysfs(const std::string& sysfsRoot, std::string& message);
