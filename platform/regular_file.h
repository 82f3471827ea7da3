#pragma once

// Opening a file the program reads by name (a recording, a bus description,
// a code image, the option file): only a regular file is taken, and the
// open never blocks, so a FIFO or a device named by mistake is refused at
// once instead of hanging the program.

#include <cstdio>
#include <memory>
#include <string>

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// A descriptor open for reading (close-on-exec, blocking reads), or -1 when
// the file cannot be opened or is no regular file.
int RegularFileOpenDescriptor(const std::string& path);

// The same as a binary stdio stream; empty on failure.
FileHandle RegularFileOpen(const std::string& path);
