#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/result_code.h"
#include "scsi/adapter.h"
#include "scsi/builders.h"
#include "scsi/program_settings.h"
#include "shell/command_line.h"
#include "shell/manager_open.h"

namespace {

// Inquiry product (bytes 16-23) of each ID of the demo bus opened as the
// command line asks; "-" where the request got the no-device answer (82h).
std::vector<std::string> DemoProducts(const std::vector<std::string>& arguments)
{
    Settings() = ProgramSettings{};
    std::string message;
    std::unique_ptr<ScsiManager> manager = ManagerOpen(CommandLineParse(arguments), message);
    EXPECT_NE(manager, nullptr) << message;
    AdapterHandle handle{manager.get(), nullptr};
    std::vector<std::string> products;
    for (uint8_t id : {6, 8, 9, 12, 13}) {
        ScsiStatus status;
        std::vector<uint8_t> data(36, 0);
        const uint16_t result = ScsiInquiry(status, &handle, id, 0, 0, 36, data);
        if (result == rcOk) {
            products.emplace_back(data.begin() + 16, data.begin() + 24);
        } else {
            products.push_back(status.completion == 0x82 ? "-" : "error");
        }
    }
    return products;
}

TEST(ManagerOpenTest, TheDemoBusAddressesEightIdsUnlessWide)
{
    EXPECT_EQ(DemoProducts({"zephalin", "/DEMO"}), (std::vector<std::string>{"DGN-711F", "-", "-", "-", "-"}));
    EXPECT_EQ(DemoProducts({"zephalin", "/DEMO", "/WIDE"}),
              (std::vector<std::string>{"DGN-711F", "DGN-712S", "DOX-813F", "XJS-916F", "error"}));
    Settings() = ProgramSettings{};
}

} // namespace
