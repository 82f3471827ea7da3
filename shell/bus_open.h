#pragma once

// The SCSI manager over real and emulated devices: from a bus description
// file (/BUS), or from the Linux SCSI hosts sysfs lists when the command
// line names no bus.

#include <memory>
#include <string>

#include "platform/aspi/busfile/bus_file.h"
#include "platform/aspi/bus_manager.h"

// Builds the bus a description names. Answers nullptr with a message when
// a device cannot be opened (the message names the file and the line).
std::unique_ptr<BusManager> BusOpenDescription(const std::string& fileName, const BusDescription& bus,
                                               std::string& message);

// Host adapter n is SCSI host n; every sg device on channel 0, LUN 0 that
// opens is attached at its target number. Answers nullptr with a message
// when no device opens.
std::unique_ptr<BusManager> BusOpenSysfs(const std::string& sysfsRoot, std::string& message);
