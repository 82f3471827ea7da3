#include "emulator/family_drive.h"

#include <algorithm>

#include "emulator/family_mode_pages.h"
#include "platform/byte_order.h"
#include "platform/scsi_opcodes.h"

namespace {

constexpr uint8_t kVendorPage = 0x00;
constexpr uint8_t kSpecialBits = 0x1F;          // page 0 byte 2, low five bits
constexpr uint8_t kModeMask = 0x0F;
constexpr uint8_t kVendorMode = 0x01;
constexpr uint8_t kSpecialCodeMode = 0x04;
constexpr uint8_t kMicrocodeMode = 0x05;
constexpr uint8_t kMemoryBuffer = 0xF2;
constexpr uint8_t kMarkerBuffer = 0xF6;
constexpr uint8_t kMarkerLength = 16;
constexpr uint8_t kDriveLogFunction = 0x02;
constexpr uint32_t kReservedAddressBit = 0x80000000;
constexpr size_t kDriveLogMaximum = 1 << 20;
constexpr uint8_t kDefinitionNormal = 0x01;
constexpr uint8_t kDefinitionSpecial = 0x03;
constexpr uint8_t kStatisticsPage = 0x3F;
constexpr uint8_t kInternalLogPage = 0x3A;
constexpr uint8_t kSupportedLogPages = 0x00;
constexpr size_t kModeHeader = 4;

// Vendor page 0: the special mode bits sit beside three bits of the drive's own.
constexpr uint8_t kVendorPageParameters[] = {0xA0, 0x00, 0x10, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00};
constexpr uint8_t kVendorPageChangeable[] = {kSpecialBits, 0, 0, 0, 0, 0, 0, 0, 0, 0};

constexpr uint8_t kBlockCountCdb = 7;

// Generation 9 takes microcode only with its download key as the buffer offset.
constexpr uint8_t kKeyedGeneration = 9;
constexpr uint32_t kMicrocodeDownloadKey = 0x9C0DE5;

} // namespace

// The download a Write Buffer of this mode byte continues, if any.
FamilyDrive::DownloadKind FamilyDrive::DownloadOf(uint8_t modeByte)
{
    switch (modeByte & kModeMask) {
    case kMicrocodeMode:
        return downloadMicrocode;
    case kSpecialCodeMode:
        return downloadSpecialCode;
    default:
        return downloadNone;
    }
}

DiskConfig FamilyDiskConfig(FamilyModel family)
{
    const FamilyProfile& profile = FamilyProfileOf(family);
    DiskConfig config;
    config.vendor = "ORVANE";
    config.product = profile.product;
    config.revision = profile.revision;
    config.serial = profile.serial;
    config.heads = profile.heads;
    config.inquiryExtra = FamilyInquiryExtra(profile);
    return config;
}

FamilyDrive::FamilyDrive(FamilyModel family) : FamilyDrive(family, FamilyDiskConfig(family)) {}

FamilyDrive::FamilyDrive(FamilyModel family, DiskConfig config)
    : DiskModel(std::move(config)), profile_(FamilyProfileOf(family)),
      reservedArea_(profile_.logBlockSize == 0 ? 1 : profile_.logBlockSize), memory_(FamilyMemory(profile_)),
      loadId_(profile_.loadId)
{
    modePages().put(MakeModePage(kVendorPage, kVendorPageParameters, kVendorPageChangeable));
    FamilyModePagesAdd(modePages(), family);
    setInquiryData();
    if (hasReservedArea()) {
        setReservedArea(FamilyReservedArea(profile_));
    }
}

void FamilyDrive::setInquiryData()
{
    setInquiryPage(0x03, FamilyPage03(profile_, loadId_));
    setInquiryPage(0x80, FamilyPage80(profile_));
    setInquiryPage(0x82, FamilyPage82(profile_));
    setInquiryPage(0x83, FamilyPage83(profile_));
    if (profile_.generation >= 11 && profile_.generation <= 13) {
        setInquiryPage(0xD1, FamilyPageD1(profile_));
        setInquiryPage(0xD2, FamilyPageD2(profile_));
    }
}

void FamilyDrive::setReservedArea(ReservedAreaFixture fixture)
{
    fixture_ = std::move(fixture);
    LayOutReservedArea(reservedArea_, fixture_);
}

bool FamilyDrive::specialModeAllowed() const
{
    switch (profile_.special) {
    case specialModeDirect:
        return true;
    case specialModeAfterDefinition:
        return definitionSpecial_;
    default:
        return false;
    }
}

void FamilyDrive::familyModeSelected(uint8_t pageCode)
{
    if (pageCode == kVendorPage) {
        const ModePage* page = modePages().find(kVendorPage);
        specialMode_ = page != nullptr && (page->current[2] & kSpecialBits) != 0;
    }
}

void FamilyDrive::familyReset()
{
    const ModePage* page = modePages().find(kVendorPage);
    specialMode_ = page != nullptr && (page->current[2] & kSpecialBits) != 0;
    specialCode_ = false;
    downloading_ = downloadNone;
    nextChunk_ = 0;
}

void FamilyDrive::setSpecialBits(bool on)
{
    ModePage* page = modePages().find(kVendorPage);
    for (std::vector<uint8_t>* values : {&page->current, &page->saved}) {
        (*values)[2] = static_cast<uint8_t>(((*values)[2] & ~kSpecialBits) | (on ? kSpecialBits : 0));
    }
    specialMode_ = on;
}

bool FamilyDrive::familyCommand(DiskExchange& exchange)
{
    const uint8_t opcode = exchange.cdb[0];
    if (downloading_ != downloadNone && opcode != opWriteBuffer) {
        finishDownload();
    }
    switch (opcode) {
    case opModeSelect6:
        return refusedModeSelect(exchange);
    case opWriteBuffer:
        if (!ExchangeCdbFits(exchange, 10)) {
            return true;
        }
        if (downloading_ != DownloadOf(exchange.cdb[1])) {
            finishDownload();
        }
        switch (exchange.cdb[1] & kModeMask) {
        case kMicrocodeMode:
            download(exchange, downloadMicrocode);
            return true;
        case kSpecialCodeMode:
            download(exchange, downloadSpecialCode);
            return true;
        case kVendorMode:
            appendMarker(exchange);
            return true;
        default:
            return false;
        }
    case opReadBuffer:
        if (!ExchangeCdbFits(exchange, 10) || (exchange.cdb[1] & kModeMask) != kVendorMode) {
            return exchange.answer.host != hostOk;
        }
        readBuffer(exchange);
        return true;
    case opReadRamWord:
        if (!hasReservedArea()) {
            return false;
        }
        readRamWord(exchange);
        return true;
    case opReadDriveLog:
        if (!hasReservedArea()) {
            return false;
        }
        readDriveLog(exchange);
        return true;
    case opChangeDefinition:
        changeDefinition(exchange);
        return true;
    case opLogSense:
        if (hasReservedArea()) {
            return false;
        }
        logSense(exchange);
        return true;
    default:
        return false;
    }
}

// Special mode asked for where it is not allowed; other Mode Selects go on.
bool FamilyDrive::refusedModeSelect(DiskExchange& exchange)
{
    auto list = ExchangeReceiveOut(exchange, exchange.cdb.size() > 4 ? exchange.cdb[4] : 0);
    exchange.answer = {};
    if (!list || list->size() <= kModeHeader) {
        return false;
    }
    const size_t page = kModeHeader + (*list)[3];
    const bool asksSpecial = page + 2 < list->size() && ((*list)[page] & 0x3F) == kVendorPage &&
                             ((*list)[page + 2] & kSpecialBits) != 0;
    if (!asksSpecial || specialModeAllowed()) {
        return false;
    }
    ExchangeFail(exchange, kSpecialModeRefused);
    return true;
}

void FamilyDrive::download(DiskExchange& exchange, DownloadKind kind)
{
    const auto& cdb = exchange.cdb;
    const uint32_t length = ReadBe24(&cdb[6]);
    const uint16_t expected = downloading_ == kind ? nextChunk_ : 0;
    const bool keyed = kind == downloadMicrocode && profile_.generation == kKeyedGeneration;
    const uint32_t offset = keyed ? kMicrocodeDownloadKey : 0;
    downloading_ = kind;
    if (cdb[2] != expected) {
        downloading_ = downloadNone;
        ExchangeFailCdbField(exchange, 2);
        return;
    }
    if (length == 0 || length > kMicrocodeChunk || ReadBe24(&cdb[3]) != offset) {
        downloading_ = downloadNone;
        ExchangeFailCdbField(exchange, length == 0 || length > kMicrocodeChunk ? 6 : 3);
        return;
    }
    if (!ExchangeReceiveOut(exchange, length)) {
        downloading_ = downloadNone;
        return;
    }
    if (expected == 0) {
        microcodeBytes_ = 0;
    }
    nextChunk_ = static_cast<uint16_t>(expected + 1);
    microcodeBytes_ += length;
    if (length < kMicrocodeChunk) {
        finishDownload();
    }
}

void FamilyDrive::finishDownload()
{
    if (downloading_ == downloadSpecialCode) {
        specialCode_ = true;
        codeStart();
    } else if (downloading_ == downloadMicrocode) {
        if (!hasReservedArea())
            internalLogAdded_.push_back(FamilyCodeChangeEntry(config().revision.c_str(), profile_.loadedRevision));
        config().revision = profile_.loadedRevision;
        loadId_ = profile_.loadedLoadId;
        setInquiryData();
        specialCode_ = false;
        setUnitAttention(sense::kPowerOnReset);
    }
    downloading_ = downloadNone;
    nextChunk_ = 0;
}

void FamilyDrive::appendMarker(DiskExchange& exchange)
{
    const auto& cdb = exchange.cdb;
    if (cdb[2] != kMarkerBuffer) {
        ExchangeFailCdbField(exchange, 2);
        return;
    }
    if (ReadBe24(&cdb[6]) != kMarkerLength) {
        ExchangeFailCdbField(exchange, 6);
        return;
    }
    auto data = ExchangeReceiveOut(exchange, kMarkerLength);
    if (!data) {
        return;
    }
    ErrorLogMarker marker{};
    std::copy(data->begin(), data->end(), marker.begin());
    markers_.push_back(marker);
    if (!hasReservedArea())
        internalLogAdded_.push_back(FamilyMarkerLogEntry(marker));
    if (hasReservedArea() && fixture_.markerLog >= 0) {
        LogFixture& log = fixture_.logs[static_cast<size_t>(fixture_.markerLog)];
        log.entries.push_back(FamilyMarkerEntry(marker, log.entryLength));
        LayOutReservedArea(reservedArea_, fixture_);
    }
}

void FamilyDrive::readMemory(DiskExchange& exchange, uint32_t address, uint32_t length)
{
    if (address < kFamilyMemoryFirst || address > kFamilyMemoryLastWord || length > kFamilyMemoryEnd - address) {
        ExchangeFail(exchange, sense::kLbaOutOfRange);
        return;
    }
    ExchangeSendIn(exchange, std::span(memory_).subspan(address - kFamilyMemoryFirst, length));
}

void FamilyDrive::readBuffer(DiskExchange& exchange)
{
    const auto& cdb = exchange.cdb;
    if (cdb[2] != kMemoryBuffer || !profile_.memoryByReadBuffer) {
        ExchangeFailCdbField(exchange, 2);
        return;
    }
    readMemory(exchange, ReadBe24(&cdb[3]), ReadBe24(&cdb[6]));
}

void FamilyDrive::readRamWord(DiskExchange& exchange)
{
    if (ExchangeCdbFits(exchange, 6)) {
        readMemory(exchange, ReadBe16(&exchange.cdb[2]), 2);
    }
}

void FamilyDrive::readDriveLog(DiskExchange& exchange)
{
    if (!ExchangeCdbFits(exchange, 10)) {
        return;
    }
    const auto& cdb = exchange.cdb;
    if (!specialMode_ && !specialCode_) {
        ExchangeFail(exchange, sense::kInvalidOpcode);
        return;
    }
    if (cdb[1] != kDriveLogFunction) {
        ExchangeFailCdbField(exchange, 1);
        return;
    }
    const uint32_t first = ReadBe32(&cdb[2]);
    const size_t length = size_t{ReadBe16(&cdb[7])} * profile_.logBlockSize;
    if ((first & kReservedAddressBit) == 0) {
        ExchangeFail(exchange, sense::kLbaOutOfRange);
        return;
    }
    if (length > kDriveLogMaximum) {
        ExchangeFailCdbField(exchange, kBlockCountCdb);
        return;
    }
    std::vector<uint8_t> blocks(length);
    reservedArea_.read(first, blocks);
    ExchangeSendIn(exchange, blocks);
}

void FamilyDrive::changeDefinition(DiskExchange& exchange)
{
    if (!ExchangeCdbFits(exchange, 10)) {
        return;
    }
    const uint8_t parameter = exchange.cdb[3];
    const bool takesSpecial = profile_.special == specialModeAfterDefinition || profile_.special == specialModeDirect;
    if (parameter == kDefinitionSpecial && takesSpecial) {
        definitionSpecial_ = true;
    } else if (parameter == kDefinitionNormal) {
        if (definitionSpecial_) {
            setSpecialBits(false);
        }
        definitionSpecial_ = false;
    } else {
        ExchangeFailCdbField(exchange, 3);
    }
}

void FamilyDrive::logSense(DiskExchange& exchange)
{
    if (!ExchangeCdbFits(exchange, 10)) {
        return;
    }
    const auto& cdb = exchange.cdb;
    const uint8_t page = cdb[2] & 0x3F;
    const size_t allocation = ReadBe16(&cdb[7]);
    const bool vendorPage = page == kStatisticsPage || page == kInternalLogPage;
    const uint16_t qualifier = ReadBe16(&cdb[3]);
    const bool qualifierRefused = profile_.logQualifierRequired ? vendorPage && qualifier != kDriveLogQualifier
                                                                : qualifier != 0;
    if (qualifierRefused) {
        ExchangeFailCdbField(exchange, 3);
        return;
    }
    std::vector<uint8_t> data;
    if (auto replaced = vendorLogPages_.find(page); vendorPage && replaced != vendorLogPages_.end()) {
        data = replaced->second;
    } else if (page == kStatisticsPage) {
        data = FamilyStatisticsPage(profile_);
    } else if (page == kInternalLogPage) {
        data = FamilyInternalLogPage(profile_, internalLogAdded_);
    } else if (page == kSupportedLogPages) {
        data = {kSupportedLogPages, 0, 0, 3, kSupportedLogPages, kInternalLogPage, kStatisticsPage};
    } else {
        ExchangeFailCdbField(exchange, 2);
        return;
    }
    ExchangeSendIn(exchange, std::span(data).first(std::min(allocation, data.size())));
}
