// Builds the help file from its text source: zeph_help_build source output

#include <cstdio>
#include <string>
#include <vector>

#include "forms/help_file.h"
#include "platform/file_replace.h"
#include "platform/text_file.h"
#include "tools/help_source.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: zeph_help_build source-file help-file\n");
        return 2;
    }
    TextFileReader reader;
    if (reader.open(argv[1]) != rcOk) {
        std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
        return 1;
    }
    std::vector<std::string> lines;
    for (std::string line; reader.readLine(line);) {
        lines.push_back(line);
    }
    std::vector<HelpSourceTopic> topics;
    std::string error;
    if (helpsourceparse(lines, argv[1], topics, error) != rcOk) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::vector<uint8_t> bytes = helpfilebytes(topics);
    if (bytes.size() > kHelpFileMaxBytes) {
        std::fprintf(stderr, "%s: help file of %zu bytes is above the %zu the program loads\n", argv[1],
                     bytes.size(), kHelpFileMaxBytes);
        return 1;
    }
    if (FileReplaceAtomically(argv[2], bytes) != rcOk) {
        std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
        return 1;
    }
    return 0;
}
