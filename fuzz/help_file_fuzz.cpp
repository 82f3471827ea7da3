// Any bytes as a help file: loading and walking every topic it names never
// reads outside the image.

#include <cstddef>
#include <cstdint>
#include <string>

#include "forms/help_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    HelpImage image;
    if (helpimageparse(image, {data, size}) != rcOk) {
        return 0;
    }
    size_t sum = 0;
    auto count = [&](const HintRecord& record) { sum += record.kind + record.id + record.text.size(); };
    for (size_t n = 0; n < image.topicCount; ++n) {
        size_t entry = kHelpFileHeaderSize + n * kHelpDirectoryEntrySize;
        if (entry + kHelpTopicNameField > image.bytes.size()) {
            break;
        }
        std::string name(reinterpret_cast<const char*>(image.bytes.data() + entry), kHelpTopicNameField);
        helptopicforeach(image, name.c_str(), count);
    }
    helptopicforeach(image, "Target ID", count);
    return sum > size * 0x20000 ? -1 : 0;   // never: keeps the walk from being optimised away
}
