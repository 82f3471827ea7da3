#pragma once

// The help file: a 36-character signature, a 16-bit topic count T, T
// directory entries (32-byte NUL-terminated name, 32-bit body offset), and
// per topic a body: a 32-bit hint count, then hint records of 16-bit item
// kind, 16-bit item id and the NUL-terminated hint text. Little-endian.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result_code.h"

constexpr char kHelpFileSignature[] = "..HelpFile..V1..Tarvoklimsen..1993..";
constexpr size_t kHelpFileSignatureSize = sizeof kHelpFileSignature - 1;   // no NUL in the file
constexpr size_t kHelpFileHeaderSize = kHelpFileSignatureSize + 2;
constexpr size_t kHelpTopicNameField = 32;
constexpr size_t kHelpDirectoryEntrySize = kHelpTopicNameField + 4;
constexpr size_t kHelpFileMaxBytes = 65512;
constexpr size_t kHintMaxLength = 81;

struct HelpImage {
    std::vector<uint8_t> bytes;   // the whole file
    uint16_t topicCount = 0;
};

struct HintRecord {
    uint16_t kind;
    uint16_t id;
    std::string_view text;
};

// rcOk when bytes start with the signature and a count; the image then holds them.
ResultCode helpimageparse(HelpImage& image, std::span<const uint8_t> bytes);
ResultCode helpimageload(HelpImage& image, const std::string& path);

// Calls each with every hint record of the first topic of exactly that name.
// rcFailed when there is no such topic. A damaged body ends the walk at the
// last whole record.
ResultCode helptopicforeach(const HelpImage& image, std::string_view topic,
                            const std::function<void(const HintRecord&)>& each);
