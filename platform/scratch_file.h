#pragma once

// Scratch files: temporary files on disk that no other process can name.
// Each is made in the scratch folder on its first write and has no name
// from the start, so the system removes it when the program ends, also
// after a signal or a crash. Bytes never written take no disk space and
// read as zeros.

#include <cstdint>
#include <span>
#include <string>

// $TMPDIR, else /tmp; /var/tmp in their place when that folder lies on a
// memory file system (tmpfs, ramfs), where scratch files would hold memory.
std::string ScratchFolder();

class ScratchFile {
public:
    ScratchFile() = default;
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // Bytes from offset; those past the end of the file read as zeros.
    // False when the file cannot be read.
    bool read(uint64_t offset, std::span<uint8_t> bytes) const;
    // False when the file cannot be made or the bytes cannot be written
    // (a full disk, an offset the file system cannot hold).
    bool write(uint64_t offset, std::span<const uint8_t> bytes);
    // The offset one past the last byte written.
    uint64_t size() const;
    // Forgets every byte written.
    void clear();

private:
    bool open();

    int descriptor_ = -1;
};
