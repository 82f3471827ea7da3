#pragma once

// Where the sections of a dump write their text: the report or the
// comma-separated file. A writer remembers a failed write, so a section
// checks once where it must stop, and nothing written after a failure is
// taken for written.

#include <string>
#include <string_view>

#include "platform/result_code.h"
#include "platform/text_file.h"

class DumpWriter {
public:
    virtual ~DumpWriter() = default;
    // Appends the text; false once any write to this writer has failed.
    virtual bool write(std::string_view text) = 0;
    virtual bool failed() const = 0;
    // The path named in the failure message.
    virtual const std::string& path() const = 0;
};

// How a dump file's line feeds reach the disk.
enum LineEnds : uint8_t {
    lineEndsCrLf,       // as a text file: every line feed goes out as CR LF
    lineEndsAsWritten,  // as a binary file: the bytes as written
};

// A dump file on disk.
class DumpFile : public DumpWriter {
public:
    // Creates or replaces the file with CR LF line ends; rcOk or rcFileError.
    ResultCode create(const std::string& path) { return open(path, textCreate, lineEndsCrLf); }
    // Creates or appends to the file; rcOk or rcFileError.
    ResultCode open(const std::string& path, TextFileMode mode, LineEnds ends);
    bool write(std::string_view text) override;
    bool failed() const override { return failed_; }
    const std::string& path() const override { return path_; }
    // rcOk when every write and the close succeeded; rcFileError otherwise.
    ResultCode close();

private:
    FileWriter file_;
    std::string path_;
    LineEnds ends_ = lineEndsCrLf;
    bool failed_ = false;
};

// Shows "Could not open output file:\n<path>" and answers rcFileError.
uint16_t DumpOpenFailure(const std::string& path);
// Shows "Could not write output file:\n<path>" and answers rcFileError.
uint16_t DumpWriteFailure(const DumpWriter& file);
// rcOk while neither writer has failed; otherwise DumpWriteFailure of the
// first that has. A null csv is no comma-separated file.
uint16_t DumpWritesCheck(const DumpWriter& report, const DumpWriter* csv);
