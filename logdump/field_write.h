#pragma once

// Text fields of the drive (serial numbers, part numbers) as the dump files
// write them: exactly the field's length, no terminator, and every byte the
// file cannot hold as text (below 20h; in the comma-separated file also the
// quote that ends a field) as a blank.

#include <cstdint>
#include <span>
#include <string>

#include "logdump/dump_writer.h"
#include "logdump/entry_format.h"

std::string FieldText(std::span<const uint8_t> bytes, TextUse use);
bool FieldWrite(DumpWriter& file, std::span<const uint8_t> bytes, TextUse use);
