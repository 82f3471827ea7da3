#pragma once

// Opening a file the program reads by name (a recording, a bus description,
// a code image, the option file) or writes by a name the operator typed (a
// report, a log): only a regular file is taken, and the open never blocks,
// so a FIFO or a device named by mistake is refused at once instead of
// hanging the program or being written to.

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

// A binary stream for writing: a new file, or an existing regular file
// emptied (or appended to); empty when the path names anything else (a
// device, a FIFO, a directory) or cannot be opened.
FileHandle RegularFileWrite(const std::string& path, bool append);
