#include "logdump/field_write.h"

std::string FieldText(std::span<const uint8_t> bytes, TextUse use)
{
    std::string text;
    text.reserve(bytes.size());
    for (uint8_t byte : bytes)
        text += DumpTextChar(byte, use);
    return text;
}

bool FieldWrite(DumpWriter& file, std::span<const uint8_t> bytes, TextUse use)
{
    return file.write(FieldText(bytes, use));
}
