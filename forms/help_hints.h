#pragma once

// The field hints of the help file on the screens: the help image the form
// library loads at start-up, topics attached to screens, and the hint of the
// focused item on row 25 while its editor runs.

#include <optional>
#include <string>

#include "forms/help_file.h"
#include "forms/screen.h"

// Installs the help hooks of the form library; call before screenstartup.
void helphintsinstall();

// rcOk attached; rcFailed without a screen, topic or help image, or when the
// topic is not in the help file. Hints of the items the topic names are
// replaced; records for items the screen does not have are skipped.
ResultCode helptopicattach(Screen* screen, const char* topic);

// The hint the topic gives the item of that kind and id; nullopt without
// one. For a screen whose items take the hint of another id (the same byte
// of another page).
std::optional<std::string> helptopichint(const char* topic, ItemKind kind, uint16_t id);

// The loaded image, for tests; empty when there is none.
const HelpImage& helpimage();
