#include "scsi/program_settings.h"

ProgramSettings& Settings()
{
    static ProgramSettings settings;
    return settings;
}
