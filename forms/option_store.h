#pragma once

// The option store: what the operator last entered on every form, kept by
// key as untyped bytes for the whole run and across runs (the option file).
// Numbers are stored as 2 or 4 little-endian bytes, texts with their NUL.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result_code.h"

// The key field of the option file: at most 31 characters and a NUL.
constexpr size_t kOptionKeyField = 32;
constexpr size_t kOptionKeyMaxLength = kOptionKeyField - 1;
constexpr uint16_t kOptionMaxEntries = 0xFFFF;

struct OptionEntry {
    std::string key;
    std::vector<uint8_t> value;
};

struct OptionStore {
    std::deque<OptionEntry> entries;   // list order: the most recently added first
};

uint16_t optioncount(const OptionStore& store);

ResultCode optionstoreinit(OptionStore& store);

// -1 when the key is not there; otherwise copies min(size, stored size) bytes
// and answers how many. Bytes of destination beyond them are left as they were.
int32_t optionget(const OptionStore& store, std::string_view key, uint16_t size, void* destination);

// Answers size, or -1 when memory runs out. A same-sized value is overwritten
// in place; otherwise the old entry goes and a new one is put at the front.
// Keys longer than 31 characters are cut to 31, as the file holds them.
int32_t optionput(OptionStore& store, std::string_view key, uint16_t size, const void* source);

// buffer holds the built-in default on entry. When the key is remembered,
// buffer receives it (getSize bytes at most); otherwise the default is
// stored with putSize bytes, so that it reaches the option file.
void optiongetdefault(OptionStore& store, std::string_view key, uint16_t getSize, uint16_t putSize,
                      void* buffer);

// The same for a text: buffer of capacity bytes holds the NUL-terminated
// default; the default is stored with its NUL, and whatever is read back is
// terminated within the buffer, however long the remembered value.
void optiongetdefaulttext(OptionStore& store, std::string_view key, char* buffer, uint16_t capacity);

// rcOk, or rcFailed when the key is not there.
ResultCode optiondelete(OptionStore& store, std::string_view key);
