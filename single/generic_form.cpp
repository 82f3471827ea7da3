/*
 * Puts the generic command on the command form pattern. Tables describe the items and the values
 * read into a GenericRequest; GenericScreen adds hooks for what the tables do not cover, chiefly
 * the CDB byte fields. These hold text, so cdbaccepted parses them on F2 once the other values are
 * in, while remembershow and remember carry them from and to the option store as a single entry.
 * The CDB length box decides how many of them are checked and where focusskip leaves the row.
 */
#include <array>

#include "forms/message_box.h"
#include "single/command_form.h"
#include "single/generic_command.h"
#include "single/single_forms.h"
#include "utility/read_data.h"

namespace {

constexpr uint16_t kCdbLengthBoxId = 0;
constexpr uint16_t kDirectionBoxId = 1;
constexpr uint16_t kUnitsBoxId = 2;
constexpr uint16_t kFileTypeBoxId = 3;
constexpr uint16_t kTransferFieldId = 1;
constexpr uint16_t kFileFieldId = 2;
// CDB byte k is entry field 10 + k, clear of the target, transfer and file fields at 0 to 2.
// Reading, focus and refusals all compute the id this way, so the twelve ids must stay
// consecutive.
constexpr uint16_t kFirstCdbFieldId = 10;
constexpr char kRememberedCdbKey[] = "genCDB";

constexpr BoxLayout kThreeAcross = {3, 1, 1, 3};

// The twelve CDB byte fields on row 12, four columns apart.
constexpr std::array<FormItem, kGenericCdbFields> cdbfields()
{
    std::array<FormItem, kGenericCdbFields> fields{};
    for (uint16_t k = 0; k < kGenericCdbFields; ++k) {
        // No option key is given, because remember stores the bytes together under
        // kRememberedCdbKey. The columns run from 22 to 66.
        fields[k] = formfield(kFirstCdbFieldId + k, 22 + 4 * k, 12, 3, 2, fieldText);
    }
    return fields;
}

constexpr FormItem kLeading[] = {
    commandtarget(42, 8),
    formbox(kCdbLengthBoxId, 42, 10, 3, kThreeAcross, kGenericCdbLengthTexts,
            {.key = "CDBLen", .defaultValue = genericCdb10}),
};
constexpr auto kCdbFields = cdbfields();
constexpr FormItem kTrailing[] = {
    formbox(kDirectionBoxId, 42, 14, 5, kThreeAcross, kGenericDirectionTexts,
            {.key = "XferDir", .defaultValue = genericOut}),
    formfield(kTransferFieldId, 42, 16, 7, 6, fieldNumeric, {.key = "XferLen", .defaultValue = 255}),
    formbox(kUnitsBoxId, 42, 18, 6, kOneOfTwo, kGenericUnitTexts, {.key = "Units", .defaultValue = genericBytes}),
    formfield(kFileFieldId, 42, 20, 31, 30, fieldText,
              {.key = "FileName", .format = formatText, .defaultText = "filename.io"}),
    DataFileTypeBox(kFileTypeBoxId, 42, 22, {.key = "FileType", .defaultValue = dataFileZephalin}),
};
constexpr auto kHeading = commandheading("Generic", 36);
constexpr FormItem kLabels[] = {
    formtext(3, 27, 8, "Target ID", kPlain),      formtext(4, 27, 10, "CDB Length", kPlain),
    formtext(5, 27, 14, "Xfer Direction", kPlain), formtext(6, 27, 16, "Xfer Length", kPlain),
    formtext(7, 27, 18, "Units", kPlain),          formtext(8, 27, 20, "I/O Filename", kPlain),
    formtext(9, 27, 22, "I/O File Type", kPlain),
};
constexpr auto kLegend = commandlegend(10, kLegendNarrow);
// The CDB fields stand between the length box and the direction box, the same order in which
// focusskip moves the focus.
constexpr FormSection kSections[] = {
    {.items = kLeading}, {.items = kCdbFields}, {.items = kTrailing},
    {.items = kHeading}, {.items = kLabels},    {.items = kLegend},
};
constexpr FormDefinition kForm = {kSections, "Generic"};

// The CDB has no entry here: the value kinds give a number, a text or a choice, not hexadecimal
// bytes. cdbaccepted fills request.cdb instead.
constexpr CommandValue<GenericRequest> kValues[] = {
    commandnumber<&GenericRequest::target>(kCommandTargetId),
    commandchoice<&GenericRequest::cdbLength>(kCdbLengthBoxId),
    commandchoice<&GenericRequest::direction>(kDirectionBoxId),
    commandnumber<&GenericRequest::transferLength>(kTransferFieldId),
    commandchoice<&GenericRequest::units>(kUnitsBoxId),
    commandtext<&GenericRequest::file>(kFileFieldId),
    commandchoice<&GenericRequest::fileType>(kFileTypeBoxId),
};

GenericCdbTexts cdbtexts(Screen& screen)
{
    GenericCdbTexts texts;
    for (uint16_t k = 0; k < kGenericCdbFields; ++k) {
        const char* text = entryfieldtext(screen, kFirstCdbFieldId + k);
        // A string_view must not be built from a null pointer, so a field without text becomes an
        // empty one, which byteof reads as 00. The views copy nothing; parse them before the
        // fields change.
        texts[k] = text == nullptr ? "" : text;
    }
    return texts;
}

GenericCdbLength cdblength(Screen& screen)
{
    const int32_t value = selectionboxvalue(screen, kCdbLengthBoxId);
    // Any other value, a negative one included, counts as 12 bytes, so the result is a valid index
    // into kGenericCdbBytes.
    return value == genericCdb6 || value == genericCdb10 ? static_cast<GenericCdbLength>(value) : genericCdb12;
}

// The last CDB byte field of a CDB shorter than 12 bytes, where the focus skips to Xfer Direction.
int lastcdbfield(GenericCdbLength length)
{
    // A 6-byte CDB ends in field 10 + 6 - 1 = 15, a 10-byte one in field 19. With 12 bytes there
    // are no unused fields to skip, and -1 says so.
    return length == genericCdb12 ? -1 : kFirstCdbFieldId + kGenericCdbBytes[length] - 1;
}

// Next or Enter in the last byte of the CDB goes on to the direction; back from there returns to it.
FormAnswer focusskip(Screen& screen, const EventRecord& event)
{
    // The length is read anew for each event, so a change in the box counts at once. With 6 bytes,
    // Enter in field 15 goes to the direction box, and Previous there returns to 15 instead of the
    // unused field 21.
    const int last = lastcdbfield(cdblength(screen));
    const bool forward = event.key == eventNext || event.key == eventEnter;
    if (forward && event.kind == itemEntryField && event.id == last) {
        focusset(screen, kDirectionBoxId, itemSelectionBox);
    } else if (event.key == eventPrevious && event.kind == itemSelectionBox && event.id == kDirectionBoxId &&
               last >= 0) {
        focusset(screen, static_cast<uint16_t>(last), itemEntryField);
    }
    return {};
}

void remembershow(Screen& screen, const OptionStore& store)
{
    GenericCdb cdb{};
    // Without a stored entry the fields are left alone; going on would show twelve 00 that nobody
    // entered.
    if (optionget(store, kRememberedCdbKey, kGenericCdbFields, cdb.data()) <= 0) {
        return;
    }
    for (uint16_t k = 0; k < kGenericCdbFields; ++k) {
        entryfieldsettext(screen, GenericCdbFieldText(cdb[k]), kFirstCdbFieldId + k);
    }
}

// A field that holds no byte is remembered as 00.
void remember(OptionStore& store, Screen& screen)
{
    GenericCdb cdb{};
    // The answer can be dropped because GenericCdbRead sets every byte whether or not it refuses
    // one. Valid bytes beyond the chosen length are therefore remembered too.
    static_cast<void>(GenericCdbRead(cdbtexts(screen), cdblength(screen), cdb));
    optionput(store, kRememberedCdbKey, kGenericCdbFields, cdb.data());
}

bool cdbaccepted(const CommandCall& call, GenericRequest& request)
{
    // CommandExecute runs this check after reading kValues, so request.cdbLength already holds the
    // operator's choice.
    const int refused = GenericCdbRead(cdbtexts(call.screen), request.cdbLength, request.cdb);
    if (refused < 0) {
        return true;
    }
    // The refused index leads back to its field: byte 3 is field 13. Answering false has the form
    // drawn again, and nothing is sent.
    focusset(call.screen, static_cast<uint16_t>(kFirstCdbFieldId + refused), itemEntryField);
    failurebox(GenericCdbRefusal(refused));
    return false;
}

} // namespace

uint16_t GenericScreen(AdapterHandle* adapter, OptionStore& store, std::string* notice)
{
    // The limits are empty because the transfer length can only be judged in GenericRun, once the
    // block length is known.
    CommandForm<GenericRequest> form{kForm, kValues, {},
                                     [notice](const CommandCall& call, const GenericRequest& request) {
                                         GenericOutcome outcome = GenericRun(call.adapter, request);
                                         // The caller may pass no notice. Otherwise each run
                                         // overwrites it, with an empty text when there is nothing
                                         // to tell; leaving by F3 without a run does not touch it.
                                         if (notice != nullptr) {
                                             *notice = outcome.notice;
                                         }
                                         return outcome.result;
                                     }};
    form.check = cdbaccepted;
    form.prepare = [&store](Screen& screen) { remembershow(screen, store); };
    form.event = focusskip;
    // Runs after screensave has stored the items that have keys of their own.
    form.saveMore = remember;
    return CommandFormRun(form, adapter, store);
}
