#include "forms/help_file.h"

#include <cstring>

#include "platform/byte_order.h"
#include "platform/file_replace.h"

namespace {

std::string_view nameIn(std::span<const uint8_t> bytes, size_t at, size_t limit)
{
    const char* text = reinterpret_cast<const char*>(bytes.data() + at);
    return {text, strnlen(text, limit)};
}

} // namespace

ResultCode helpimageparse(HelpImage& image, std::span<const uint8_t> bytes)
{
    if (bytes.size() < kHelpFileHeaderSize || bytes.size() > kHelpFileMaxBytes ||
        std::memcmp(bytes.data(), kHelpFileSignature, kHelpFileSignatureSize) != 0) {
        image = HelpImage{};
        return rcFailed;
    }
    image.bytes.assign(bytes.begin(), bytes.end());
    image.topicCount = ReadLe16(&bytes[kHelpFileSignatureSize]);
    return rcOk;
}

ResultCode helpimageload(HelpImage& image, const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (FileReadWhole(path, kHelpFileMaxBytes, bytes) != rcOk) {
        image = HelpImage{};
        return rcFailed;
    }
    return helpimageparse(image, bytes);
}

ResultCode helptopicforeach(const HelpImage& image, std::string_view topic,
                            const std::function<void(const HintRecord&)>& each)
{
    std::span<const uint8_t> bytes = image.bytes;
    for (size_t n = 0; n < image.topicCount; ++n) {
        size_t entry = kHelpFileHeaderSize + n * kHelpDirectoryEntrySize;
        if (entry + kHelpDirectoryEntrySize > bytes.size()) {
            return rcFailed;
        }
        if (nameIn(bytes, entry, kHelpTopicNameField) != topic) {
            continue;
        }
        size_t at = ReadLe32(&bytes[entry + kHelpTopicNameField]);
        if (at > bytes.size() || bytes.size() - at < 4) {
            return rcOk;
        }
        uint32_t hints = ReadLe32(&bytes[at]);
        at += 4;
        for (uint32_t h = 0; h < hints && bytes.size() - at > 4; ++h) {
            std::string_view text = nameIn(bytes, at + 4, bytes.size() - at - 4);
            if (at + 4 + text.size() >= bytes.size()) {
                break;   // no NUL before the end of the file
            }
            each(HintRecord{ReadLe16(&bytes[at]),
                            ReadLe16(&bytes[at + 2]), text});
            at += 4 + text.size() + 1;
        }
        return rcOk;
    }
    return rcFailed;
}
