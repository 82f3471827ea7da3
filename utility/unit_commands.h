#pragma once

// The simple unit command forms of the main menu, each sending one command
// to one target. Each answers rcOk when its command succeeded, rcFailed
// when the form cannot be built or the transport failed, rcCommandError
// when the command ended with an error, and kFormLeft (kTestUnitReadyLeft
// for Test Unit Ready) when the operator left with F3.

#include <cstdint>

#include "forms/option_store.h"
#include "scsi/adapter.h"

constexpr uint16_t kFormLeft = 9;
constexpr uint16_t kTestUnitReadyLeft = 100;

uint16_t StartStopUnitRun(AdapterHandle* adapter, OptionStore& store);
uint16_t InquiryRun(AdapterHandle* adapter, OptionStore& store);
uint16_t TestUnitReadyRun(AdapterHandle* adapter, OptionStore& store);
uint16_t ReadCapacityRun(AdapterHandle* adapter, OptionStore& store);
uint16_t RequestSenseRun(AdapterHandle* adapter, OptionStore& store);
