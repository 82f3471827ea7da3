#include "utility/read_data.h"

#include "forms/colour_names.h"
#include "forms/hex_dump_view.h"
#include "forms/message_box.h"
#include "platform/dos_format.h"

namespace {

constexpr int kDumpRow = 4;

// The refusal's last line: the most blocks of this length the limit holds.
std::string blocklimitadvice(uint32_t blockLength)
{
    const uint64_t most = kBlockReadLimit / blockLength;
    if (most == 0) {
        return DosFormat("This drive's blocks are %u bytes long: not one fits.", blockLength);
    }
    return DosFormat("This drive's blocks are %u bytes long: type a Length of %u or less.", blockLength,
                     static_cast<unsigned>(most));
}

} // namespace

uint16_t BlockReadSize(uint32_t blockLength, uint32_t count, uint32_t& size, const char* tooLarge)
{
    if (blockLength == 0) {
        failurebox("The drive reports a block length of 0.");
        return rcFailed;
    }
    const uint64_t bytes = uint64_t{blockLength} * count;
    if (bytes > kBlockReadLimit) {
        failurebox(std::string(tooLarge) + "\n" + blocklimitadvice(blockLength));
        return rcFailed;
    }
    size = static_cast<uint32_t>(bytes);
    return rcOk;
}

uint16_t DataOutputWrite(std::span<const uint8_t> data, const std::string& path, DataFileType type, int foreground)
{
    if (DataFileWrite(path, type, data) != rcOk) {
        messagebox(foreground, colourRed, "Could not open output file\n" + path);
        return rcDataFileError;
    }
    return rcOk;
}

uint16_t ReadDataShowAndSave(std::span<const uint8_t> data, const std::string& path, DataFileType type)
{
    hexdumpview(kNoticeBox.foreground, kNoticeBox.background, data, hexdumplayout(kDumpRow), true);
    return DataOutputWrite(data, path, type);
}
