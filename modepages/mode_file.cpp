#include "modepages/mode_file.h"

#include <cctype>
#include <cstdio>

#include "platform/dos_format.h"
#include "platform/regular_file.h"
#include "platform/text_file.h"

namespace {

void AppendLine(std::string& text, const ModeBuffer& data, size_t from, size_t to)
{
    for (size_t i = from; i < to; ++i)
        text += DosFormat("%02X ", data[i]);
    text += '\n';
}

} // namespace

std::string ModeFileText(const ModeSensed& held)
{
    const ModeLayout& layout = held.layout;
    std::string text;
    AppendLine(text, held.data, 0, layout.pagesStart);
    size_t at = layout.pagesStart;
    for (const ModeDirectoryEntry& page : layout.pages) {
        AppendLine(text, held.data, page.offset, page.offset + page.size);
        at = page.offset + page.size;
    }
    if (at < layout.end)
        AppendLine(text, held.data, at, layout.end);
    return text;
}

ModeResult ModeFileSave(const std::string& path, const ModeSensed& held)
{
    TextFileWriter file;
    if (file.open(path, textCreate) != rcOk)
        return modeFileOpen;
    file.write(ModeFileText(held));
    return file.close() == rcOk ? modeOk : modeFileWrite;
}

bool ModeFileReader::take(char c)
{
    if (bad_ || full())
        return !bad_;
    unsigned char byte = static_cast<unsigned char>(c);
    if (std::isspace(byte)) {
        push();
    } else if (std::isxdigit(byte) && digits_ < 2) {
        value_ = value_ * 16 + static_cast<unsigned>(std::isdigit(byte) ? byte - '0' : std::toupper(byte) - 'A' + 10);
        ++digits_;
    } else {
        bad_ = true;
    }
    return !bad_;
}

bool ModeFileReader::finish()
{
    if (!bad_ && !full())
        push();
    return !bad_;
}

void ModeFileReader::push()
{
    if (digits_ == 0)
        return;
    bytes_[count_++] = static_cast<uint8_t>(value_);
    digits_ = 0;
    value_ = 0;
}

ModeResult ModeFileTake(const ModeFileReader& reader, ModeSensed& held)
{
    if (!held.sensed)
        return modeNotSensed;
    ModeBuffer data = reader.bytes();
    ModeLayout layout;
    if (reader.count() < held.layout.end || ModeLayoutParse(data, layout) != modeOk || layout != held.layout)
        return modeFileLayout;
    held.data = data;
    return modeOk;
}

ModeResult ModeFileLoad(const std::string& path, ModeSensed& held)
{
    FileHandle file = RegularFileOpen(path);
    if (!file)
        return modeFileOpen;
    ModeFileReader reader;
    int c;
    while (!reader.full() && (c = std::fgetc(file.get())) != EOF) {
        if (!reader.take(static_cast<char>(c)))
            return modeFileToken;
    }
    if (std::ferror(file.get()))
        return modeFileOpen;
    if (!reader.finish())
        return modeFileToken;
    return ModeFileTake(reader, held);
}
