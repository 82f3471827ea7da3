#include "utility/read_data.h"

#include "forms/colour_names.h"
#include "forms/hex_dump_view.h"
#include "forms/message_box.h"

namespace {

constexpr int kDumpRow = 4;

} // namespace

uint16_t BlockReadSize(uint32_t blockLength, uint32_t count, uint32_t& size, const char* tooLarge)
{
    if (blockLength == 0) {
        failurebox("The drive reports a block length of 0.");
        return rcFailed;
    }
    const uint64_t bytes = uint64_t{blockLength} * count;
    if (bytes > kBlockReadLimit) {
        failurebox(tooLarge);
        return rcFailed;
    }
    size = static_cast<uint32_t>(bytes);
    return rcOk;
}

uint16_t DataOutputWrite(std::span<const uint8_t> data, const std::string& path, DataFileType type, int foreground)
{
    if (DataFileWrite(path, type, data) != rcOk) {
        messagebox(foreground, colourRed, "Could not open output file");
        return rcDataFileError;
    }
    return rcOk;
}

uint16_t ReadDataShowAndSave(std::span<const uint8_t> data, const std::string& path, DataFileType type)
{
    hexdumpview(kNoticeBox.foreground, kNoticeBox.background, data, hexdumplayout(kDumpRow), true);
    return DataOutputWrite(data, path, type);
}
