#pragma once

// Simulated host adapter boards behind the port seam: the board lines of a
// bus description file ("adapter SLOT vesko|quillet") and their drives.

#include <memory>
#include <string>

#include "emulator/board_machine.h"
#include "platform/aspi/busfile/bus_file.h"

// A machine with the description's boards in their slots (none: an empty
// machine). Answers nullptr with a message when a drive cannot be opened.
std::unique_ptr<BoardMachine> BoardsOpen(const std::string& fileName, const BusDescription& bus,
                                         std::string& message);
