#include "update/microcode_load.h"

#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "forms/message_box.h"
#include "platform/dos_format.h"
#include "platform/regular_file.h"
#include "platform/result_code.h"
#include "scsi/builders.h"
#include "scsi/scsi_status.h"
#include "scsi/vendor_constants.h"
#include "update/code_download.h"

namespace {

constexpr size_t kFileNameLimit = 199;


} // namespace

uint16_t TargetMicrocodeLoad(AdapterHandle* adapter, const TargetEntry& entry, uint32_t chunkLength,
                             std::string_view fileName, Progress& progress)
{
    progress.title("Updating Microcode...");

    std::string name(fileName.substr(0, kFileNameLimit));
    if (name.empty()) {
        failurebox("Microcode filename required.");
        return rcDataFileError;
    }
    FileHandle file = RegularFileOpen(name);
    if (!file) {
        failurebox(DosFormat("Invalid filename %s.\n", name.c_str()));
        return rcDataFileError;
    }
    // Refused before any command: a partial image saved on the drive is worse than none.
    if (std::string problem = CodeFileProblem(file.get(), chunkLength); !problem.empty()) {
        failurebox(DosFormat("Cannot load microcode file %s:\n%s.", name.c_str(), problem.c_str()));
        return rcDataFileError;
    }
    std::vector<uint8_t> chunk;
    try {
        chunk.resize(chunkLength);
    } catch (const std::bad_alloc&) {
        failurebox("Out of Memory.");
        return rcNoMemory;
    }

    ScsiStatus status;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (ScsiTestUnitReady(status, adapter, entry.targetId) != rcOk &&
            status.targetStatus != targetCheckCondition) {
            failurebox("SCSI Bus or Controller Error.");
            return rcCommandError;
        }
    }
    if (std::fseek(file.get(), 0, SEEK_SET) != 0) {
        failurebox("RAM code file error.");
        return rcFailed;
    }
    uint32_t offset = entry.driveClass == kDownloadKeyClass ? kClass9DownloadKey : 0;
    return CodeDownload({status, adapter, entry, file.get(), chunk, progress, chunkLength,
                         downloadMicrocodeAndSave, offset, "RAM code"});
}
