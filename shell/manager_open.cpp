#include "shell/manager_open.h"

#include "emulator/demo_bus.h"

std::unique_ptr<ScsiManager> ManagerOpen(const CommandLine& line, std::string& message)
{
    message.clear();
    if (line.demo) {
        return BuildDemoBus();
    }
    return nullptr;
}
