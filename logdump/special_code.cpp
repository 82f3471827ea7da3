#include "logdump/special_code.h"

#include "forms/colour_names.h"
#include "forms/display.h"
#include "forms/progress_lines.h"
#include "platform/result_code.h"
#include "update/code_download.h"

namespace {

// The download's chunks on row 19 (it names no title), the loop wait below.
constexpr ProgressLayout kSpecialCodeProgress = {19, 29, 20, 19, 29, 20, 49};

} // namespace

uint16_t SpecialCodeEnsure(DumpDrive& drive, std::span<uint8_t> buffer, DumpDriveChanges& changes,
                           OptionStore& store, DumpDisplay& display)
{
    uint16_t result = SpecialModeEnter(drive, buffer, changes);
    if (result != specialCodeNeeded)
        return result;
    const std::function<void()> under = [&display] { display.redraw(); };
    for (;;) {
        FileHandle file;
        result = SpecialCodeScreen(store, under, file);
        display.redraw();
        lineclear(kKeyLegendRow);
        if (result != rcOk)
            return result;
        display.show(kStatusProcessing, "       Downloading Special Code.");
        ProgressLines progress(kSpecialCodeProgress);
        result = CodeDownload({drive.status, drive.adapter, drive.entry, file.get(), buffer, progress, kCodeChunkLength,
                               downloadSpecialCode, 0, "Special code"});
        lineclear(kSpecialCodeProgress.stageRow);
        if (result == rcOk) {
            changes.codeLoaded = true;
            return rcOk;
        }
    }
}
