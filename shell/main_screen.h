#pragma once

// The main screen: header, the sixteen SCSI IDs with what answers at each,
// the numbered menu, the option field and the key legend.

#include <cstdint>
#include <memory>

#include "forms/screen.h"
#include "scsi/target_table.h"

constexpr uint16_t kMainOptionFieldId = 0;
constexpr uint16_t kMainMenuBoxId = 1;
// Target field of SCSI ID n: text item kTargetFieldFirstId + n.
constexpr uint16_t kTargetFieldFirstId = 2000;
constexpr uint16_t kTargetFieldLastId = kTargetFieldFirstId + kTargetCount - 1;
constexpr int kMainMenuEntries = 17;

// Adds the sixteen target fields with the entries' family names.
ResultCode TargetFieldsAdd(Screen& screen, const TargetTable& table);

// The main screen for the table, not yet drawn; nullptr when an item
// cannot be added (nothing is left of it).
std::unique_ptr<Screen> MainScreenBuild(const TargetTable& table);

