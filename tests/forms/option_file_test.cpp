#include <gtest/gtest.h>

#include "forms/option_file.h"
#include "tests/platform/scratch_directory.h"

namespace {

const std::string kSignature("..OptionFile..V1..Tarvoklimsen..1993..\0", 39);

std::string keyField(const std::string& key) { return key + std::string(32 - key.size(), '\0'); }

std::string record(const std::string& key, const std::string& value)
{
    std::string size{static_cast<char>(value.size() & 0xFF), static_cast<char>(value.size() >> 8)};
    return keyField(key) + size + value;
}

std::string header(int count) { return kSignature + std::string{static_cast<char>(count), 0}; }

std::string bytesOf(const OptionStore& store)
{
    std::vector<uint8_t> bytes = optionfilebytes(store);
    return std::string(bytes.begin(), bytes.end());
}

TEST(OptionFile, SavedBytes)
{
    OptionStore store;
    EXPECT_EQ(bytesOf(store), header(0));
    EXPECT_EQ(bytesOf(store).size(), 41u);

    uint16_t three = 3;
    optionput(store, "TargetID", 2, &three);
    EXPECT_EQ(bytesOf(store), header(1) + record("TargetID", std::string("\3\0", 2)));
    EXPECT_EQ(bytesOf(store).size(), 77u);

    optionput(store, "FileName", 9, "MODEFILE");   // most recent first
    EXPECT_EQ(bytesOf(store), header(2) + record("FileName", std::string("MODEFILE\0", 9)) +
                                  record("TargetID", std::string("\3\0", 2)));
}

TEST(OptionFile, ParseCases)
{
    const std::string target = record("TargetID", std::string("\3\0", 2));
    const std::string name = record("FileName", std::string("A.BIN\0", 6));
    std::string foreignNul = header(1) + target;
    foreignNul[38] = ' ';
    std::string junkAfterNul = header(1) + target;
    junkAfterNul[41 + 9] = 'Z';
    std::string noNul = header(1) + std::string(32, 'k') + std::string("\1\0\7", 3);
    struct Case {
        const char* what;
        std::string file;
        ResultCode answer;
        std::vector<std::string> keys;   // in list order after the load
    };
    const Case cases[] = {
        {"two entries", header(2) + target + name, rcOk, {"FileName", "TargetID"}},
        {"empty", header(0), rcOk, {}},
        {"signature differs in its NUL", foreignNul, rcFailed, {}},
        {"another program", std::string(60, 'x'), rcFailed, {}},
        {"no count", kSignature + "\1", rcFailed, {}},
        {"cut in a value", header(2) + target + name.substr(0, 36), rcFailed, {"TargetID"}},
        {"cut in a key", header(2) + target + name.substr(0, 10), rcFailed, {"TargetID"}},
        {"count above the records", header(3) + target, rcFailed, {"TargetID"}},
        {"bytes after the key's NUL ignored", junkAfterNul, rcOk, {"TargetID"}},
        {"key without NUL: 31 characters", noNul, rcOk, {std::string(31, 'k')}},
        {"one key twice counts once", header(2) + target + target, rcOk, {"TargetID"}},
    };
    for (const Case& c : cases) {
        OptionStore store;
        auto bytes = reinterpret_cast<const uint8_t*>(c.file.data());
        EXPECT_EQ(optionfileparse(store, {bytes, c.file.size()}), c.answer) << c.what;
        std::vector<std::string> keys;
        for (const OptionEntry& entry : store.entries) {
            keys.push_back(entry.key);
        }
        EXPECT_EQ(keys, c.keys) << c.what;
    }
}

TEST(OptionFile, LoadAndSaveKeepTheCount)
{
    ScratchDirectory scratch;
    std::string path = scratch.file("Zephalin.Opt");
    std::string file = header(2) + record("FileName", std::string("A.BIN\0", 6)) +
                       record("TargetID", std::string("\3\0", 2));
    scratch.write("Zephalin.Opt", file);
    for (int run = 0; run < 2; ++run) {
        OptionStore store;
        ASSERT_EQ(optionfileload(store, path), rcOk);
        ASSERT_EQ(optionfilesave(store, path), rcOk);
    }
    EXPECT_EQ(scratch.read("Zephalin.Opt"), file);
}

TEST(OptionFile, MissingFileIsNoProblem)
{
    ScratchDirectory scratch;
    OptionStore store;
    std::string problem;
    EXPECT_EQ(optionfileload(store, scratch.file("Zephalin.Opt"), &problem), rcFailed);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(scratch.names(), std::vector<std::string>{});
}

TEST(OptionFile, DamagedFileIsKeptAndNamed)
{
    ScratchDirectory scratch;
    std::string path = scratch.file("Zephalin.Opt");
    std::string cut = header(2) + record("TargetID", std::string("\3\0", 2)) + "File";
    scratch.write("Zephalin.Opt", cut);
    OptionStore store;
    std::string problem;
    EXPECT_EQ(optionfileload(store, path, &problem), rcFailed);
    EXPECT_EQ(problem, "The option file cannot be used (damaged or from another program):\n" + path +
                           "\nIts contents are kept in\n" + path + ".bad");
    EXPECT_EQ(scratch.read("Zephalin.Opt.bad"), cut);
    EXPECT_EQ(optioncount(store), 1);
    ASSERT_EQ(optionfilesave(store, path), rcOk);
    EXPECT_EQ(scratch.read("Zephalin.Opt"), header(1) + record("TargetID", std::string("\3\0", 2)));
}

TEST(OptionFile, EveryDamagedFileGetsACopyOfItsOwn)
{
    ScratchDirectory scratch;
    std::string path = scratch.file("Zephalin.Opt");
    const char* kept[] = {".bad", ".bad.1", ".bad.2"};
    for (size_t n = 0; n < std::size(kept); ++n) {
        std::string damaged = "damaged " + std::to_string(n);
        scratch.write("Zephalin.Opt", damaged);
        OptionStore store;
        std::string problem;
        EXPECT_EQ(optionfileload(store, path, &problem), rcFailed);
        EXPECT_TRUE(problem.ends_with("\nIts contents are kept in\n" + path + kept[n])) << problem;
    }
    for (size_t n = 0; n < std::size(kept); ++n) {
        EXPECT_EQ(scratch.read(std::string("Zephalin.Opt") + kept[n]), "damaged " + std::to_string(n));
    }
}

TEST(OptionFile, SaveIntoMissingDirectoryFails)
{
    ScratchDirectory scratch;
    OptionStore store;
    EXPECT_EQ(optionfilesave(store, scratch.file("gone/Zephalin.Opt")), rcFailed);
}

} // namespace
