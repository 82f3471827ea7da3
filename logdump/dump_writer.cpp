#include "logdump/dump_writer.h"

#include "forms/message_box.h"

ResultCode DumpFile::create(const std::string& path)
{
    path_ = path;
    failed_ = file_.open(path, textCreate) != rcOk;
    return failed_ ? rcFileError : rcOk;
}

bool DumpFile::write(std::string_view text)
{
    if (!failed_ && !file_.write(text))
        failed_ = true;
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
