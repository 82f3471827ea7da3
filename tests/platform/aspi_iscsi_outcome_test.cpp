#ifdef ZEPH_HAVE_ISCSI

#include <gtest/gtest.h>

#include <iscsi/iscsi.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/aspi/iscsi/iscsi_device.h"
#include "platform/aspi/sense_format.h"

namespace {

struct IscsiCase {
    const char* what;
    int status;
    size_t underflow;
    DirectionCode direction;
    SrbStatus completion;
    HostAdapterStatus host;
    TargetStatus target;
};

TEST(IscsiOutcome, MapsTaskStatusRowByRow)
{
    const IscsiCase cases[] = {
        {"good", SCSI_STATUS_GOOD, 0, directionIn, srbDone, hostOk, targetGood},
        {"short data in", SCSI_STATUS_GOOD, 96, directionIn, srbDoneWithError, hostDataOverUnderrun, targetGood},
        {"short data out", SCSI_STATUS_GOOD, 96, directionOut, srbDone, hostOk, targetGood},
        {"check condition", SCSI_STATUS_CHECK_CONDITION, 0, directionIn, srbDoneWithError, hostOk,
         targetCheckCondition},
        {"check condition, short data in", SCSI_STATUS_CHECK_CONDITION, 40, directionIn, srbDoneWithError, hostOk,
         targetCheckCondition},
        {"busy", SCSI_STATUS_BUSY, 0, directionNone, srbDoneWithError, hostOk, targetBusy},
        {"reservation conflict", SCSI_STATUS_RESERVATION_CONFLICT, 0, directionNone, srbDoneWithError, hostOk,
         targetReservationConflict},
        {"cancelled", SCSI_STATUS_CANCELLED, 0, directionIn, srbAborted, hostOk, targetGood},
        {"timed out", SCSI_STATUS_TIMEOUT, 0, directionIn, srbAborted, hostOk, targetGood},
        {"transport error", SCSI_STATUS_ERROR, 0, directionIn, srbDoneWithError, hostPhaseSequenceFailure,
         targetGood},
    };
    for (const IscsiCase& c : cases) {
        DeviceOutcome outcome = IscsiOutcomeOf(c.status, c.underflow, c.direction, {});
        EXPECT_EQ(outcome.completion, c.completion) << c.what;
        EXPECT_EQ(outcome.hostStatus, c.host) << c.what;
        EXPECT_EQ(outcome.targetStatus, c.target) << c.what;
        // The bytes a data-in request did not get are kept as the residual.
        EXPECT_EQ(outcome.residual, c.direction == directionIn ? c.underflow : 0u) << c.what;
    }
}

TEST(IscsiOutcome, CheckConditionSenseIsFixedFormat)
{
    // The response's data segment: the sense length, then the sense.
    std::vector<uint8_t> segment = {0x00, 0x08, 0x72, 0x05, 0x20, 0x00, 0, 0, 0, 0};
    DeviceOutcome outcome = IscsiOutcomeOf(SCSI_STATUS_CHECK_CONDITION, 0, directionIn, segment);
    EXPECT_EQ(outcome.sense[0], 0x70);
    EXPECT_EQ(outcome.sense[2], 0x05);
    EXPECT_EQ(outcome.sense[12], 0x20);
}

TEST(IscsiOutcome, SenseEndsWhereItsLengthSays)
{
    // 18 bytes of fixed sense, then 4 bytes of response data that are no sense.
    std::vector<uint8_t> segment = {0x00, 0x12, 0x70, 0, 0x06, 0, 0, 0, 0, 0x0A, 0, 0, 0, 0, 0x29, 0, 0, 0, 0, 0,
                                    0xDE, 0xAD, 0xBE, 0xEF};
    FixedSense expected{};
    std::copy(segment.begin() + 2, segment.begin() + 20, expected.begin());
    EXPECT_EQ(IscsiOutcomeOf(SCSI_STATUS_CHECK_CONDITION, 0, directionNone, segment).sense, expected);

    // A length past the segment takes what is there; a segment too short for its length field, nothing.
    std::vector<uint8_t> cut(segment.begin(), segment.begin() + 8);
    cut[1] = 0xFF;
    FixedSense partial{};
    std::copy(cut.begin() + 2, cut.end(), partial.begin());
    EXPECT_EQ(IscsiOutcomeOf(SCSI_STATUS_CHECK_CONDITION, 0, directionNone, cut).sense, partial);
    EXPECT_EQ(IscsiOutcomeOf(SCSI_STATUS_CHECK_CONDITION, 0, directionNone, std::vector<uint8_t>{0x12}).sense,
              FixedSense{});
}

TEST(IscsiOpen, BadUrlIsReportedWithoutCredentials)
{
    struct Case {
        std::string url;
        std::string shown;
        std::string reason;
    };
    const std::string form =
        "iSCSI URL must be of the form: \"iscsi://[<username>[%<password>]@]<host>[:<port>]/<target-iqn>/<lun>\"";
    const Case cases[] = {
        {"iscsi://user%secret@127.0.0.1", "iscsi://127.0.0.1", "Could not parse '<target-iqn>'\n" + form},
        {"iscsi://user%secret@host/iqn/x", "iscsi://host/iqn/x", "Could not parse <lun>\n" + form},
        {"iSCSI://user:secret@host/iqn/1", "iSCSI://host/iqn/1", form},
        {"iscsi://user%se?cret@host/iqn/1", "iscsi://", "Could not parse '<target-iqn>'\n" + form},
        // libiscsi quotes the URL, line ends and all, or only its first 255 bytes.
        {"iscsi://user%se\ncret@host/iqn/x", "iscsi://host/iqn/x", "Could not parse <lun>\n" + form},
        {"iscsi://user%" + std::string(300, 'q') + "secret@host/iqn/1", "iscsi://host/iqn/1", "libiscsi cannot parse it"},
    };
    for (const Case& c : cases) {
        std::string message;
        EXPECT_EQ(OpenIscsiDevice(c.url, message), nullptr) << c.url;
        EXPECT_EQ(message, "iSCSI URL " + c.shown + ": " + c.reason);
        EXPECT_EQ(message.find("secret"), std::string::npos) << message;
        EXPECT_EQ(message.find("qqq"), std::string::npos) << message;
    }
    std::string message;
    EXPECT_NE(OpenIscsiDevice("iscsi://127.0.0.1:3260/iqn.2026-12.org.example:d/1", message), nullptr);
}

TEST(IscsiDevice, UnreachablePortalFailsAsAnAbsentDevice)
{
    // Nothing listens on port 1 of the loopback: both attempts are refused.
    std::string message;
    std::unique_ptr<ScsiDevice> device = OpenIscsiDevice("iscsi://127.0.0.1:1/iqn.2026-12.org.example:d/1", message);
    ASSERT_NE(device, nullptr);
    DeviceRequest request;
    request.cdbLength = 6;
    device->start(request);
    DeviceOutcome outcome;
    int polls = 0;
    while (!device->poll(outcome) && ++polls < 100000) {
    }
    EXPECT_EQ(outcome.completion, srbDoneWithError);
    EXPECT_EQ(outcome.hostStatus, hostSelectionTimeout);
}

} // namespace

#endif
