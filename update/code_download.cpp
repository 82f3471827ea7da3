#include "update/code_download.h"

#include <sys/stat.h>

#include "forms/message_box.h"
#include "platform/clock.h"
#include "platform/dos_format.h"
#include "platform/result_code.h"
#include "report/result_report.h"
#include "scsi/builders.h"
#include "scsi/host_adapter.h"
#include "scsi/scsi_status.h"

namespace {

constexpr std::string_view kLoopWaitText = "Waiting 30 seconds for loop reinitialization";
constexpr int kLoopWaitSeconds = 30;
constexpr uint8_t kSenseUnitAttention = 0x06;
constexpr uint8_t kAscPowerOnOrReset = 0x29;

// The text is shown, whole, for the length of the wait.
void loopwait(Progress& progress)
{
    progress.wait(kLoopWaitText);
    Delay(kLoopWaitSeconds);
    progress.waitover();
}

// Judges the second Test Unit Ready after the last chunk.
uint16_t finalcheck(const CodeDownloadInputs& in)
{
    constexpr std::string_view operation = "TUR After Microcode Download";
    static_cast<void>(ScsiTestUnitReady(in.status, in.adapter, in.entry.targetId));
    if (ScsiTestUnitReady(in.status, in.adapter, in.entry.targetId) == rcOk) {
        return rcOk;
    }
    if (in.status.targetStatus != targetCheckCondition) {
        failurebox(operation);
        return rcFailed;
    }
    if (in.status.sense[2] == kSenseUnitAttention && in.status.sense[12] == kAscPowerOnOrReset) {
        return rcOk;
    }
    ScsiErrorReport(in.status, operation);
    return rcCommandError;
}

} // namespace

std::string CodeFileProblem(std::FILE* file, uint32_t chunkLength)
{
    struct stat info {};
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
        return "it is not a regular file";
    }
    uint64_t length = static_cast<uint64_t>(info.st_size);
    if (length == 0) {
        return "it is empty";
    }
    if (length % chunkLength != 0) {
        return DosFormat("its length (%llu bytes) is not a whole number of %lu-byte chunks",
                         static_cast<unsigned long long>(length), static_cast<unsigned long>(chunkLength));
    }
    if (length / chunkLength > kCodeChunkLimit) {
        return DosFormat("it holds %llu chunks, more than %lu",
                         static_cast<unsigned long long>(length / chunkLength),
                         static_cast<unsigned long>(kCodeChunkLimit));
    }
    return {};
}

uint16_t CodeDownload(const CodeDownloadInputs& in)
{
    in.progress.stage("Downloading Buffer: ");

    // Nothing reaches the drive unless every chunk can be sent whole.
    if (std::string problem = CodeFileProblem(in.file, in.chunkLength); !problem.empty()) {
        failurebox(DosFormat("Error occurred while reading %s file:\n%s.", std::string(in.fileKind).c_str(),
                             problem.c_str()));
        return rcDataFileError;
    }
    if (std::fseek(in.file, 0, SEEK_END) != 0) {
        failurebox(DosFormat("Error occurred while reading %s file.", std::string(in.fileKind).c_str()));
        return rcDataFileError;
    }
    uint32_t chunks = static_cast<uint32_t>(std::ftell(in.file) / in.chunkLength);
    std::rewind(in.file);

    if (in.entry.interfaceKind == interfaceParallelScsi) {
        ScsiResetDevice(in.status, in.adapter, in.entry.targetId);
    }
    static_cast<void>(ScsiTestUnitReady(in.status, in.adapter, in.entry.targetId));

    std::span<uint8_t> chunk = in.chunk.first(in.chunkLength);
    for (uint32_t i = 0; i < chunks; ++i) {
        in.progress.count(i, chunks);
        if (std::fread(chunk.data(), 1, chunk.size(), in.file) != chunk.size()) {
            failurebox(DosFormat("Error occurred while reading %s file.", std::string(in.fileKind).c_str()));
            return rcDataFileError;
        }
        if (ScsiWriteBuffer(in.status, in.adapter, in.entry.targetId, in.mode, static_cast<uint16_t>(i & 0xFF),
                            in.bufferOffset, in.chunkLength, chunk) != rcOk) {
            ScsiErrorReport(in.status, "WriteBuffer");
            return rcCommandError;
        }
    }

    if (in.entry.interfaceKind == interfaceFcal) {
        loopwait(in.progress);
    }
    return finalcheck(in);
}
