#include "cso/cso_texts.h"

#include <cstdio>
#include <string_view>

#include "forms/option_store.h"

ColourSet CsoTextColours(uint16_t foreground, uint16_t background)
{
    return {foreground, kColourDefaultForeground, kColourDefaultForeground, kColourDefaultForeground,
            background, kColourDefaultBackground, kColourDefaultBackground, kColourDefaultBackground};
}

bool CsoTextsAdd(Screen& screen, std::span<const CsoText> texts)
{
    for (const CsoText& text : texts) {
        const uint16_t width =
            text.width != 0 ? text.width : static_cast<uint16_t>(std::string_view(text.text).size());
        if (textadd(screen, {text.id, text.column, text.row, width, text.text},
                    CsoTextColours(text.foreground, text.background)) != rcOk) {
            return false;
        }
    }
    return true;
}

std::string CsoRowKey(const char* format, int id)
{
    char key[kOptionKeyField];
    std::snprintf(key, sizeof key, format, id);
    return key;
}
