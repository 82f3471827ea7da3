#pragma once

// Text files as DOS text mode wrote and read them: every line feed written
// goes out as CR LF; a reader takes lines ended by CR LF or by LF alone.
// Beside them, files written as DOS binary mode wrote them: the bytes as
// given. Each write reaches the file before it returns, so a run that is
// killed leaves every record it wrote.

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "platform/regular_file.h"
#include "platform/result_code.h"

enum TextFileMode {
    textCreate,   // create or truncate
    textAppend,
};

// Each line feed of text becomes CR LF; other bytes are copied unchanged.
std::string TextWithCrLf(std::string_view text);

// The bytes as given, no line end changed.
class FileWriter {
public:
    ResultCode open(const std::string& path, TextFileMode mode);
    bool isOpen() const { return file_ != nullptr; }
    // False once any write has failed; the bytes are flushed to the file.
    bool write(std::string_view bytes);
    // rcOk when every write and the close succeeded.
    ResultCode close();

private:
    FileHandle file_;
    bool failed_ = false;
};

class TextFileWriter {
public:
    ResultCode open(const std::string& path, TextFileMode mode) { return file_.open(path, mode); }
    bool isOpen() const { return file_.isOpen(); }
    // False once any write has failed; the text is written with CR LF line
    // ends and flushed to the file.
    bool write(std::string_view text) { return file_.write(TextWithCrLf(text)); }
    // rcOk when every write and the close succeeded.
    ResultCode close() { return file_.close(); }

private:
    FileWriter file_;
};

class TextFileReader {
public:
    ResultCode open(const std::string& path);
    bool isOpen() const { return file_ != nullptr; }
    // The next line without its CR LF or LF; false at the end of the file.
    // A last line without a line end is still a line.
    bool readLine(std::string& line);

private:
    FileHandle file_;
};
