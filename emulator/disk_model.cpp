#include "emulator/disk_model.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/scsi_opcodes.h"

const DiskModel::StandardCommand DiskModel::kStandardCommands[] = {
    {opTestUnitReady, 6, true, &DiskModel::answerGood},
    {opRezeroUnit, 6, true, &DiskModel::answerGood},
    {opRequestSense, 6, false, &DiskModel::requestSense},
    {opFormatUnit, 6, true, &DiskModel::formatUnit},
    {opReassignBlocks, 6, true, &DiskModel::reassignBlocks},
    {opInquiry, 6, false, &DiskModel::inquiry},
    {opModeSelect6, 6, false, &DiskModel::modeSelect},
    {opModeSense6, 6, false, &DiskModel::modeSense},
    {opStartStopUnit, 6, false, &DiskModel::startStopUnit},
    {opReceiveDiagnostic, 6, false, &DiskModel::receiveDiagnostic},
    {opSendDiagnostic, 6, false, &DiskModel::sendDiagnostic},
    {opReadCapacity, 10, true, &DiskModel::readCapacity},
    {opRead10, 10, true, &DiskModel::read10},
    {opWrite10, 10, true, &DiskModel::write10},
    {opSeek10, 10, true, &DiskModel::seek10},
    {opWriteAndVerify, 10, true, &DiskModel::writeAndVerify},
    {opVerify10, 10, true, &DiskModel::verify10},
    {opPreFetch, 10, true, &DiskModel::preFetch},
    {opSynchronizeCache, 10, true, &DiskModel::synchronizeCache},
    {opWriteBuffer, 10, false, &DiskModel::writeBuffer},
    {opReadBuffer, 10, false, &DiskModel::readBuffer},
    {opWriteSame, 10, true, &DiskModel::writeSame},
    {opReadDefectData10, 10, true, &DiskModel::readDefectData10},
    {opReadLong, 10, true, &DiskModel::readLong},
    {opWriteLong, 10, true, &DiskModel::writeLong},
    {opLogSelect, 10, false, &DiskModel::logSelect},
    {opLogSense, 10, false, &DiskModel::logSense},
    {opReadDefectData12, 12, true, &DiskModel::readDefectData12},
    {opReserve10, 10, false, &DiskModel::reserve10},
    {opRelease10, 10, false, &DiskModel::release10},
};

DiskModel::DiskModel(DiskConfig config)
    : config_(std::move(config)), medium_(config_.blockLength), modePages_(StandardModePages(config_)),
      buffer_(config_.bufferCapacity, 0)
{
    std::vector<uint8_t> serialPage{0x00, 0x80, 0x00, static_cast<uint8_t>(config_.serial.size())};
    serialPage.insert(serialPage.end(), config_.serial.begin(), config_.serial.end());
    inquiryPages_[0x80] = std::move(serialPage);
    powerOn();
}

void DiskModel::powerOn()
{
    started_ = config_.startsReady;
    readyAt_ = 0;
    formatCorrupted_ = formatCorrupted_ || formatting();
    formatEnd_ = 0;
    reserved_ = false;
    modePages_.restoreSaved();
    attention_ = sense::kPowerOnReset;
    familyReset();
}

void DiskModel::reset()
{
    formatCorrupted_ = formatCorrupted_ || formatting();
    formatEnd_ = 0;
    reserved_ = false;
    modePages_.restoreSaved();
    attention_ = sense::kPowerOnReset;
    familyReset();
}

void DiskModel::setInquiryPage(uint8_t code, std::vector<uint8_t> page)
{
    inquiryPages_[code] = std::move(page);
}

void DiskModel::setLogPage(uint8_t code, std::vector<uint8_t> page)
{
    logPages_[code] = std::move(page);
}

bool DiskModel::familyCommand(DiskExchange&)
{
    return false;
}

void DiskModel::familyModeSelected(uint8_t) {}

void DiskModel::familyReset() {}

DiskAnswer DiskModel::execute(std::span<const uint8_t> cdb, DirectionCode direction, std::span<uint8_t> data)
{
    DiskExchange exchange{cdb, direction, data, {}};
    if (ExchangeCdbFits(exchange, 1))
        dispatch(exchange);
    DiskAnswer& answer = exchange.answer;
    bool dataPhase = direction == directionIn || direction == directionOut;
    if (answer.status == targetGood && answer.host == hostOk && dataPhase && answer.transferred != data.size())
        answer.host = hostDataOverUnderrun;
    return answer;
}

void DiskModel::dispatch(DiskExchange& exchange)
{
    uint8_t opcode = exchange.cdb[0];
    bool answersAlways = opcode == opInquiry || opcode == opRequestSense;
    if (!answersAlways && attention_) {
        ExchangeFail(exchange, *attention_);
        attention_.reset();
        return;
    }
    if (!answersAlways && formatting()) {
        failNotReady(exchange, sense::kNotReadyFormatting);
        return;
    }
    if (familyCommand(exchange))
        return;
    const auto* command = std::find_if(std::begin(kStandardCommands), std::end(kStandardCommands),
                                       [&](const StandardCommand& c) { return c.opcode == opcode; });
    if (command == std::end(kStandardCommands)) {
        ExchangeFail(exchange, sense::kInvalidOpcode);
        SenseSetFieldPointer(exchange.answer.sense, true, 0);
        return;
    }
    if (!ExchangeCdbFits(exchange, command->cdbLength))
        return;
    if (command->needsReady && !requireReady(exchange))
        return;
    (this->*command->handler)(exchange);
}

bool DiskModel::formatting()
{
    if (formatEnd_ != 0 && ClockMonotonicMilliseconds() >= formatEnd_)
        formatEnd_ = 0;
    return formatEnd_ != 0;
}

uint16_t DiskModel::formatProgress() const
{
    int64_t span = std::max<int64_t>(formatEnd_ - formatStart_, 1);
    int64_t done = std::clamp<int64_t>(ClockMonotonicMilliseconds() - formatStart_, 0, span);
    return static_cast<uint16_t>(std::min<int64_t>(done * 65536 / span, 65535));
}

std::optional<SenseCondition> DiskModel::notReadyCondition()
{
    if (formatting())
        return sense::kNotReadyFormatting;
    if (!started_)
        return sense::kNotReadyStartNeeded;
    if (readyAt_ != 0 && ClockMonotonicMilliseconds() >= readyAt_)
        readyAt_ = 0;
    if (readyAt_ != 0)
        return sense::kNotReadyBecomingReady;
    if (formatCorrupted_)
        return sense::kMediumFormatCorrupted;
    return std::nullopt;
}

void DiskModel::failNotReady(DiskExchange& exchange, const SenseCondition& condition)
{
    ExchangeFail(exchange, condition);
    if (condition.unitError == sense::kNotReadyFormatting.unitError)
        SenseSetProgress(exchange.answer.sense, formatProgress());
}

bool DiskModel::requireReady(DiskExchange& exchange)
{
    std::optional<SenseCondition> condition = notReadyCondition();
    bool formatMends = formatCorrupted_ && exchange.cdb[0] == opFormatUnit;
    if (!condition || (formatMends && condition->unitError == sense::kMediumFormatCorrupted.unitError))
        return true;
    failNotReady(exchange, *condition);
    return false;
}

bool DiskModel::requireRange(DiskExchange& exchange, uint32_t lba, uint32_t count)
{
    if (lba < config_.blockCount && count <= config_.blockCount - lba)
        return true;
    ExchangeFail(exchange, sense::kLbaOutOfRange);
    return false;
}
