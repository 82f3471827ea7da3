#include "tools/help_source.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "forms/help_file.h"
#include "forms/screen.h"

namespace {

struct KindName {
    std::string_view word;
    ItemKind kind;
};

constexpr KindName kKindNames[] = {
    {"box", itemSelectionBox},
    {"text", itemText},
    {"field", itemEntryField},
};

std::string_view trimmed(std::string_view text)
{
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The first word of text, and text moves past it and the blanks after it.
std::string_view takeWord(std::string_view& text)
{
    size_t end = std::min(text.find_first_of(" \t"), text.size());
    std::string_view word = text.substr(0, end);
    text = trimmed(text.substr(end));
    return word;
}

void appendLittle(std::vector<uint8_t>& out, uint32_t value, int width)
{
    for (int i = 0; i < width; ++i) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

void putLittle(std::vector<uint8_t>& out, size_t at, uint32_t value)
{
    for (size_t i = 0; i < 4; ++i) {
        out[at + i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

// Empty when the line is a good hint for topic; otherwise what is wrong.
std::string hintline(std::string_view line, HelpSourceTopic* topic, HelpSourceHint& hint)
{
    std::string_view kindWord = takeWord(line);
    const KindName* kind = std::find_if(std::begin(kKindNames), std::end(kKindNames),
                                        [&](const KindName& k) { return k.word == kindWord; });
    if (kind == std::end(kKindNames)) {
        return "expected \"topic\", \"field\", \"box\" or \"text\", found \"" + std::string(kindWord) + "\"";
    }
    if (topic == nullptr) {
        return "hint before the first topic";
    }
    std::string_view idWord = takeWord(line);
    unsigned id = 0;
    auto [end, status] = std::from_chars(idWord.data(), idWord.data() + idWord.size(), id);
    if (idWord.empty() || status != std::errc{} || end != idWord.data() + idWord.size() || id > 0xFFFF) {
        return "item id must be a number from 0 to 65535";
    }
    if (line.empty()) {
        return "hint text missing";
    }
    if (line.size() > kHintSourceMaxLength) {
        return "hint longer than 79 characters";
    }
    hint = HelpSourceHint{kind->kind, static_cast<uint16_t>(id), std::string(line)};
    bool repeated = std::any_of(topic->hints.begin(), topic->hints.end(), [&](const HelpSourceHint& h) {
        return h.kind == hint.kind && h.id == hint.id;
    });
    return repeated ? "second hint for the same item" : "";
}

} // namespace

ResultCode helpsourceparse(const std::vector<std::string>& lines, const std::string& name,
                           std::vector<HelpSourceTopic>& topics, std::string& error)
{
    topics.clear();
    for (size_t number = 1; number <= lines.size(); ++number) {
        std::string_view line = trimmed(lines[number - 1]);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::string problem;
        std::string_view rest = line;
        if (takeWord(rest) == "topic") {
            bool known = std::any_of(topics.begin(), topics.end(),
                                     [&](const HelpSourceTopic& t) { return t.name == rest; });
            if (rest.empty() || rest.size() >= kHelpTopicNameField) {
                problem = "topic name must have 1 to 31 characters";
            } else if (known) {
                problem = "topic \"" + std::string(rest) + "\" given twice";
            } else {
                topics.push_back(HelpSourceTopic{std::string(rest), {}});
            }
        } else {
            HelpSourceHint hint{};
            problem = hintline(line, topics.empty() ? nullptr : &topics.back(), hint);
            if (problem.empty()) {
                topics.back().hints.push_back(std::move(hint));
            }
        }
        if (!problem.empty()) {
            error = name + ":" + std::to_string(number) + ": " + problem;
            return rcFailed;
        }
    }
    if (topics.empty()) {
        error = name + ": no topic";
        return rcFailed;
    }
    return rcOk;
}

std::vector<uint8_t> helpfilebytes(const std::vector<HelpSourceTopic>& topics)
{
    std::vector<uint8_t> out(kHelpFileSignature, kHelpFileSignature + kHelpFileSignatureSize);
    appendLittle(out, static_cast<uint32_t>(topics.size()), 2);
    size_t directory = out.size();
    out.resize(directory + topics.size() * kHelpDirectoryEntrySize, 0);
    for (size_t n = 0; n < topics.size(); ++n) {
        size_t entry = directory + n * kHelpDirectoryEntrySize;
        std::copy(topics[n].name.begin(), topics[n].name.end(), out.begin() + static_cast<ptrdiff_t>(entry));
        putLittle(out, entry + kHelpTopicNameField, static_cast<uint32_t>(out.size()));
        appendLittle(out, static_cast<uint32_t>(topics[n].hints.size()), 4);
        for (const HelpSourceHint& hint : topics[n].hints) {
            appendLittle(out, hint.kind, 2);
            appendLittle(out, hint.id, 2);
            out.insert(out.end(), hint.text.begin(), hint.text.end());
            out.push_back(0);
        }
    }
    return out;
}
