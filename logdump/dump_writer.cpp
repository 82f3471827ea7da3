#include "logdump/dump_writer.h"

#include "forms/message_box.h"

ResultCode DumpFile::open(const std::string& path, TextFileMode mode, LineEnds ends)
{
    path_ = path;
    ends_ = ends;
    failed_ = file_.open(path, mode) != rcOk;
    return failed_ ? rcFileError : rcOk;
}

bool DumpFile::write(std::string_view text)
{
    if (failed_)
        return false;
    failed_ = !(ends_ == lineEndsCrLf ? file_.write(TextWithCrLf(text)) : file_.write(text));
    return !failed_;
}

ResultCode DumpFile::close()
{
    if (!file_.isOpen())
        return rcFileError;
    bool closed = file_.close() == rcOk;
    failed_ = failed_ || !closed;
    return failed_ ? rcFileError : rcOk;
}

uint16_t DumpOpenFailure(const std::string& path)
{
    failurebox("Could not open output file:\n" + path);
    return rcFileError;
}

uint16_t DumpWriteFailure(const DumpWriter& file)
{
    failurebox("Could not write output file:\n" + file.path());
    return rcFileError;
}

uint16_t DumpWritesCheck(const DumpWriter& report, const DumpWriter* csv)
{
    if (report.failed())
        return DumpWriteFailure(report);
    if (csv != nullptr && csv->failed())
        return DumpWriteFailure(*csv);
    return rcOk;
}
