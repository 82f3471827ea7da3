#pragma once

// The Quillet controller transport (adapter type 3): a two-channel SCSI
// controller found through the option-select registers of the slot bus and
// driven through mailbox registers in a shared memory window and a port
// handshake, over the port seam of platform/port_io.h.

#include <array>
#include <cstdint>
#include <memory>

#include "platform/aspi/srb.h"
#include "platform/port_io.h"
#include "platform/quillet_layout.h"
#include "scsi/scsi_status.h"

constexpr size_t kQuilletControllerLimit = 2;

// A controller found: its memory window (the physical address of the
// window's far address, segment x 16) and its I/O base port.
struct QuilletControllerEntry {
    uint32_t window = 0;
    uint16_t port = 0;
};

using QuilletRequestBlock = std::array<uint8_t, quillet::kRequestBlockSize>;

// The transport's state for the run; the adapter handle points at it. The
// request block lives for the run, reachable by its physical address.
struct QuilletRecord {
    std::array<QuilletControllerEntry, kQuilletControllerLimit> controllers{};
    uint16_t controllerCount = 0;
    uint32_t registerWindow = 0;   // the selected window + 1890h: mailbox register r at + r
    uint16_t portBase = 0;
    uint16_t firstWriteFlag = 1;   // cleared by the first write of mailbox register 0
    QuilletRequestBlock requestBlock{};
    PhysicalBuffer requestAddress{requestBlock};
};

enum QuilletOpenResult : uint8_t {
    quilletOpened,
    quilletNotOpened,   // the controller named is not there or not ready
    quilletFatal,       // none found, or more than two: printed, the program ends with exit status 1
};

// Searches the eight slots and selects controller hostAdapterNumber.
QuilletOpenResult QuilletOpen(uint16_t hostAdapterNumber, std::unique_ptr<QuilletRecord>& record);

// Carries one request. Answers rcOk; rcCommandError for a check condition,
// busy, a request given up on (completion 02h), or a request refused
// unsent (a transfer above FBFFh bytes, or of data without a buffer);
// rcBadCdbLength; or the controller's own result code for anything else
// (14 for targets 14 and 15, which have no place on its channels).
uint16_t QuilletExecute(ScsiStatus& status, QuilletRecord& record, uint8_t target, uint8_t cdbLength,
                        const uint8_t* cdb, DirectionCode direction, uint32_t transferLength, uint8_t* data);
