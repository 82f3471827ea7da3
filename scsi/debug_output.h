#pragma once

// Debug mode output on the console: bytes as "%02X " and a wait for a key.

#include <cstddef>
#include <cstdint>
#include <span>

// Prints each byte as two upper-case hexadecimal digits and a blank; with
// bytesPerLine non-zero, a line end follows every bytesPerLine-th byte.
void DebugPrintBytes(std::span<const uint8_t> bytes, size_t bytesPerLine = 0);
// Waits for one key (both bytes of an extended key).
void DebugWaitKey();
