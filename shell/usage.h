#pragma once

#include <string>
#include <string_view>

// The usage text, naming the program as it was started.
std::string UsageText(std::string_view programPath);
