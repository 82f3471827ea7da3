#include "platform/text_file.h"

std::string TextWithCrLf(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

ResultCode FileWriter::open(const std::string& path, TextFileMode mode)
{
    file_ = RegularFileWrite(path, mode == textAppend);
    failed_ = false;
    return file_ ? rcOk : rcFailed;
}

bool FileWriter::write(std::string_view bytes)
{
    if (!file_) {
        failed_ = true;
        return false;
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size() || std::fflush(file_.get()) != 0) {
        failed_ = true;
    }
    return !failed_;
}

ResultCode FileWriter::close()
{
    if (!file_) {
        return rcFailed;
    }
    bool closed = std::fclose(file_.release()) == 0;
    return closed && !failed_ ? rcOk : rcFailed;
}

ResultCode TextFileReader::open(const std::string& path)
{
    file_ = RegularFileOpen(path);
    return file_ ? rcOk : rcFailed;
}

bool TextFileReader::readLine(std::string& line)
{
    line.clear();
    if (!file_) {
        return false;
    }
    int c = std::fgetc(file_.get());
    if (c == EOF) {
        return false;
    }
    while (c != EOF && c != '\n') {
        line += static_cast<char>(c);
        c = std::fgetc(file_.get());
    }
    if (c == '\n' && !line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return true;
}
