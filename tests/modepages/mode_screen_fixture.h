#pragma once

// The mode page editor's screens on the headless console over one
// emulated drive at ID 3, the option store remembering target 3.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/option_store.h"
#include "modepages/mode_editor.h"
#include "modepages/mode_forms.h"
#include "tests/forms/forms_fixture.h"
#include "tests/modepages/mode_bus.h"

using Bytes = std::vector<uint8_t>;

// The page list entry of a form.
inline uint8_t ModeEntryOf(const ModePageForm* form)
{
    for (uint8_t value = 0; value < ModePageList().size(); ++value) {
        if (ModePageList()[value].form == form)
            return value;
    }
    ADD_FAILURE() << "no entry";
    return 0;
}
constexpr uint8_t kModeGenericEntry = 13;

struct ModeScreenTest : FormsTest, ModeDriveBus {
    OptionStore store;

    void SetUp() override
    {
        FormsTest::SetUp();
        forget();
    }
    // An option store that remembers only target 3.
    void forget()
    {
        store = OptionStore{};
        optionstoreinit(store);
        uint16_t target = kDrive;
        optionput(store, "TargetID", 2, &target);
    }

    // The second mode screen of the form's entry (nullptr: Generic) run on the keys.
    uint16_t edit(const ModePageForm* form, std::string_view keys)
    {
        keysscript(console, keys);
        uint16_t answer = ModePageEdit(&handle, form == nullptr ? kModeGenericEntry : ModeEntryOf(form), store);
        EXPECT_EQ(console.keysLeft(), 0u);
        return answer;
    }

    // What the drive answers to Mode Sense (6) now, not recorded.
    Bytes answer(uint8_t control, uint8_t code)
    {
        drive->recorder().setRecording(false);
        Bytes data(255);
        EXPECT_EQ(ScsiModeSense6(status, &handle, kDrive, control, code, 255, data), rcOk);
        data.resize(size_t{data[0]} + 1);
        drive->recorder().setRecording(true);
        return data;
    }

    // The answer as Mode Select takes it back: byte 0 and the PS bits cleared.
    static Bytes asList(Bytes data)
    {
        data[0] = 0;
        for (size_t at = 4 + size_t{data[3]}; at + 1 < data.size(); at += 2 + size_t{data[at + 1]})
            data[at] &= 0x7F;
        return data;
    }

    const RecordedRequest& last() const { return drive->recorder().requests().back(); }
    bool selected() const
    {
        for (const RecordedRequest& request : drive->recorder().requests()) {
            if (request.cdb[0] == 0x15)
                return true;
        }
        return false;
    }

    bool wasShown(int row, const std::string& text) const { return ::wasShown(console.shown, row, text); }
    // The screen as it stood when the last key was read.
    const ConsoleScreen& lastShown() const { return console.shown.back(); }
    std::string shownCells(int row, int column, int count) const
    {
        return screenrow(lastShown(), row).substr(static_cast<size_t>(column - 1), static_cast<size_t>(count));
    }
    ConsoleCell shownCell(int row, int column) const { return lastShown().cells[row - 1][column - 1]; }
};
