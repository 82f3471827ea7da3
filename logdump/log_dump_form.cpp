#include "logdump/log_dump_form.h"

#include <cstring>
#include <string>

#include "forms/colour_names.h"
#include "forms/form_run.h"
#include "forms/screen_definition.h"
#include "logdump/dump_paths.h"
#include "logdump/log_dump_rows.h"
#include "logdump/serial_name.h"
#include "platform/dos_format.h"
#include "platform/result_code.h"

namespace {

constexpr char kNoYes[][4] = {"NO", "YES"};
constexpr char kNoOnly[][3] = {"NO"};
constexpr uint8_t kRowDumped = rowUsable;

// Row t on screen row t + 5, ids 100 (t + 1) and 100 (t + 1) + 1.
constexpr FormItem kRowItems[] = {
    formtext(0, 9, 0, "   %d  ", kPlain),
    formonrows(formbox(0, 18, 0, 3, kOneOfTwo, kNoYes, {.key = "DumpLogsYN%d", .defaultValue = choiceYes}),
               kRowDumped),
    formonrows(formbox(0, 18, 0, 3, kOneOfTwo, kNoOnly), rowUnusable),
    formonrows(formfield(0, 24, 0, 13, 12, fieldText,
                         {.key = "DumpLFilename%d", .format = formatText, .defaultText = "logdmp%d.out"}),
               kRowDumped),
    formonrows(formtext(1, 26, 0, "Cannot dump logs on this target.", kPlain), rowUnusable),
    formonrows(formbox(1, 41, 0, 3, kOneOfTwo, kNoYes, {.key = "DumpIncOXBKTL%d", .defaultValue = choiceYes}),
               rowWithHistory),
    formonrows(formfield(1, 60, 0, 13, 12, fieldText,
                         {.key = "DumpCSVFilename%d", .format = formatText, .defaultText = "logcsv%d.out"}),
               rowWithHistory),
    formonrows(formtext(1, 40, 0, "(Cannot dump CSV file)", kPlain), rowWithoutHistory),
};
constexpr RowGroup kRows = {LogDumpRowId(0), 100, 5, kTargetCount, kRowItems};

constexpr const char* kDirectoryKey = "DumpLDir";
constexpr const char* kCsvDirectoryKey = "DumpCSVDir";
constexpr const char* kDirectoryDefault = ".";
constexpr uint16_t kDirectoryLength = 148;

constexpr FormItem kFixedItems[] = {
    formtext(0, 26, 1, "Orvane Storage Systems Division", kHeading),
    formtext(1, 36, 2, "Log Dump", kHeading),
    formtext(2, 9, 4, "Target", kHeading),
    formtext(3, 17, 4, "Dump?", kHeading),
    formtext(4, 24, 4, "Log Filename", kHeading),
    formtext(5, 60, 4, "CSV Filename", kHeading),
    formtext(6, 9, 22, "Directory of Log Dump output files:", kPlain),
    formtext(7, 9, 24, "F2", kHeading),
    formtext(legendDumpLogs, 12, 24, "Dump Logs", kPlain),
    formtext(legendExit, 23, 24, "F3", kHeading),
    formtext(10, 26, 24, "Exit", kPlain),
    formtext(11, 32, 24, "F4", kHeading),
    formtext(12, 35, 24, "Use S/N filenames", kPlain),
    formfield(fieldDirectory, 45, 22, 25, kDirectoryLength, fieldText,
              {.key = kDirectoryKey, .format = formatText, .defaultText = kDirectoryDefault}),
    formdisabled(formtext(kStatusProcessing, 20, 23, " ", kPlain, 40)),
    formdisabled(formtext(kStatusEntryLabel, 25, 24, " ", kPlain, 7)),
    formdisabled(formtext(kStatusEntryNumber, 32, 24, " ", kPlain, 20)),
    formdisabled(formtext(statusTarget, 28, 21, " ", kPlain, 40)),
};
constexpr FormSection kSections[] = {{.rows = &kRows}, {.items = kFixedItems}};
constexpr FormDefinition kForm = {kSections, "Log Dump"};

RowKindOf RowKinds(const TargetTable& table)
{
    return [&table](int n) { return LogDumpRowKindOf(table[n]); };
}

// The directory field shows what is kept for the comma-separated files over the report's.
void DirectoryShow(Screen& screen, OptionStore& store)
{
    char directory[kDirectoryLength + 1];
    std::strcpy(directory, kDirectoryDefault);
    optiongetdefaulttext(store, kCsvDirectoryKey, directory, sizeof directory);
    entryfieldsettext(screen, directory, fieldDirectory);
}

// F4: the chosen rows' files named after their drives' serial numbers.
void SerialNames(Screen& screen, const TargetTable& table, AdapterHandle* adapter)
{
    for (int target = 0; target < kTargetCount; ++target) {
        itemenable(true, screen, itemText, statusTarget);
        textset(screen, statusTarget, DosFormat("Creating filename for Target %d", target), true);
        const uint16_t row = LogDumpRowId(target);
        if ((LogDumpRowKindOf(table[target]) & rowUsable) == 0 || selectionboxvalue(screen, row) != choiceYes)
            continue;
        ScsiStatus status;
        DumpDrive drive{status, adapter, table[target]};
        std::string name;
        std::string report = DumpDefaultName(target, false);
        std::string csv = DumpDefaultName(target, true);
        if (LogDumpSerialName(drive, name) == rcOk) {
            size_t letter = table[target].driveClass < kFirstSerialTailClass ? 0 : name.size() - 1;
            report = csv = name;
            report[letter] = 'L';
            csv[letter] = 'C';
        }
        entryfieldsettext(screen, report, row);
        entryfieldsettext(screen, csv, row + kCsvItemOffset);
    }
    textset(screen, statusTarget, "", true);
    itemenable(false, screen, itemText, statusTarget);
}

// Tab and Enter on a row whose choice is NO go on to the next row's choice
// (from the last row to the directory); Shift+Tab comes back to the choice
// of a row above that is NO.
void SkipUnchosen(Screen& screen, const EventRecord& event, int target)
{
    if (event.key == eventPrevious) {
        if (target == 0)
            return;
        uint16_t above = LogDumpRowId(target < 0 ? kTargetCount - 1 : target - 1);
        if (selectionboxvalue(screen, above) == choiceNo)
            focusset(screen, above, itemSelectionBox);
        return;
    }
    if (target >= 0 && event.value == choiceNo) {
        if (target + 1 < kTargetCount)
            focusset(screen, LogDumpRowId(target + 1), itemSelectionBox);
        else
            focusset(screen, fieldDirectory, itemEntryField);
    }
}

FormAnswer Keys(Screen& screen, const EventRecord& event, const TargetTable& table, AdapterHandle* adapter)
{
    const int target = kRows.rowof(event.id);
    if (event.key == eventF4) {
        SerialNames(screen, table, adapter);
        return {formRedraw};
    }
    const bool moved = event.key == eventEnter || event.key == eventNext || event.key == eventPrevious;
    if (moved && (event.kind == itemSelectionBox || (event.id == fieldDirectory && event.key == eventPrevious))) {
        SkipUnchosen(screen, event, event.id == fieldDirectory ? -1 : target);
        return {};
    }
    if (event.key == eventEnter && event.kind == itemEntryField && target >= 0) {
        const char* text = entryfieldtext(screen, event.id);
        if (text != nullptr && *text == '\0') {
            entryfieldsettext(screen, DumpDefaultName(target, event.id % 100 == kCsvItemOffset), event.id);
            return {formRedraw};
        }
    }
    return {};
}

} // namespace

uint8_t LogDumpRowKindOf(const TargetEntry& entry)
{
    if (!IsRecognisedClass(entry.driveClass))
        return rowUnusable;
    return static_cast<uint8_t>(rowUsable | (entry.layout.historyFlag != 0 ? rowWithHistory : rowWithoutHistory));
}

std::unique_ptr<Screen> LogDumpBuildScreen(const TargetTable& table, OptionStore& store)
{
    std::unique_ptr<Screen> screen = screenbuild(kForm, &store, RowKinds(table));
    if (screen != nullptr)
        DirectoryShow(*screen, store);
    return screen;
}

void LogDumpSaveOptions(OptionStore& store, Screen& screen, const TargetTable& table)
{
    screensave(store, screen, kForm, RowKinds(table));
    const char* directory = entryfieldtext(screen, fieldDirectory);
    if (directory != nullptr)
        optionput(store, kCsvDirectoryKey, static_cast<uint16_t>(std::strlen(directory) + 1), directory);
}

uint16_t LogDumpRun(const TargetTable& table, AdapterHandle* adapter, OptionStore& store)
{
    FormHandlers handlers;
    handlers.rowKind = RowKinds(table);
    handlers.build = [&] { return LogDumpBuildScreen(table, store); };
    handlers.execute = [&](Screen& screen) { return LogDumpPass(screen, table, adapter, store); };
    handlers.event = [&](Screen& screen, const EventRecord& event) { return Keys(screen, event, table, adapter); };
    handlers.save = [&table](OptionStore& kept, Screen& screen) { LogDumpSaveOptions(kept, screen, table); };
    return FormRun(kForm, store, handlers);
}
