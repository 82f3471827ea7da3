#include "platform/aspi/busfile/bus_file.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "platform/regular_file.h"

#include "platform/aspi/url_credentials.h"

namespace {

constexpr size_t kShownTokenLimit = 40;
constexpr std::string_view kIscsiScheme = "iscsi://";

bool sameWord(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

bool printable(char c)
{
    auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x7F;
}

// A token as the message shows it: quoted, shortened, non-printing bytes as \xNN.
std::string shown(std::string_view token)
{
    std::string text = "\"";
    for (char c : token.substr(0, kShownTokenLimit)) {
        if (!printable(c)) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
            text += hex;
        } else {
            text += c;
        }
    }
    text += token.size() > kShownTokenLimit ? "...\"" : "\"";
    return text;
}

// A token of the file as the message shows it: a URL without credentials.
std::string shownToken(std::string_view token) { return shown(UrlWithoutCredentials(token)); }

std::vector<std::string_view> tokensOf(std::string_view line)
{
    std::vector<std::string_view> tokens;
    size_t at = 0;
    while (at < line.size()) {
        if (line[at] == ' ' || line[at] == '\t' || line[at] == '\r') {
            ++at;
            continue;
        }
        if (line[at] == '#') {
            break;
        }
        size_t end = line.find_first_of(" \t\r", at);
        end = end == std::string_view::npos ? line.size() : end;
        tokens.push_back(line.substr(at, end - at));
        at = end;
    }
    return tokens;
}

// Decimal, or hexadecimal after "0x".
bool numberOf(std::string_view token, uint64_t& value)
{
    int base = 10;
    if (token.size() > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X')) {
        token.remove_prefix(2);
        base = 16;
    }
    auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value, base);
    return !token.empty() && error == std::errc{} && end == token.data() + token.size();
}

// The statements of one line, read left to right; the first fault wins.
class LineReader {
public:
    LineReader(std::string_view fileName, int lineNumber, std::vector<std::string_view> tokens)
        : fileName_(fileName), lineNumber_(lineNumber), tokens_(std::move(tokens)) {}

    bool failed() const { return !fault_.empty(); }
    const std::string& fault() const { return fault_; }
    bool atEnd() const { return next_ >= tokens_.size(); }

    void expected(const std::string& what)
    {
        if (failed()) {
            return;
        }
        std::string found = atEnd() ? "the end of the line" : shownToken(tokens_[next_]);
        fail("expected " + what + ", found " + found);
    }

    void fail(const std::string& text)
    {
        if (!failed()) {
            fault_ = "Bus file " + shown(fileName_) + ", line " + std::to_string(lineNumber_) + ": " + text + ".";
        }
    }

    std::string_view word()
    {
        return failed() || atEnd() ? std::string_view{} : tokens_[next_++];
    }

    std::string_view peek() const { return atEnd() ? std::string_view{} : tokens_[next_]; }
    size_t remaining() const { return failed() ? 0 : tokens_.size() - next_; }
    void skip(size_t count) { next_ += count; }

    // The next count words joined by single blanks.
    std::string words(size_t count) const
    {
        std::string joined;
        for (size_t i = next_; i < next_ + count; ++i) {
            if (i != next_) {
                joined += ' ';
            }
            joined.append(tokens_[i]);
        }
        return joined;
    }

    uint64_t number(uint64_t low, uint64_t high, const std::string& what)
    {
        uint64_t value = 0;
        if (failed() || atEnd() || !numberOf(tokens_[next_], value) || value < low || value > high) {
            expected(what + " from " + std::to_string(low) + " to " + std::to_string(high));
            return low;
        }
        ++next_;
        return value;
    }

    void end()
    {
        if (!atEnd()) {
            expected("the end of the line");
        }
    }

private:
    std::string_view fileName_;
    int lineNumber_;
    std::vector<std::string_view> tokens_;
    size_t next_ = 0;
    std::string fault_;
};

bool plausibleIscsiUrl(std::string_view url)
{
    if (url.size() <= kIscsiScheme.size() || !sameWord(url.substr(0, kIscsiScheme.size()), kIscsiScheme)) {
        return false;
    }
    std::string_view rest = url.substr(kIscsiScheme.size());
    size_t portalEnd = rest.find('/');
    size_t lunStart = rest.rfind('/');
    if (portalEnd == 0 || portalEnd == std::string_view::npos || lunStart == portalEnd) {
        return false;
    }
    std::string_view lun = rest.substr(lunStart + 1);
    lun = lun.substr(0, lun.find('?'));
    uint64_t value = 0;
    return numberOf(lun, value) && value < 256 && lunStart > portalEnd + 1;
}

void readEmulatedSize(LineReader& reader, BusTarget& target)
{
    if (!reader.atEnd()) {
        target.capacity = reader.number(1, kBusCapacityLimit, "a capacity in blocks");
    }
    if (!reader.atEnd()) {
        target.blockLength = static_cast<uint32_t>(
            reader.number(kBusBlockLengthMin, kBusBlockLengthMax, "a block length in bytes"));
    }
}

void readDevice(LineReader& reader, std::span<const std::string_view> families, BusTarget& target)
{
    std::string_view kind = reader.peek();
    const std::string kinds = "a device: disk, family, iscsi or sg";
    if (reader.atEnd()) {
        reader.expected(kinds);
        return;
    }
    reader.word();
    if (sameWord(kind, "disk")) {
        target.kind = busEmulatedDisk;
        readEmulatedSize(reader, target);
    } else if (sameWord(kind, "family")) {
        target.kind = busEmulatedFamily;
        // A family name may have several words: the longest that names one.
        auto known = families.end();
        size_t count = reader.remaining();
        for (; count > 0 && known == families.end(); --count) {
            std::string name = reader.words(count);
            known = std::find_if(families.begin(), families.end(),
                                 [&](std::string_view family) { return sameWord(family, name); });
        }
        if (known == families.end()) {
            std::string list;
            for (std::string_view family : families) {
                if (!list.empty()) {
                    list += ", ";
                }
                list.append(family);
            }
            reader.expected("a drive family name (" + (list.empty() ? std::string("none known") : list) + ")");
            return;
        }
        reader.skip(count + 1);
        target.family = std::string(*known);
        readEmulatedSize(reader, target);
    } else if (sameWord(kind, "iscsi")) {
        target.kind = busIscsi;
        if (!plausibleIscsiUrl(reader.peek())) {
            reader.expected("an iSCSI URL iscsi://HOST[:PORT]/TARGET-NAME/LUN");
            return;
        }
        target.location = std::string(reader.word());
    } else if (sameWord(kind, "sg")) {
        target.kind = busSg;
        std::string_view path = reader.peek();
        if (path.empty() || path[0] != '/' ||
            !std::all_of(path.begin(), path.end(), printable)) {
            reader.expected("an sg device path such as /dev/sg1");
            return;
        }
        target.location = std::string(reader.word());
    } else {
        reader.fail("expected " + kinds + ", found " + shownToken(kind));
    }
}

// The boards an adapter line may name, and the ID each reports as the host.
struct BoardWord {
    std::string_view word;
    BusBoardKind kind;
    int hostId;
};
constexpr BoardWord kBoardWords[] = {
    {"vesko", busBoardVesko, kDefaultHostId},
    {"quillet", busBoardQuillet, kBusTargets - 1},   // the controller's own ID 7 is a drive's
};

int lastTargetOf(BusBoardKind board)
{
    switch (board) {
    case busBoardVesko:
        return kBusTargets - 2;   // 15 is the adapter itself
    case busBoardQuillet:
        return kBusTargets - 3;   // two channels of seven
    case busBoardNone:
        break;
    }
    return kBusTargets - 1;
}

void readTarget(LineReader& reader, std::span<const std::string_view> families, BusDescription& description,
                int lineNumber)
{
    if (description.adapters.empty()) {
        reader.fail("expected an \"adapter\" line before the first target line");
        return;
    }
    BusAdapter& adapter = description.adapters.back();
    BusTarget target;
    target.line = lineNumber;
    target.id = static_cast<int>(reader.number(0, lastTargetOf(adapter.board), "a target ID"));
    if (reader.failed()) {
        return;
    }
    auto same = std::find_if(adapter.targets.begin(), adapter.targets.end(),
                             [&](const BusTarget& other) { return other.id == target.id; });
    if (same != adapter.targets.end()) {
        reader.fail("target ID " + std::to_string(target.id) + " is already given on line " +
                    std::to_string(same->line));
        return;
    }
    if (target.id == adapter.hostId) {
        reader.fail("target ID " + std::to_string(target.id) + " is the host's own ID");
        return;
    }
    readDevice(reader, families, target);
    reader.end();
    adapter.targets.push_back(target);
}

void readAdapter(LineReader& reader, BusDescription& description, int lineNumber)
{
    BusAdapter adapter;
    adapter.line = lineNumber;
    adapter.number = static_cast<int>(reader.number(0, kBusAdapterLimit - 1, "an adapter number"));
    for (const BoardWord& board : kBoardWords) {
        if (!reader.atEnd() && sameWord(reader.peek(), board.word)) {
            reader.word();
            adapter.board = board.kind;
            adapter.hostId = board.hostId;
        }
    }
    auto same = std::find_if(description.adapters.begin(), description.adapters.end(), [&](const BusAdapter& other) {
        return other.number == adapter.number && (other.board == busBoardNone) == (adapter.board == busBoardNone);
    });
    if (!reader.failed() && same != description.adapters.end()) {
        reader.fail((adapter.board == busBoardNone ? "adapter " : "slot ") + std::to_string(adapter.number) +
                    " is already given on line " + std::to_string(same->line));
        return;
    }
    if (!reader.atEnd() && adapter.board == busBoardNone) {
        if (!sameWord(reader.peek(), "host")) {
            reader.expected("\"host\" and the host's own ID, \"vesko\", \"quillet\" or the end of the line");
            return;
        }
        reader.word();
        adapter.hostId = static_cast<int>(reader.number(0, kBusTargets - 1, "the host's own ID"));
    }
    reader.end();
    description.adapters.push_back(adapter);
}

} // namespace

bool ParseBusDescription(std::string_view fileName, std::string_view text,
                         std::span<const std::string_view> families, BusDescription& description,
                         std::string& message)
{
    BusDescription parsed;
    int lineNumber = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        end = end == std::string_view::npos ? text.size() : end;
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        LineReader reader(fileName, lineNumber, tokensOf(line));
        if (reader.atEnd()) {
            continue;
        }
        std::string_view keyword = reader.word();
        if (sameWord(keyword, "adapter")) {
            readAdapter(reader, parsed, lineNumber);
        } else if (sameWord(keyword, "target")) {
            readTarget(reader, families, parsed, lineNumber);
        } else {
            reader.fail("expected \"adapter\" or \"target\", found " + shownToken(keyword));
        }
        if (reader.failed()) {
            message = reader.fault();
            return false;
        }
    }
    if (parsed.adapters.empty()) {
        message = "Bus file " + shown(fileName) + ": expected at least one \"adapter\" line.";
        return false;
    }
    description = std::move(parsed);
    return true;
}

bool ReadBusFile(const std::string& path, std::span<const std::string_view> families,
                 BusDescription& description, std::string& message)
{
    FileHandle file = RegularFileOpen(path);
    if (!file) {
        message = "Bus file " + shown(path) + " cannot be opened.";
        return false;
    }
    std::string text;
    char chunk[4096];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0;) {
        text.append(chunk, got);
        if (text.size() > kBusFileSizeLimit) {
            message = "Bus file " + shown(path) + " is larger than " + std::to_string(kBusFileSizeLimit) + " bytes.";
            return false;
        }
    }
    if (std::ferror(file.get()) != 0) {
        message = "Bus file " + shown(path) + " cannot be read.";
        return false;
    }
    return ParseBusDescription(path, text, families, description, message);
}
