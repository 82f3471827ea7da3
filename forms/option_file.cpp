#include "forms/option_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include <sys/stat.h>

#include "platform/byte_order.h"
#include "platform/file_replace.h"

namespace {

// Far beyond what the forms store; a larger file is taken as damaged.
constexpr size_t kOptionFileMaxBytes = 16u << 20;
constexpr const char* kKeptCopySuffix = ".bad";
constexpr int kKeptCopiesMax = 999;   // beyond "path.bad.999" the file is left as it is

void appendLittle16(std::vector<uint8_t>& out, uint16_t value)
{
    uint8_t bytes[2];
    WriteLe16(bytes, value);
    out.insert(out.end(), bytes, bytes + 2);
}

bool fileExists(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

// The first name not taken of path.bad, path.bad.1, path.bad.2, ...; empty
// when all are taken.
std::string keptcopyname(const std::string& path)
{
    std::string name = path + kKeptCopySuffix;
    for (int n = 1; fileExists(name); ++n) {
        if (n > kKeptCopiesMax) {
            return std::string();
        }
        name = path + kKeptCopySuffix + "." + std::to_string(n);
    }
    return name;
}

} // namespace

ResultCode optionfileparse(OptionStore& store, std::span<const uint8_t> bytes)
{
    if (bytes.size() < kOptionFileHeaderSize ||
        std::memcmp(bytes.data(), kOptionFileSignature, kOptionFileSignatureSize) != 0) {
        return rcFailed;
    }
    uint16_t count = ReadLe16(bytes.data() + kOptionFileSignatureSize);
    size_t at = kOptionFileHeaderSize;
    for (uint16_t n = 0; n < count; ++n) {
        if (bytes.size() - at < kOptionKeyField + 2) {
            return rcFailed;
        }
        const char* field = reinterpret_cast<const char*>(bytes.data() + at);
        std::string_view key(field, strnlen(field, kOptionKeyMaxLength));
        uint16_t size = ReadLe16(bytes.data() + at + kOptionKeyField);
        at += kOptionKeyField + 2;
        if (bytes.size() - at < size) {
            return rcFailed;
        }
        if (optionput(store, key, size, bytes.data() + at) < 0) {
            return rcNoMemory;
        }
        at += size;
    }
    return rcOk;
}

std::vector<uint8_t> optionfilebytes(const OptionStore& store)
{
    std::vector<uint8_t> out(kOptionFileSignature, kOptionFileSignature + kOptionFileSignatureSize);
    appendLittle16(out, optioncount(store));
    for (const OptionEntry& entry : store.entries) {
        size_t keyAt = out.size();
        out.resize(keyAt + kOptionKeyField, 0);
        std::copy(entry.key.begin(), entry.key.end(), out.begin() + static_cast<ptrdiff_t>(keyAt));
        appendLittle16(out, static_cast<uint16_t>(entry.value.size()));
        out.insert(out.end(), entry.value.begin(), entry.value.end());
    }
    return out;
}

ResultCode optionfileload(OptionStore& store, const std::string& path, std::string* problem)
{
    std::vector<uint8_t> bytes;
    ResultCode read = FileReadWhole(path, kOptionFileMaxBytes, bytes);
    if (read == rcNoMemory) {
        return rcNoMemory;
    }
    ResultCode parsed = read == rcOk ? optionfileparse(store, bytes) : rcFailed;
    if (parsed != rcFailed || !fileExists(path)) {
        return parsed;
    }
    // Earlier copies stay. A file that could not be read is moved aside whole
    // instead of copied.
    std::string kept = keptcopyname(path);
    bool saved = !kept.empty() && (read == rcOk ? FileReplaceAtomically(kept, bytes) == rcOk
                                                : std::rename(path.c_str(), kept.c_str()) == 0);
    if (problem != nullptr) {
        *problem = "The option file cannot be used";
        *problem += read != rcOk ? " (unreadable or too large):\n" : " (damaged or from another program):\n";
        *problem += path + (saved ? "\nIts contents are kept in\n" + kept : "\nIt is left as it is.");
    }
    return rcFailed;
}

ResultCode optionfilesave(const OptionStore& store, const std::string& path)
{
    std::vector<uint8_t> bytes;
    try {
        bytes = optionfilebytes(store);
    } catch (const std::bad_alloc&) {
        return rcFailed;
    }
    return FileReplaceAtomically(path, bytes);
}
