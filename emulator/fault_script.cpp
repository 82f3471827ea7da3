#include "emulator/fault_script.h"

#include "platform/byte_order.h"
#include "platform/scsi_opcodes.h"

namespace {

bool Matches(const FaultRule& rule, std::span<const uint8_t> cdb, uint32_t commandNumber, int64_t now)
{
    if (rule.opcode && (cdb.empty() || cdb[0] != *rule.opcode))
        return false;
    if (rule.nth != 0 && rule.nth != commandNumber)
        return false;
    if (rule.fromMilliseconds >= 0 && now < rule.fromMilliseconds)
        return false;
    if (rule.untilMilliseconds >= 0 && now >= rule.untilMilliseconds)
        return false;
    if (rule.firstLba) {
        std::optional<CdbBlocks> blocks = BlocksOfCdb(cdb);
        if (!blocks)
            return false;
        uint64_t last = uint64_t{blocks->lba} + (blocks->count == 0 ? 0 : blocks->count - 1);
        if (last < *rule.firstLba || blocks->lba > rule.lastLba)
            return false;
    }
    return true;
}

} // namespace

std::optional<CdbBlocks> BlocksOfCdb(std::span<const uint8_t> cdb)
{
    if (cdb.size() < 10)
        return std::nullopt;
    switch (cdb[0]) {
    case opRead10:
    case opWrite10:
    case opWriteAndVerify:
    case opVerify10:
    case opPreFetch:
    case opSynchronizeCache:
    case opWriteSame:
        return CdbBlocks{ReadBe32(&cdb[2]), ReadBe16(&cdb[7])};
    case opSeek10:
    case opReadLong:
    case opWriteLong:
        return CdbBlocks{ReadBe32(&cdb[2]), 1};
    default:
        return std::nullopt;
    }
}

bool FaultScript::timed() const
{
    for (const Armed& armed : rules_)
        if (armed.rule.fromMilliseconds >= 0 || armed.rule.untilMilliseconds >= 0)
            return true;
    return false;
}

const FaultRule* FaultScript::fire(std::span<const uint8_t> cdb, uint32_t commandNumber, int64_t now)
{
    for (Armed& armed : rules_) {
        if (armed.rule.times != 0 && armed.fired >= armed.rule.times)
            continue;
        if (!Matches(armed.rule, cdb, commandNumber, now))
            continue;
        ++armed.fired;
        return &armed.rule;
    }
    return nullptr;
}
