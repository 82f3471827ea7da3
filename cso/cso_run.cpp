/*
 * Carries out a whole run, from building the screen to the closing statistics. CsoRun prepares the
 * buffer and the selected targets, then hands control to the overlapped loop or to the
 * one-at-a-time loop here. Each pass of the latter updates the clock, picks a target, performs an
 * operation with an optional miscompare test or tries a restart, and then looks at the keyboard.
 * The run state is shared by all these steps, and a target's active and up flags decide what
 * happens to it next.
 */
#include "cso/cso_run.h"

#include <array>
#include <new>
#include <string>

#include "cso/cso_log.h"
#include "cso/cso_run_screen.h"
#include "forms/display.h"
#include "platform/clock.h"
#include "platform/command_shell.h"
#include "platform/console.h"
#include "platform/dos_format.h"
#include "platform/keys.h"
#include "platform/terminal_restore.h"

namespace {

constexpr const char* kBackToForm = "return to CSO Parameter Screen";
constexpr const char* kZeroBytes = "0.00000e+000";
constexpr int64_t kHourPauseSeconds = 10;

// Checks, opens and starts the selected targets in turn. On false the message has been shown and
// confirmed, but logs of earlier targets may be open, so the caller must still end the statistics.
// A pending termination stops the loop early and gives true; runloop tests for it as well.
bool targetsinit(CsoRunState& run)
{
    const CsoSettings& settings = *run.settings;
    Screen& screen = *run.screen;
    for (uint8_t id = 0; id < kTargetCount && TerminationPending() == 0; ++id) {
        const CsoTargetSettings& form = settings.targets[id];
        CsoTarget& target = run.targets[id];
        if (form.selected == 0) {
            continue;
        }
        // Equal limits pass and leave a single LBA to work on.
        if (form.minLba > form.maxLba) {
            CsoStatusShow(run, DosFormat("You have selected a Minimum LBA greater than the Maximum LBA for Target %d.",
                                         id));
            CsoPrompt(screen, kBackToForm);
            return false;
        }
        if (form.log != 0 && target.log.open(form.logFileName, textCreate) != rcOk) {
            CsoStatusShow(run, DosFormat("Cannot open Target %d's Log File.", id));
            CsoPrompt(screen, kBackToForm);
            return false;
        }
        textset(screen, CsoTargetItem(id, columnTarget), DosFormat("%d", id), false);
        textset(screen, CsoTargetItem(id, columnBytesRead), kZeroBytes, false);
        // A write-protected target leaves the written and miscompare columns blank, as neither
        // applies to it.
        if (form.writeProtect == 0) {
            textset(screen, CsoTargetItem(id, columnBytesWritten), kZeroBytes, false);
            if (settings.miscomparePerform != 0) {
                textset(screen, CsoTargetItem(id, columnMiscompares), "       0", false);
            }
        }
        textset(screen, CsoTargetItem(id, columnErrors), "      0", false);
        textset(screen, CsoTargetItem(id, columnUnitError), "0x000", false);
        target.active = 1;
        // A target that does not start stays active but not up, so runloop sends it to
        // CsoRestartTarget. Stop on error without a log removes it at once.
        target.up = CsoStartTarget(run, id) == startReady ? 1 : 0;
        if (target.up == 0 && settings.stopOnError != 0 && form.log == 0) {
            target.active = 0;
        }
        target.miscompareFlag = 0;
        target.windowReads = 0;
        target.windowWrites = 0;
        target.operations = 0;
        target.nextMiscompare = 0;
        target.miscompareTests = 0;
        target.bytesRead = 0;
        target.bytesWritten = 0;
        target.errors = 0;
    }
    return true;
}

// Every selected target's bytes read and, unless write protected, written.
void bytesshow(CsoRunState& run)
{
    for (uint8_t id = 0; id < kTargetCount; ++id) {
        const CsoTargetSettings& form = run.settings->targets[id];
        if (form.selected == 0) {
            continue;
        }
        textset(*run.screen, CsoTargetItem(id, columnBytesRead), CsoBytesText(run.targets[id].bytesRead), true);
        if (form.writeProtect == 0) {
            textset(*run.screen, CsoTargetItem(id, columnBytesWritten), CsoBytesText(run.targets[id].bytesWritten),
                    true);
        }
    }
}

} // namespace

void CsoElapsedShow(CsoRunState& run, int64_t elapsed)
{
    // The loop calls this on every pass, many times a second perhaps; clock and byte counts are
    // redrawn just when the second has changed.
    if (elapsed == run.lastShown) {
        return;
    }
    run.lastShown = elapsed;
    // Each new hour brings one pause. At 7205 seconds the hour is 2, so the pause comes if
    // lastHour is still 1, and storing 2 first keeps the next pass from pausing again.
    if (elapsed / 3600 > run.lastHour) {
        run.lastHour = elapsed / 3600;
        Delay(kHourPauseSeconds);
    }
    // 3725 seconds gives 1 hour, 62 % 60 = 2 minutes and 5 seconds, shown as 1:02:05.
    textset(*run.screen, kCsoElapsedId,
            DosFormat("%3lu:%02lu:%02lu", static_cast<unsigned long>(elapsed / 3600),
                      static_cast<unsigned long>(elapsed / 60 % 60), static_cast<unsigned long>(elapsed % 60)),
            true);
    bytesshow(run);
}

// Handles at most one key per call and never waits when none is pending. True means F3, the wish
// to end the run.
bool CsoKeysRead(CsoRunState& run)
{
    if (!ConsoleKeyPending()) {
        return false;
    }
    const int key = ConsoleReadKey();
    if (key == kKeyPrefixE0) {
        // The second half of the key has to be taken out too, or the next call would read it as a
        // key of its own.
        ConsoleReadKey();
        return false;
    }
    if (key != kKeyPrefix) {
        return false;
    }
    const int scan = ConsoleReadKey();
    if (scan == scanF3) {
        return true;
    }
    if (scan == scanF10) {
        CommandShellRun();
        // The shell has written over the display, so the screen is drawn in full.
        screendraw(*run.screen, true);
    }
    return false;
}

namespace {

void runloop(CsoRunState& run)
{
    const CsoSettings& settings = *run.settings;
    std::array<std::string, kTargetCount> performing;
    for (uint8_t id = 0; id < kTargetCount; ++id) {
        // The texts are made once because one is shown on every pass.
        performing[id] = DosFormat("Performing CSO on Target %1d.", id);
    }
    for (;;) {
        const int64_t elapsed = ClockMonotonicSeconds() - run.start;
        CsoElapsedShow(run, elapsed);
        // An answer of kTargetCount or more means no target is left to run; the pass still reads
        // the keys and then the loop ends.
        run.current = CsoSelectTarget(settings, run.targets, run.current, elapsed, run.operationsSinceSwitch,
                                      run.switchLimit);
        const uint8_t id = run.current;
        if (id < kTargetCount) {
            CsoStatusShow(run, performing[id]);
            CsoTarget& target = run.targets[id];
            if (target.up != 0) {
                CsoOperation(run, id);
                ++run.operationsSinceSwitch;
                // No test on a target the operation just took down or out.
                if (settings.miscomparePerform != 0 && settings.targets[id].writeProtect == 0 && target.up != 0 &&
                    target.active != 0) {
                    CsoMiscompareTest(run, id, elapsed);
                }
            } else {
                CsoRestartTarget(run, id);
            }
        }
        // The keyboard is asked first, so a waiting key is handled on each pass even when a
        // termination is pending.
        const bool stop = CsoKeysRead(run) || TerminationPending() != 0;
        if (stop || run.current >= kTargetCount) {
            return;
        }
    }
}

} // namespace

uint16_t CsoRun(AdapterHandle* adapter, const CsoSettings& settings, bool extended)
{
    CsoRunState run;
    run.adapter = adapter;
    run.settings = &settings;
    run.extended = extended;
    std::unique_ptr<Screen> screen = CsoRunScreenBuild();
    if (screen == nullptr) {
        ConsolePrint("Error Initializing Screen");
        return rcFailed;
    }
    // The state borrows the screen, which the local unique_ptr owns until CsoRun returns.
    run.screen = screen.get();
    try {
        // An overlapped run gives every target a buffer of its own.
        run.buffer.assign(kCsoBufferSize * (settings.overlapTargets != 0 ? kTargetCount : 1), 0);
    } catch (const std::bad_alloc&) {
        CsoStatusShow(run, "Unable to allocate buffers.");
        CsoPrompt(*screen, kBackToForm);
        // Termination is not held yet and no log is open, so a plain return is enough here.
        return rcFailed;
    }
    screendraw(*screen, true);
    CsoStatusShow(run, "Initializing Selected Targets...");
    // A signal that ends the program waits until every log is closed.
    TerminationHold();
    if (!targetsinit(run)) {
        // Closes the logs that were opened before the failure; termination may be released only
        // after that.
        CsoEndStatistics(run);
        TerminationRelease();
        return rcFailed;
    }
    screendraw(*screen, true);
    // The clock starts after the targets have been prepared, so their start-up time does not count
    // towards the run.
    run.start = ClockMonotonicSeconds();
    if (settings.overlapTargets != 0) {
        CsoOverlapLoop(run);
    } else {
        runloop(run);
    }
    CsoEndStatistics(run);
    TerminationRelease();
    // The finished screen shows the totals of the closing blocks.
    bytesshow(run);
    CsoStatusShow(run, "");
    itemenable(true, *screen, itemText, kCsoFinishedId);
    screendraw(*screen, true);
    lineclear(25);
    // The totals stay on the screen until a key is pressed.
    ConsoleReadWholeKey();
    return rcOk;
}
