#include "shell/board_open.h"

#include "emulator/quillet_board.h"
#include "emulator/vesko_board.h"
#include "shell/bus_open.h"

namespace {

BoardDrives& plug(BoardMachine& machine, const BusAdapter& adapter)
{
    if (adapter.board == busBoardVesko) {
        return machine.plug(adapter.number, std::make_unique<VeskoBoard>(adapter.number)).drives();
    }
    return machine.plug(adapter.number, std::make_unique<QuilletBoard>(adapter.number)).drives();
}

} // namespace

std::unique_ptr<BoardMachine> BoardsOpen(const std::string& fileName, const BusDescription& bus,
                                         std::string& message)
{
    auto machine = std::make_unique<BoardMachine>();
    for (const BusAdapter& adapter : bus.adapters) {
        if (adapter.board == busBoardNone) {
            continue;
        }
        BoardDrives& drives = plug(*machine, adapter);
        for (const BusTarget& target : adapter.targets) {
            std::unique_ptr<ScsiDevice> device = BusTargetOpen(fileName, target, message);
            if (device == nullptr) {
                return nullptr;
            }
            drives.attach(target.id, std::move(device));
        }
    }
    return machine;
}
