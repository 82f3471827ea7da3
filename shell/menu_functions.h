#pragma once

// What each entry of the main menu runs: one row of kMenuFunctions
// (shell/menu_functions.cpp) per entry, in the menu's order:
//
//   {menuLogDump, [](const MenuArguments& a) { return LogDumpRun(a.table, a.adapter, a.store); },
//    "Log Dump Successful", false},

#include <cstdint>
#include <span>

#include "forms/option_store.h"
#include "scsi/adapter.h"
#include "scsi/target_table.h"

// The menu entries' values: the menu number less one.
enum MenuValue : int16_t {
    menuCodeUpdate = 0,
    menuStartStopUnit = 1,
    menuInquiry = 2,
    menuTestUnitReady = 3,
    menuReadCapacity = 4,
    menuModeSenseSelect = 5,
    menuLogDump = 6,
    menuCopyFile = 7,
    menuFormatUnit = 8,
    menuDriveExerciser = 9,
    menuDiagnostic = 10,
    menuReassignBlocks = 11,
    menuReadDefectData = 12,
    menuReadBuffer = 13,
    menuRead10 = 14,
    menuSingleScsiCommand = 15,
    menuMarkErrorLog = 16,
};

// What the shell lends a function for one run.
struct MenuArguments {
    AdapterHandle* adapter;
    OptionStore& store;
    TargetTable& table;
};

// Answers the function's result: rcOk brings up the success message.
using MenuFunction = uint16_t (*)(const MenuArguments& arguments);

struct MenuDispatch {
    int16_t value;                 // MenuValue
    MenuFunction run;
    const char* successMessage;    // nullptr: none
    bool targetsChanged;           // the target fields are rebuilt from the table afterwards
};

std::span<const MenuDispatch> MenuFunctions();
const MenuDispatch& MenuFunctionOf(MenuValue value);
