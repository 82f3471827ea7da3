#pragma once

// The version line the program and its tools show.

#include <string_view>

constexpr std::string_view kProgramVersion = "ZEPHALIN Version 11.0F Beta";
