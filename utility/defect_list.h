#pragma once

// Defect lists as Read Defect Data answers them, and the table they are
// written as: the list head, then the descriptors three to a line. The Read
// Defect Data form and the log dump's grown defect list share it.

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "platform/result_code.h"

constexpr uint32_t kDefectDescriptorBytes = 8;
constexpr uint32_t kDefectHeader12Bytes = 8;   // Read Defect Data (12): 32-bit list length at bytes 4-7
constexpr uint32_t kDefectHeader10Bytes = 4;   // Read Defect Data (10): 16-bit list length at bytes 2-3

// Header byte 1.
constexpr uint8_t kDefectPrimaryReturned = 0x10;
constexpr uint8_t kDefectGrownReturned = 0x08;
constexpr uint8_t kDefectFormatMask = 0x07;
constexpr uint8_t kDefectBytesFromIndex = 4;   // otherwise physical sector

struct DefectList {
    uint8_t flags = 0;                          // header byte 1
    uint32_t total = 0;                         // defects the list length counts
    std::span<const uint8_t> descriptors;       // the whole descriptors received, at most total
    uint32_t returned() const { return static_cast<uint32_t>(descriptors.size() / kDefectDescriptorBytes); }
};

// The list in the bytes an answer brought; header bytes not received count as 0.
DefectList DefectListOf12(std::span<const uint8_t> received);
DefectList DefectListOf10(std::span<const uint8_t> received);

// Takes text with '\n' line ends; false when it could not be written.
using DefectTextSink = std::function<bool(std::string_view text)>;
// Told the number of the descriptor about to be written, before every tenth (the first included).
using DefectProgress = std::function<void(uint32_t entry)>;

// Writes the list head (the lists returned, the format, the column head) and
// every descriptor: number from 0, the whole cylinder, head and sector or
// byte offset, three to a line, no line end after a last incomplete line.
// rcOk, or rcFailed when the sink refused the text.
ResultCode DefectListWrite(const DefectList& list, const DefectTextSink& sink, const DefectProgress& progress = {});
