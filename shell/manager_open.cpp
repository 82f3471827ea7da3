#include "shell/manager_open.h"

std::unique_ptr<ScsiManager> ManagerOpen(const CommandLine& line, std::string& message)
{
    (void)line;
    message.clear();
    return nullptr;
}
