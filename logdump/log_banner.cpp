#include "logdump/log_banner.h"

#include "platform/dos_format.h"
#include "scsi/target_table.h"

namespace {

// Each takes the star line twice.
constexpr const char* kBanners[kLogCount] = {
    "%s ** Event Log ** Event Log ** Event Log ** Event Log ** Event Log ** Event Log **\n%s\n",
    "%s ** Media Error Log ** Media Error Log ** Media Error Log ** Media Error Log **\n%s\n",
    "%s ******* Hardware Error Log ** Hardware Error Log ** Hardware Error Log *******\n%s\n\n",
    "%s ******* Spare Error Log #1 ** Spare Error Log #1 ** Spare Error Log #1 *******\n%s\n\n",
    "%s ******* Log Only Log **  Log Only Log ** Log Only Log ** Log Only Log ********\n%s\n\n",
    "%s ** Rewrite Log ** Rewrite Log ** Rewrite Log ** Rewrite Log ** Rewrite Log ***\n%s\n\n",
    "%s ******** Reassign Log ** Reassign Log ** Reassign Log ** Reassign Log ********\n%s\n\n",
    "%s **** Reallocate Log ** Reallocate Log ** Reallocate Log ** Reallocate Log ****\n%s\n\n",
    "%s ********* Grown Defect List ** Grown Defect List ** Grown Defect List ********\n%s\n\n",
    "%s ** Servo Error Log ** Servo Error Log ** Servo Error Log ** Servo Error Log **\n%s\n",
};

} // namespace

bool LogBanner(DumpWriter& report, uint16_t logIndex)
{
    if (logIndex >= kLogCount)
        return false;
    return report.write(DosFormat(kBanners[logIndex], kStarLine, kStarLine));
}
