#pragma once

// The bus description file ("/BUS filename"): host adapters, the host's own
// ID on each, and per target ID the device behind it. One statement a line;
// "#" starts a comment; keywords match without regard to case:
//
//   adapter NUMBER [host ID]
//   adapter SLOT vesko|quillet       (a simulated board in bus slot 0-7)
//   target ID disk [CAPACITY [BLOCK-LENGTH]]
//   target ID family NAME [CAPACITY [BLOCK-LENGTH]]   (NAME may have blanks)
//   target ID iscsi iscsi://HOST[:PORT]/TARGET-NAME/LUN
//   target ID sg /dev/sgN
//   fault KIND [CONDITION ...]                        (see bus_fault.h)
//
// Target lines belong to the adapter line above them, fault lines to the
// disk or family target line above them. A board's drives are at IDs 0-14
// but 7 (Vesko) or 0-13 (Quillet); plain adapters are the SCSI manager's,
// boards sit behind the port seam.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/aspi/busfile/bus_fault.h"
#include "platform/aspi/bus_manager.h"

enum BusDeviceKind : uint8_t {
    busEmulatedDisk,
    busEmulatedFamily,
    busIscsi,
    busSg,
};

struct BusTarget {
    int id = 0;
    BusDeviceKind kind = busEmulatedDisk;
    std::string family;        // busEmulatedFamily: the name as the family table spells it
    uint64_t capacity = 0;     // emulated: blocks; 0 = the model's own
    uint32_t blockLength = 0;  // emulated: bytes; 0 = the model's own
    std::string location;      // busIscsi: the URL; busSg: the device path
    std::vector<BusFault> faults;   // emulated: in file order
    int line = 0;
};

enum BusBoardKind : uint8_t {
    busBoardNone,      // an adapter of the SCSI manager
    busBoardVesko,
    busBoardQuillet,
};

struct BusAdapter {
    int number = 0;                // a board's slot
    BusBoardKind board = busBoardNone;
    int hostId = kDefaultHostId;
    std::vector<BusTarget> targets;
    int line = 0;
};

struct BusDescription {
    std::vector<BusAdapter> adapters;
};

constexpr int kBusAdapterLimit = 8;       // adapter numbers 0-7
constexpr uint64_t kBusCapacityLimit = 0xFFFFFFFFULL;   // blocks a 32-bit block count holds
constexpr uint32_t kBusBlockLengthMin = 256;
constexpr uint32_t kBusBlockLengthMax = 65535;
constexpr size_t kBusFileSizeLimit = 1 << 20;

// Parses the text of a bus file. families are the emulated drive families'
// names. On a fault answers false with a message naming the file, the line
// and what was expected.
bool ParseBusDescription(std::string_view fileName, std::string_view text,
                         std::span<const std::string_view> families, BusDescription& description,
                         std::string& message);

// Reads and parses the bus file at path.
bool ReadBusFile(const std::string& path, std::span<const std::string_view> families,
                 BusDescription& description, std::string& message);
