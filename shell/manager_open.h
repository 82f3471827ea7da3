#pragma once

// The SCSI manager behind the ASPI transport: the built-in emulated bus
// (/DEMO), the bus of a bus description file (/BUS), or the Linux SCSI hosts.

#include <memory>
#include <string>

#include "platform/aspi/manager.h"
#include "shell/command_line.h"

// nullptr when there is no manager; message then says why (or stays empty).
std::unique_ptr<ScsiManager> ManagerOpen(const CommandLine& line, std::string& message);
