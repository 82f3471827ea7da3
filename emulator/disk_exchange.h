#pragma once

// One command between the initiator and an emulated disk: the CDB, the
// direction and the caller's data buffer in; status, host adapter status,
// bytes moved and sense out. Handlers (the standard set and the families')
// answer through the helpers below, so every command moves its data and
// reports its errors the same way.

#include <cstdint>
#include <optional>
#include <span>

#include "emulator/sense_data.h"
#include "platform/aspi/srb.h"

struct DiskAnswer {
    TargetStatus status = targetGood;
    HostAdapterStatus host = hostOk;   // 12h when the data phase did not match the buffer
    uint32_t transferred = 0;          // data bytes moved
    DiskSense sense{};                 // valid with check condition
};

struct DiskExchange {
    std::span<const uint8_t> cdb;
    DirectionCode direction = directionNone;
    std::span<uint8_t> data;
    DiskAnswer answer;
};

// Ends the command with check condition and the condition's sense.
void ExchangeFail(DiskExchange& exchange, const SenseCondition& condition);
// Invalid field in the CDB (or in the parameter list), pointing at the byte and bit.
void ExchangeFailCdbField(DiskExchange& exchange, uint16_t byte, int bit = -1);
void ExchangeFailParameter(DiskExchange& exchange, uint16_t byte, int bit = -1);

// Data in: sends bytes (already cut to the allocation length); as much as
// the buffer holds arrives, and more than it holds is an overrun.
void ExchangeSendIn(DiskExchange& exchange, std::span<const uint8_t> bytes);
// Data out: the first length bytes of the buffer, or nothing (and an
// overrun) when the initiator offers fewer or sends no data out.
std::optional<std::span<const uint8_t>> ExchangeReceiveOut(DiskExchange& exchange, size_t length);

// Relative addressing needs linked commands, which the disks do not take:
// true (and the exchange failed) when CDB byte 1 asks for it.
bool ExchangeRefusesRelative(DiskExchange& exchange);

// The command's CDB when it is at least length bytes long; otherwise the
// exchange ends with a phase sequence failure and the answer is false.
bool ExchangeCdbFits(DiskExchange& exchange, size_t length);
