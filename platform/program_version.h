#pragma once

// The version line the program and its tools show.

#include <string_view>

constexpr std::string_view kProgramVersion = "ZEPHALIN Version 11.0F Beta";
// The notice line under the version in the heads of the files the program writes.
constexpr std::string_view kProgramNotice = "  (c) Orvane Storage Systems Division";
