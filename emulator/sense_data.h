#pragma once

// Sense data of the emulated drives: fixed format, 32 bytes, with the
// drive's 16-bit unit error code in bytes 20 and 21 (most significant first).

#include <array>
#include <cstdint>

using DiskSense = std::array<uint8_t, 32>;

enum SenseKey : uint8_t {
    keyNoSense = 0x00,
    keyRecoveredError = 0x01,
    keyNotReady = 0x02,
    keyMediumError = 0x03,
    keyHardwareError = 0x04,
    keyIllegalRequest = 0x05,
    keyUnitAttention = 0x06,
    keyDataProtect = 0x07,
    keyAbortedCommand = 0x0B,
    keyMiscompare = 0x0E,
};

// One condition a drive reports: key, additional sense code and qualifier,
// and the unit error code the drive puts beside them.
struct SenseCondition {
    uint8_t key = keyNoSense;
    uint8_t asc = 0;
    uint8_t ascq = 0;
    uint16_t unitError = 0;
};

namespace sense {
constexpr SenseCondition kNoSense{};
constexpr SenseCondition kDefectListNotFound{keyRecoveredError, 0x1C, 0x00, 0x0106};
constexpr SenseCondition kNotReadyStartNeeded{keyNotReady, 0x04, 0x02, 0x0101};
constexpr SenseCondition kNotReadyBecomingReady{keyNotReady, 0x04, 0x01, 0x0102};
constexpr SenseCondition kNotReadyFormatting{keyNotReady, 0x04, 0x04, 0x0103};
constexpr SenseCondition kFormatInProgress{keyNoSense, 0x04, 0x04, 0};   // Request Sense during a format
constexpr SenseCondition kMediumFormatCorrupted{keyMediumError, 0x31, 0x00, 0x0112};
constexpr SenseCondition kUnrecoveredRead{keyMediumError, 0x11, 0x00, 0x0113};
constexpr SenseCondition kWriteFault{keyMediumError, 0x0C, 0x00, 0x0114};
constexpr SenseCondition kNoSpareLeft{keyMediumError, 0x32, 0x00, 0x0115};
constexpr SenseCondition kDiagnosticFailure{keyHardwareError, 0x40, 0x80, 0x0118};
constexpr SenseCondition kInvalidFieldInParameters{keyIllegalRequest, 0x26, 0x00, 0x0122};
constexpr SenseCondition kParameterListLength{keyIllegalRequest, 0x1A, 0x00, 0x0123};
constexpr SenseCondition kInvalidOpcode{keyIllegalRequest, 0x20, 0x00, 0x0130};
constexpr SenseCondition kLbaOutOfRange{keyIllegalRequest, 0x21, 0x00, 0x0131};
constexpr SenseCondition kInvalidFieldInCdb{keyIllegalRequest, 0x24, 0x00, 0x0134};
constexpr SenseCondition kCommandSequence{keyIllegalRequest, 0x2C, 0x00, 0x0136};
constexpr SenseCondition kSavingNotSupported{keyIllegalRequest, 0x39, 0x00, 0x0138};
constexpr SenseCondition kPowerOnReset{keyUnitAttention, 0x29, 0x00, 0x0141};
constexpr SenseCondition kModeParametersChanged{keyUnitAttention, 0x2A, 0x01, 0x0142};
constexpr SenseCondition kMicrocodeChanged{keyUnitAttention, 0x3F, 0x01, 0x0143};
constexpr SenseCondition kMiscompare{keyMiscompare, 0x1D, 0x00, 0x0150};

constexpr uint8_t kAdditionalLength = 0x18;   // byte 7: 32 bytes in all
constexpr uint8_t kValid = 0x80;              // byte 0: information field valid
constexpr uint8_t kCurrentError = 0x70;
constexpr uint8_t kKeySpecificValid = 0x80;   // byte 15
constexpr uint8_t kFieldInCdb = 0x40;         // byte 15: the field pointer points into the CDB
constexpr uint8_t kBitPointerValid = 0x08;    // byte 15
constexpr uint8_t kIncorrectLength = 0x20;    // byte 2: ILI
} // namespace sense

// The 32 sense bytes of a condition.
DiskSense SenseOf(const SenseCondition& condition);
// The same with the information field (bytes 3 to 6) set and marked valid.
DiskSense SenseWithInformation(const SenseCondition& condition, uint32_t information);
// Marks the byte (and, from 0 to 7, the bit) in error: in the CDB or in
// the parameter list. A bit of -1 leaves the bit pointer unset.
void SenseSetFieldPointer(DiskSense& sense, bool inCdb, uint16_t byte, int bit = -1);
// Progress of a format or self-test in 1/65536 parts (bytes 16 and 17).
void SenseSetProgress(DiskSense& sense, uint16_t progress);

// Reads back what the program looks at.
inline uint8_t SenseKeyOf(const DiskSense& sense) { return sense[2] & 0x0F; }
inline uint16_t SenseUnitError(const DiskSense& sense) { return static_cast<uint16_t>(sense[20] << 8 | sense[21]); }
