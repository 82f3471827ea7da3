#pragma once

// Help files laid out byte for byte from their format, for the tests.

#include <cstdint>
#include <string>
#include <vector>

struct Hint {
    uint16_t kind;
    uint16_t id;
    std::string text;
};

struct Topic {
    std::string name;
    std::vector<Hint> hints;
};

inline void little(std::string& out, uint32_t value, int width)
{
    for (int i = 0; i < width; ++i) {
        out += static_cast<char>(value >> (8 * i));
    }
}

// A help file laid out from the format: header, directory, bodies.
inline std::string helpfile(const std::vector<Topic>& topics)
{
    std::string out = "..HelpFile..V1..Tarvoklimsen..1993..";
    little(out, static_cast<uint32_t>(topics.size()), 2);
    std::string bodies;
    size_t bodyStart = out.size() + 36 * topics.size();
    for (const Topic& topic : topics) {
        out += topic.name + std::string(32 - topic.name.size(), '\0');
        little(out, static_cast<uint32_t>(bodyStart + bodies.size()), 4);
        little(bodies, static_cast<uint32_t>(topic.hints.size()), 4);
        for (const Hint& hint : topic.hints) {
            little(bodies, hint.kind, 2);
            little(bodies, hint.id, 2);
            bodies += hint.text + '\0';
        }
    }
    return out + bodies;
}
