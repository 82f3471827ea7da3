#pragma once

// The readable source of the help file. Lines:
//   # a comment            (and blank lines) are skipped
//   topic Inquiry          starts a topic: the name is the rest of the line
//   field 0 The text ...   a hint: item kind (field, box or text), item id, text
// Hints are at most 79 characters, the width of row 25.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/result_code.h"

constexpr size_t kHintSourceMaxLength = 79;

struct HelpSourceHint {
    uint16_t kind;   // ItemKind
    uint16_t id;
    std::string text;
};

struct HelpSourceTopic {
    std::string name;
    std::vector<HelpSourceHint> hints;
};

// rcOk with the topics in source order; rcFailed with error set to
// "name:line: what is wrong" for the first bad line.
ResultCode helpsourceparse(const std::vector<std::string>& lines, const std::string& name,
                           std::vector<HelpSourceTopic>& topics, std::string& error);

// The help file bytes: header, directory, then the bodies in topic order.
std::vector<uint8_t> helpfilebytes(const std::vector<HelpSourceTopic>& topics);
