#include "platform/aspi/busfile/bus_file.h"

#include <algorithm>
#include <cstdio>

#include "platform/regular_file.h"

namespace {

constexpr std::string_view kIscsiScheme = "iscsi://";

bool plausibleIscsiUrl(std::string_view url)
{
    if (url.size() <= kIscsiScheme.size() || !BusSameWord(url.substr(0, kIscsiScheme.size()), kIscsiScheme)) {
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
    return BusNumberOf(lun, value) && value < 256 && lunStart > portalEnd + 1;
}

void readEmulatedSize(BusLineReader& reader, BusTarget& target)
{
    if (!reader.atEnd()) {
        target.capacity = reader.number(1, kBusCapacityLimit, "a capacity in blocks");
    }
    if (!reader.atEnd()) {
        target.blockLength = static_cast<uint32_t>(
            reader.number(kBusBlockLengthMin, kBusBlockLengthMax, "a block length in bytes"));
    }
}

void readDevice(BusLineReader& reader, std::span<const std::string_view> families, BusTarget& target)
{
    std::string_view kind = reader.peek();
    const std::string kinds = "a device: disk, family, iscsi or sg";
    if (reader.atEnd()) {
        reader.expected(kinds);
        return;
    }
    reader.word();
    if (BusSameWord(kind, "disk")) {
        target.kind = busEmulatedDisk;
        readEmulatedSize(reader, target);
    } else if (BusSameWord(kind, "family")) {
        target.kind = busEmulatedFamily;
        // A family name may have several words: the longest that names one.
        auto known = families.end();
        size_t count = reader.remaining();
        for (; count > 0 && known == families.end(); --count) {
            std::string name = reader.words(count);
            known = std::find_if(families.begin(), families.end(),
                                 [&](std::string_view family) { return BusSameWord(family, name); });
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
    } else if (BusSameWord(kind, "iscsi")) {
        target.kind = busIscsi;
        if (!plausibleIscsiUrl(reader.peek())) {
            reader.expected("an iSCSI URL iscsi://HOST[:PORT]/TARGET-NAME/LUN");
            return;
        }
        target.location = std::string(reader.word());
    } else if (BusSameWord(kind, "sg")) {
        target.kind = busSg;
        std::string_view path = reader.peek();
        if (path.empty() || path[0] != '/' ||
            !std::all_of(path.begin(), path.end(), BusPrintable)) {
            reader.expected("an sg device path such as /dev/sg1");
            return;
        }
        target.location = std::string(reader.word());
    } else {
        reader.fail("expected " + kinds + ", found " + BusShownWord(kind));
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

void readTarget(BusLineReader& reader, std::span<const std::string_view> families, BusDescription& description,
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

void readAdapter(BusLineReader& reader, BusDescription& description, int lineNumber)
{
    BusAdapter adapter;
    adapter.line = lineNumber;
    adapter.number = static_cast<int>(reader.number(0, kBusAdapterLimit - 1, "an adapter number"));
    for (const BoardWord& board : kBoardWords) {
        if (!reader.atEnd() && BusSameWord(reader.peek(), board.word)) {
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
        if (!BusSameWord(reader.peek(), "host")) {
            reader.expected("\"host\" and the host's own ID, \"vesko\", \"quillet\" or the end of the line");
            return;
        }
        reader.word();
        adapter.hostId = static_cast<int>(reader.number(0, kBusTargets - 1, "the host's own ID"));
    }
    reader.end();
    description.adapters.push_back(adapter);
}

// A fault line: for the emulated drive of the target line above it.
void readFault(BusLineReader& reader, BusDescription& description)
{
    BusTarget* target = description.adapters.empty() || description.adapters.back().targets.empty()
                            ? nullptr
                            : &description.adapters.back().targets.back();
    const std::string above = "expected a \"disk\" or \"family\" target line above a fault line";
    if (target == nullptr) {
        reader.fail(above + ", found none");
        return;
    }
    if (target->kind != busEmulatedDisk && target->kind != busEmulatedFamily) {
        reader.fail(above + ", found the " + (target->kind == busIscsi ? "iscsi" : "sg") + " target of line " +
                    std::to_string(target->line));
        return;
    }
    BusFault fault;
    BusFaultRead(reader, fault);
    if (!reader.failed()) {
        target->faults.push_back(fault);
    }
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
        BusLineReader reader(fileName, lineNumber, line);
        if (reader.atEnd()) {
            continue;
        }
        std::string_view keyword = reader.word();
        if (BusSameWord(keyword, "adapter")) {
            readAdapter(reader, parsed, lineNumber);
        } else if (BusSameWord(keyword, "target")) {
            readTarget(reader, families, parsed, lineNumber);
        } else if (BusSameWord(keyword, "fault")) {
            readFault(reader, parsed);
        } else {
            reader.fail("expected \"adapter\", \"target\" or \"fault\", found " + BusShownWord(keyword));
        }
        if (reader.failed()) {
            message = reader.fault();
            return false;
        }
    }
    if (parsed.adapters.empty()) {
        message = "Bus file " + BusShown(fileName) + ": expected at least one \"adapter\" line.";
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
        message = "Bus file " + BusShown(path) + " cannot be opened.";
        return false;
    }
    std::string text;
    char chunk[4096];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0;) {
        text.append(chunk, got);
        if (text.size() > kBusFileSizeLimit) {
            message = "Bus file " + BusShown(path) + " is larger than " + std::to_string(kBusFileSizeLimit) + " bytes.";
            return false;
        }
    }
    if (std::ferror(file.get()) != 0) {
        message = "Bus file " + BusShown(path) + " cannot be read.";
        return false;
    }
    return ParseBusDescription(path, text, families, description, message);
}
