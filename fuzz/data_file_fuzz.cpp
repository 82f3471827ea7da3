// Any bytes as a data file of each type, read into a buffer whose size the
// first two bytes give: no crash, nothing past the bytes read, and what a
// ZEPHALIN file yields writes and reads back as the same bytes.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <stdlib.h>
#include <unistd.h>

#include "utility/data_file.h"

namespace {

// A directory of this run's own, removed with its two files at exit (plain
// characters: nothing of it is destroyed before the exit handler runs).
char gDirectory[] = "/tmp/zeph-fuzz-XXXXXX";
constexpr const char* kFiles[] = {"input", "copy"};

std::string scratchFile(const char* name)
{
    static const bool made = [] {
        if (mkdtemp(gDirectory) == nullptr)
            __builtin_trap();
        std::atexit([] {
            for (const char* file : kFiles)
                unlink((std::string(gDirectory) + "/" + file).c_str());
            rmdir(gDirectory);
        });
        return true;
    }();
    (void)made;
    return std::string(gDirectory) + "/" + name;
}

void writeFile(const std::string& path, const uint8_t* data, size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        __builtin_trap();
    std::fwrite(data, 1, size, file);
    std::fclose(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const size_t wanted = static_cast<size_t>(data[0]) << 8 | data[1];
    const std::string path = scratchFile(kFiles[0]);
    writeFile(path, data + 2, size - 2);
    for (DataFileType type : {dataFileBinary, dataFileZephalin, dataFileText}) {
        std::vector<uint8_t> buffer(wanted, 0xEE);
        uint32_t count = 0;
        if (DataFileRead(path, type, buffer, count) != rcOk || count > wanted)
            __builtin_trap();
        for (size_t i = count; i < wanted; ++i) {
            if (buffer[i] != 0)
                __builtin_trap();
        }
        if (type != dataFileZephalin)
            continue;
        buffer.resize(count);
        const std::string copy = scratchFile(kFiles[1]);
        std::vector<uint8_t> again(count, 0xEE);
        uint32_t againCount = 0;
        if (DataFileWrite(copy, dataFileZephalin, buffer) != rcOk ||
            DataFileRead(copy, dataFileZephalin, again, againCount) != rcOk || againCount != count || again != buffer)
            __builtin_trap();
    }
    return 0;
}
