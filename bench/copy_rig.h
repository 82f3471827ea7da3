#pragma once

// What the copy benchmarks share: the Copy Entire Drive form run with its
// IDs in the option store and F2 and Y pressed (bench/f2_yes_console.h);
// its log goes to a folder of the run's own that is removed with it.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/f2_yes_console.h"
#include "copy/copy_drive_form.h"
#include "forms/option_store.h"
#include "scsi/adapter.h"
#include "scsi/target_table.h"

class BenchFolder {
public:
    BenchFolder()
    {
        std::string name = (std::filesystem::temp_directory_path() / "zeph-bench-XXXXXX").string();
        if (mkdtemp(name.data()) != nullptr) {
            path_ = name;
        }
    }
    ~BenchFolder()
    {
        if (!path_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(path_, ignored);
        }
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    bool made() const { return !path_.empty(); }
    std::string file(const char* name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// The form's answer: rcOk when the drive was copied and verified whole.
inline uint16_t CopyThroughForm(AdapterHandle& handle, uint16_t source, uint16_t target, const std::string& log)
{
    OptionStore store;
    optionstoreinit(store);
    optionput(store, "CopySource", sizeof source, &source);
    optionput(store, "CopyTarget", sizeof target, &target);
    optionput(store, "CopyLog", static_cast<uint16_t>(log.size() + 1), log.c_str());
    TargetTable table{};
    for (uint8_t id = 0; id < kTargetCount; ++id) {
        table[id].targetId = id;
    }
    F2YesConsole console;
    return CopyDriveScreen(&handle, store, table);
}
