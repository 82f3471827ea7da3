#pragma once

// Operation codes of the commands the builders send.

#include <cstdint>

enum OperationCode : uint8_t {
    opTestUnitReady = 0x00,
    opRezeroUnit = 0x01,
    opRequestSense = 0x03,
    opFormatUnit = 0x04,
    opReassignBlocks = 0x07,
    opInquiry = 0x12,
    opModeSelect6 = 0x15,
    opModeSense6 = 0x1A,
    opStartStopUnit = 0x1B,
    opReceiveDiagnostic = 0x1C,
    opSendDiagnostic = 0x1D,
    opReadCapacity = 0x25,
    opRead10 = 0x28,
    opWrite10 = 0x2A,
    opSeek10 = 0x2B,
    opWriteAndVerify = 0x2E,
    opVerify10 = 0x2F,
    opPreFetch = 0x34,
    opSynchronizeCache = 0x35,
    opReadDefectData10 = 0x37,
    opWriteBuffer = 0x3B,
    opReadBuffer = 0x3C,
    opReadLong = 0x3E,
    opWriteLong = 0x3F,
    opChangeDefinition = 0x40,
    opWriteSame = 0x41,
    opLogSelect = 0x4C,
    opLogSense = 0x4D,
    opReserve10 = 0x56,
    opRelease10 = 0x57,
    opReadDefectData12 = 0xB7,
    opReadRamWord = 0xC4,
    opReadDriveLog = 0xE0,
};
