#pragma once

// The parameter form of the exerciser: a target view (one row per SCSI ID)
// and a parameter view on one screen, F5 between them. Every value is kept
// in the option store.

#include <cstdint>

#include "cso/cso_settings.h"
#include "forms/option_store.h"
#include "forms/screen.h"
#include "scsi/adapter.h"

// Items of target row n: text, Test? box and Min LBA field at B = 100 (n + 1);
// Write Protect? box, Max LBA field and the capacity notice at B + 1; Log? box
// and Log Filename field at B + 2.
uint16_t CsoRowBase(int n);

// Items of the parameter view.
enum CsoParameterField : uint16_t {
    fieldReadRatio = 2000,
    fieldMinimumTransfer = 2001,
    fieldMaximumTransfer = 2002,
    fieldMiscomparePeriod = 2003,
    fieldSwitchPeriod = 2004,
    fieldRestartTimeout = 2005,
};
enum CsoParameterBox : uint16_t {
    boxLbaPattern = 2000,
    boxLengthMode = 2001,
    boxMiscomparePerform = 2002,
    boxMiscomparePattern = 2003,
    boxMiscompareUnit = 2004,
    boxSwitchPattern = 2005,
    boxSwitchUnit = 2006,
    boxStopOnError = 2007,
    boxRestartDrives = 2008,
    boxExtended = 2009,
    boxOverlap = 2010,
};

// rcOk after a run to its end, rcLeft after F3, rcFailed when the form
// cannot be built or the run cannot start; another answer of Read Cap. also leaves.
uint16_t CsoParameterScreen(AdapterHandle* adapter, OptionStore& store);

// The form built and filled from the store (defaults where nothing is kept); nullptr when an item cannot be made.
std::unique_ptr<Screen> CsoParameterScreenBuild(OptionStore& store);
// Shows the parameter view (true) or the target view.
void CsoViewShow(Screen& screen, bool parameters);

// After an event of the target view: Tab and Enter pass over the fields of
// a row whose Test? is NO; Shift+Tab from a Test? box passes over the fields
// of a previous such row.
struct EventRecord;
void CsoFocusSkip(Screen& screen, const EventRecord& event, bool parameters);

// rcOk and the settings, or rcFailed after a message (the focus is on the offending row).
uint16_t CsoValidateForm(Screen& screen, CsoSettings& settings);
void CsoSaveOptions(OptionStore& store, Screen& screen);
// rcOk, rcCommandError after its own report, rcFailed when the Max LBA field is missing.
uint16_t CsoReadCapacity(AdapterHandle* adapter, Screen& screen, uint8_t id);
