#pragma once

// The option file: a 39-byte signature with its NUL, a 16-bit entry count,
// then per entry a 32-byte key field, a 16-bit value size and the value
// bytes, all little-endian, in the store's list order.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "forms/option_store.h"
#include "platform/result_code.h"

constexpr char kOptionFileSignature[] = "..OptionFile..V1..Tarvoklimsen..1993..";
constexpr size_t kOptionFileSignatureSize = sizeof kOptionFileSignature;   // with its NUL
constexpr size_t kOptionFileHeaderSize = kOptionFileSignatureSize + 2;

// Puts the file's entries into the store: rcOk; rcFailed for a foreign
// signature or a cut file (the entries before the cut stay); rcNoMemory.
ResultCode optionfileparse(OptionStore& store, std::span<const uint8_t> bytes);

// The whole file for a store.
std::vector<uint8_t> optionfilebytes(const OptionStore& store);

// rcOk loaded; rcFailed missing, foreign or damaged; rcNoMemory. A file
// that is there but cannot be used is first copied to the first free name
// of path + ".bad", ".bad.1", ".bad.2", ..., so that the save at exit loses
// nothing, and problem receives a message for the operator that names the
// file and the copy on lines of their own (it stays empty for a missing
// file).
ResultCode optionfileload(OptionStore& store, const std::string& path, std::string* problem = nullptr);

// Replaces the file atomically: rcOk written; rcFailed with the old file intact.
ResultCode optionfilesave(const OptionStore& store, const std::string& path);
