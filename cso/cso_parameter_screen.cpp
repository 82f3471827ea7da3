#include <cstdio>
#include <string>

#include "cso/cso_parameter_form.h"
#include "cso/cso_run.h"
#include "cso/cso_texts.h"
#include "forms/event.h"
#include "forms/help_hints.h"
#include "forms/remembered_values.h"
#include "platform/dos_format.h"

namespace {

constexpr CsoText kFixedTexts[] = {
    {0, 26, 1, 0, 7, 1, "Orvane Storage Systems Division"},
    {1, 26, 2, 0, 7, 1, "Customer Simulated Operations"},
    {2, 1, 4, 0, 7, 1, "Target"},
    {3, 9, 4, 0, 7, 1, "Test?"},
    {4, 16, 4, 0, 7, 1, "Write Protect?"},
    {5, 32, 4, 0, 7, 1, "Min LBA"},
    {6, 43, 4, 0, 7, 1, "Max LBA"},
    {7, 54, 4, 0, 7, 1, "Log?"},
    {8, 64, 4, 0, 7, 1, "Log Filename"},
    {9, 12, 24, 0, 7, 1, "F2"},
    {10, 14, 24, 0, 7, 0, " Run CSO"},
    {11, 24, 24, 0, 7, 1, "F3"},
    {12, 26, 24, 0, 7, 0, " Exit"},
    {13, 35, 24, 0, 7, 1, "F4"},
    {14, 37, 24, 0, 7, 0, " Read Cap."},
    {15, 49, 24, 0, 7, 1, "F5"},
    {16, 51, 24, 0, 7, 0, " Toggle Parms/Targets"},
};
constexpr uint16_t kFirstHead = 2;
constexpr uint16_t kLastHead = 8;

constexpr CsoText kParameterTexts[] = {
    {2000, 1, 5, 0, 3, 0, "-----------------------------------Read/Write-----------------------------------"},
    {2001, 1, 6, 0, 7, 0, "Read vs. Write"},
    {2002, 21, 6, 0, 7, 0, "%"},
    {2003, 30, 6, 0, 7, 0, "Test Pattern"},
    {2004, 1, 7, 0, 3, 0, "---------------------------------Transfer Length--------------------------------"},
    {2005, 1, 8, 0, 7, 0, "Min LBA's"},
    {2006, 20, 8, 0, 7, 0, "Max LBA's"},
    {2007, 40, 8, 0, 7, 0, "Length is"},
    {2008, 1, 9, 0, 3, 0, "---------------------------------Miscompare Test--------------------------------"},
    {2009, 17, 10, 0, 7, 0, "(For Targets With NO Selected For Write Protect)"},
    {2010, 1, 11, 0, 7, 0, "Perform"},
    {2011, 30, 11, 0, 7, 0, "Pattern"},
    {2012, 1, 12, 0, 7, 0, "Test Every"},
    {2013, 1, 13, 0, 3, 0, "----------------------------------Multi-Target----------------------------------"},
    {2014, 1, 14, 0, 7, 0, "Target Switch"},
    {2015, 1, 15, 0, 7, 0, "Switch Target Every"},
    {2016, 1, 16, 0, 3, 0, "-------------------------------------Errors-------------------------------------"},
    {2017, 1, 17, 0, 7, 0, "Stop On Error For Nonlogged Targets?"},
    {2018, 1, 18, 0, 7, 0, "Try to Restart Down And Unpresent Drives?"},
    {2019, 1, 19, 0, 7, 0, "Restart Timeout:"},
    {2020, 27, 19, 0, 7, 0, "Seconds"},
    {2021, 1, 20, 0, 7, 0, "Extended error reporting in logfiles?"},
};
constexpr uint16_t kFirstParameterItem = 2000;
constexpr uint16_t kLastParameterItem = 2021;

constexpr char kNoYes[][4] = {"NO", "YES"};
constexpr char kPatterns[][11] = {"Random", "Sequential"};
constexpr char kLengths[][7] = {"Random", "Step"};
constexpr char kDataPatterns[][5] = {"Rand", "Seq", "0's", "1's"};
constexpr char kUnits[][5] = {"Ops", "Secs", "Mins", "Rand"};

// One item of the parameter view, in tab order (by place on the screen).
struct ParameterItem {
    ItemKind kind;
    uint16_t id;
    uint16_t column;
    uint16_t row;
    uint16_t width;        // field width; box column width
    uint16_t maxLength;    // field characters; box entries shown
    const char* entries;   // box entry texts, rows of entryWidth
    uint16_t entryWidth;
    uint16_t entryCount;
    const char* key;
    uint16_t defaultValue;
};

template <size_t N, size_t W>
constexpr ParameterItem box(uint16_t id, uint16_t column, uint16_t row, uint16_t visible, uint16_t width,
                            const char (&entries)[N][W], const char* key, uint16_t defaultValue)
{
    return {itemSelectionBox, id, column, row, width, visible, entries[0], W, N, key, defaultValue};
}
constexpr ParameterItem field(uint16_t id, uint16_t column, uint16_t row, uint16_t width, uint16_t maxLength,
                              const char* key, uint16_t defaultValue)
{
    return {itemEntryField, id, column, row, width, maxLength, nullptr, 0, 0, key, defaultValue};
}

constexpr ParameterItem kParameterItems[] = {
    field(fieldReadRatio, 17, 6, 4, 3, "CSORWRatio", 80),
    box(boxLbaPattern, 44, 6, 2, 11, kPatterns, "CSORWTestPat", 0),
    field(fieldMinimumTransfer, 11, 8, 7, 6, "CSOTranMinLBAs", 1),
    field(fieldMaximumTransfer, 30, 8, 7, 6, "CSOTranMaxLBAs", 100),
    box(boxLengthMode, 50, 8, 2, 7, kLengths, "CSOTranLen", 0),
    box(boxMiscomparePerform, 10, 11, 1, 4, kNoYes, "CSOMcPerform", 0),
    box(boxMiscomparePattern, 39, 11, 4, 5, kDataPatterns, "CSOMcPattern", 0),
    field(fieldMiscomparePeriod, 13, 12, 7, 6, "CSOMcPeriod", 10),
    box(boxMiscompareUnit, 22, 12, 4, 5, kUnits, "CSOMcUnit", 2),
    box(boxSwitchPattern, 16, 14, 2, 11, kPatterns, "CSOMTSwitchPat", 1),
    field(fieldSwitchPeriod, 22, 15, 7, 6, "CSOMTPeriod", 100),
    box(boxSwitchUnit, 30, 15, 4, 5, kUnits, "CSOMTSwitchUnit", 0),
    box(boxStopOnError, 42, 17, 1, 4, kNoYes, "CSOErrStopOnErr", 0),
    box(boxRestartDrives, 47, 18, 1, 4, kNoYes, "CSOErrRestartDrive", 0),
    field(fieldRestartTimeout, 19, 19, 7, 6, "CSOErrRestartTO", 60),
    box(boxExtended, 40, 20, 1, 3, kNoYes, "CSOExtendYN", 1),
};

// The items of a target row, in tab order; the key carries the SCSI ID for %1d.
enum RowItemRole : uint8_t {
    roleLabel,
    roleBox,
    roleField,
    roleNotice,
};
struct RowItem {
    RowItemRole role;
    uint16_t offset;   // from B
    uint16_t column;
    uint16_t width;
    uint16_t maxLength;
    const char* key;
    uint16_t size;
    uint32_t defaultValue;
};
constexpr RowItem kRowItems[] = {
    {roleLabel, 0, 1, 7, 0, nullptr, 0, 0},
    {roleBox, 0, 9, 3, 2, "CSOTestYN%1d", 2, 0},
    {roleBox, 1, 20, 3, 2, "CSOWrtProt%1d", 2, 1},
    {roleField, 0, 31, 9, 8, "CSOMinLBA%1d", 4, 0},
    // Ten characters hold every 32-bit LBA that Read Cap. can fill in.
    {roleField, 1, 42, 11, 10, "CSOMaxLBA%1d", 4, 0},
    {roleBox, 2, 54, 3, 2, "CSOLogYN%1d", 2, 0},
    {roleField, 2, 61, 19, 80, "CSOLogFN%1d", 81, 0},
    {roleNotice, 1, 31, 20, 0, nullptr, 0, 0},
};
constexpr const char* kLogNameDefault = "csolog%1d.out";
constexpr uint16_t kNoticeForeground = 15;

bool boxadd(Screen& screen, uint16_t id, uint16_t column, uint16_t row, uint16_t visible, uint16_t width,
            const char* entries, uint16_t entryWidth, uint16_t count, int choice)
{
    const ColourSet defaults = screen.defaults;
    if (selectionboxadd(screen, {id, column, row, visible, 1, width, 1, count}, defaults) != rcOk) {
        return false;
    }
    Item* added = itemfind(screen, id, itemSelectionBox);
    for (uint16_t entry = 0; entry < count; ++entry) {
        if (selectionboxentryadd(*added, {static_cast<int16_t>(entry), entries + entry * entryWidth}) != rcOk) {
            return false;
        }
    }
    if (selectionboxselect(*added, choice) != rcOk) {
        selectionboxselect(*added, 0);
    }
    return true;
}

bool fieldadd(Screen& screen, uint16_t id, uint16_t column, uint16_t row, uint16_t width, uint16_t maxLength,
              const std::string& text, bool numeric)
{
    const EntryFieldDefinition definition{id, column, row, width, maxLength,
                                          static_cast<uint16_t>(numeric ? fieldNumeric : fieldText)};
    return entryfieldadd(screen, definition, screen.defaults) == rcOk &&
           entryfieldsettext(screen, text, id) == rcOk;
}

bool rowadd(Screen& screen, OptionStore& store, int n)
{
    const uint16_t base = CsoRowBase(n);
    const uint16_t row = static_cast<uint16_t>(n + 5);
    for (const RowItem& item : kRowItems) {
        const uint16_t id = static_cast<uint16_t>(base + item.offset);
        bool added = false;
        switch (item.role) {
        case roleLabel: {
            const std::string label = DosFormat("   %1d  ", n);
            added = textadd(screen, {id, item.column, row, item.width, label.c_str()}, CsoTextColours(7, 0)) == rcOk;
            break;
        }
        case roleNotice:
            added = textadd(screen, {id, item.column, row, item.width, "--Reading Capacity--"},
                            CsoTextColours(kNoticeForeground, 1)) == rcOk;
            break;
        case roleBox: {
            const std::string key = CsoRowKey(item.key, n);
            const int choice = rememberedchoice(store, {key.c_str(), static_cast<uint16_t>(item.defaultValue)});
            added = boxadd(screen, id, item.column, row, 1, item.width, kNoYes[0], 4, 2, choice);
            break;
        }
        case roleField: {
            const std::string key = CsoRowKey(item.key, n);
            const bool name = item.size > 4;
            const std::string fallback = CsoRowKey(kLogNameDefault, n);
            const RememberedField remembered{key.c_str(), item.size, name ? formatText : formatUnsigned,
                                             item.defaultValue, name ? fallback.c_str() : nullptr};
            added = fieldadd(screen, id, item.column, row, item.width, item.maxLength,
                             rememberedtext(store, remembered, item.maxLength), !name);
            break;
        }
        }
        if (!added) {
            return false;
        }
    }
    return true;
}

bool parameteradd(Screen& screen, OptionStore& store, const ParameterItem& item)
{
    if (item.kind == itemSelectionBox) {
        const int choice = rememberedchoice(store, {item.key, item.defaultValue});
        return boxadd(screen, item.id, item.column, item.row, item.maxLength, item.width, item.entries,
                      item.entryWidth, item.entryCount, choice);
    }
    const RememberedField remembered{item.key, 4, formatUnsigned, item.defaultValue, nullptr};
    return fieldadd(screen, item.id, item.column, item.row, item.width, item.maxLength,
                    rememberedtext(store, remembered, item.maxLength), true);
}

void rowenable(Screen& screen, int n, bool enabled)
{
    for (const RowItem& item : kRowItems) {
        const uint16_t id = static_cast<uint16_t>(CsoRowBase(n) + item.offset);
        switch (item.role) {
        case roleLabel:
            itemenable(enabled, screen, itemText, id);
            break;
        case roleBox:
            itemenable(enabled, screen, itemSelectionBox, id);
            break;
        case roleField:
            itemenable(enabled, screen, itemEntryField, id);
            break;
        case roleNotice:
            itemenable(false, screen, itemText, id);
            break;
        }
    }
}

bool rowtested(Screen& screen, int n) { return selectionboxvalue(screen, CsoRowBase(n)) == 1; }

// The row of a target-view item id, or -1.
int rowof(uint16_t id)
{
    return id >= kCsoFirstRowItem && id <= kCsoLastRowItem ? id / 100 - 1 : -1;
}

} // namespace

void CsoFocusSkip(Screen& screen, const EventRecord& event, bool parameters)
{
    const int n = rowof(event.id);
    if (parameters || n < 0) {
        return;
    }
    if ((event.key == eventNext || event.key == eventEnter) && !rowtested(screen, n)) {
        focusset(screen, CsoRowBase((n + 1) % kTargetCount), itemSelectionBox);
    } else if (event.key == eventPrevious && event.kind == itemSelectionBox && event.id == CsoRowBase(n)) {
        const int previous = (n + kTargetCount - 1) % kTargetCount;
        if (!rowtested(screen, previous)) {
            focusset(screen, CsoRowBase(previous), itemSelectionBox);
        }
    }
}

std::unique_ptr<Screen> CsoParameterScreenBuild(OptionStore& store)
{
    ColourSet defaults;
    colourdefault(defaults);
    std::unique_ptr<Screen> screen = screencreate(defaults);
    if (screen == nullptr) {
        return nullptr;
    }
    for (int n = 0; n < kTargetCount; ++n) {
        if (!rowadd(*screen, store, n)) {
            return nullptr;
        }
    }
    if (!CsoTextsAdd(*screen, kFixedTexts) || !CsoTextsAdd(*screen, kParameterTexts)) {
        return nullptr;
    }
    for (const ParameterItem& item : kParameterItems) {
        if (!parameteradd(*screen, store, item)) {
            return nullptr;
        }
    }
    CsoViewShow(*screen, false);
    helptopicattach(screen.get(), "CSO");
    return screen;
}

void CsoViewShow(Screen& screen, bool parameters)
{
    for (uint16_t id = kFirstParameterItem; id <= kLastParameterItem; ++id) {
        itemenable(parameters, screen, itemText, id);
    }
    for (const ParameterItem& item : kParameterItems) {
        itemenable(parameters, screen, item.kind, item.id);
    }
    for (uint16_t id = kFirstHead; id <= kLastHead; ++id) {
        itemenable(!parameters, screen, itemText, id);
    }
    for (int n = 0; n < kTargetCount; ++n) {
        rowenable(screen, n, !parameters);
    }
}

uint16_t CsoParameterScreen(AdapterHandle* adapter, OptionStore& store)
{
    std::unique_ptr<Screen> screen = CsoParameterScreenBuild(store);
    if (screen == nullptr) {
        return rcFailed;
    }
    bool parameters = false;
    screendraw(*screen, true);
    for (;;) {
        EventRecord event;
        screengetevent(event, *screen);
        switch (event.key) {
        case eventF2: {
            CsoSettings settings;
            if (CsoValidateForm(*screen, settings) != rcOk) {
                parameters = false;
                CsoViewShow(*screen, false);
                screendraw(*screen, true);
                break;
            }
            const bool extended = selectionboxvalue(*screen, boxExtended) == 1;
            CsoSaveOptions(store, *screen);
            screendestroy(screen);
            return CsoRun(adapter, settings, extended) == rcOk ? rcOk : rcFailed;
        }
        case eventF3:
            CsoSaveOptions(store, *screen);
            screendestroy(screen);
            return rcLeft;
        case eventF4: {
            const int n = rowof(event.id);
            if (parameters || n < 0 || !rowtested(*screen, n)) {
                break;
            }
            const uint16_t notice = static_cast<uint16_t>(CsoRowBase(n) + 1);
            itemenable(true, *screen, itemText, notice);
            screendraw(*screen, false);
            const uint16_t answer = CsoReadCapacity(adapter, *screen, static_cast<uint8_t>(n));
            if (answer != rcOk && answer != rcCommandError) {
                screendestroy(screen);
                return answer;
            }
            itemenable(false, *screen, itemText, notice);
            screendraw(*screen, true);
            break;
        }
        case eventF5:
            parameters = !parameters;
            CsoViewShow(*screen, parameters);
            screendraw(*screen, true);
            break;
        default:
            CsoFocusSkip(*screen, event, parameters);
            break;
        }
    }
}
