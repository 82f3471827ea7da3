#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "forms/colour_names.h"
#include "forms/message_box.h"
#include "logdump/dump_paths.h"
#include "logdump/log_dump_rows.h"
#include "logdump/log_dump_target.h"
#include "platform/dos_format.h"
#include "platform/result_code.h"

namespace {

// The status lines of the form, shown as the dump says them.
class FormDisplay : public DumpDisplay {
public:
    explicit FormDisplay(Screen& screen) : screen_(screen) {}
    void show(uint16_t id, std::string_view text) override
    {
        itemenable(true, screen_, itemText, id);
        textset(screen_, id, text, true);
    }
    void blank(uint16_t id) override
    {
        textset(screen_, id, "", true);
        itemenable(false, screen_, itemText, id);
    }
    void redraw() override { screendraw(screen_, true); }

private:
    Screen& screen_;
};

// One file a chosen row writes.
struct RowFile {
    int target;
    uint16_t fieldId;
    bool csv;
    std::string name;
    std::string path;
};

struct ChosenRow {
    int target;
    DumpRequest request;
};

void Choose(Screen& screen, const TargetTable& table, std::vector<ChosenRow>& rows, std::vector<RowFile>& files)
{
    const char* directory = entryfieldtext(screen, fieldDirectory);
    auto file = [&](int target, uint16_t id, bool csv) {
        const char* name = entryfieldtext(screen, id);
        files.push_back({target, id, csv, name != nullptr ? name : "", ""});
        files.back().path = DumpPath(directory != nullptr ? directory : "", files.back().name);
        return files.back().path;
    };
    for (int target = 0; target < kTargetCount; ++target) {
        const uint8_t kind = LogDumpRowKindOf(table[target]);
        const uint16_t row = LogDumpRowId(target);
        if ((kind & rowUsable) == 0 || selectionboxvalue(screen, row) != choiceYes)
            continue;
        ChosenRow chosen{target, {}};
        chosen.request.reportPath = file(target, row, false);
        if ((kind & rowWithHistory) != 0) {
            chosen.request.csvPath = file(target, row + kCsvItemOffset, true);
            chosen.request.includeHistory = selectionboxvalue(screen, row + kCsvItemOffset) == choiceYes;
        }
        rows.push_back(chosen);
    }
}

// Two files of one run that are one file: said, the focus on the second.
bool SameFiles(Screen& screen, const std::vector<RowFile>& files)
{
    std::map<std::string, const RowFile*> seen;
    for (const RowFile& file : files) {
        auto [at, added] = seen.emplace(DumpPathKey(file.path), &file);
        if (!added) {
            failurebox(DosFormat("Targets %d and %d have the same file name.", at->second->target, file.target));
            focusset(screen, file.fieldId, itemEntryField);
            return true;
        }
    }
    return false;
}

// A file that exists is replaced only when the operator presses R; its own
// default names are replaced without asking. Any other key puts the focus
// on the file's field.
bool Replaceable(Screen& screen, const std::vector<RowFile>& files)
{
    for (const RowFile& file : files) {
        std::error_code failed;
        if (DumpNameExempt(file.name, file.target, file.csv) || !std::filesystem::exists(file.path, failed))
            continue;
        int answer = questionbox(kErrorBox.foreground, kErrorBox.background,
                                 DosFormat("Log Dump %s exists -\nuse %s, a new filename, or\n"
                                           "press R now to replace the existing file.",
                                           file.path.c_str(), DumpDefaultName(file.target, file.csv).c_str()),
                                 "Press R to replace it, any other key to keep it.");
        if (answer != 'R' && answer != 'r') {
            focusset(screen, file.fieldId, itemEntryField);
            return false;
        }
        screendraw(screen, true);
    }
    return true;
}

// The form while the dump runs: neither F2 nor F3 offered, the directory fixed.
void Running(Screen& screen, bool running)
{
    itemenable(!running, screen, itemText, legendDumpLogs);
    itemenable(!running, screen, itemText, legendExit);
    itemenable(!running, screen, itemEntryField, fieldDirectory);
}

} // namespace

FormAnswer LogDumpPass(Screen& screen, const TargetTable& table, AdapterHandle* adapter, OptionStore& store)
{
    std::vector<ChosenRow> rows;
    std::vector<RowFile> files;
    Choose(screen, table, rows, files);
    if (rows.empty()) {
        failurebox("No target is chosen for Log Dump.");
        return {formLeave, rcLeft};
    }
    if (SameFiles(screen, files) || !Replaceable(screen, files))
        return {formRedraw};

    FormDisplay display(screen);
    Running(screen, true);
    display.show(kStatusProcessing, "");
    screendraw(screen, true);
    bool failed = false;
    for (const ChosenRow& row : rows) {
        display.show(statusTarget, DosFormat("Dumping logs on Target %d", row.target));
        failed = LogDumpTarget(adapter, display, table[row.target], row.request, store) != rcOk || failed;
        screendraw(screen, true);
    }
    if (!failed)
        return {formLeave, rcOk};
    Running(screen, false);
    for (uint16_t id : {kStatusProcessing, kStatusEntryLabel, kStatusEntryNumber, uint16_t{statusTarget}})
        display.blank(id);
    return {formRedraw};
}
