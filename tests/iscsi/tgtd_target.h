#pragma once

// The tgtd the test fixture started (tests/iscsi/tgtd.sh), read from its
// environment file. A test calls TGTD_OR_SKIP() first: without tgtd the
// test is reported skipped with the reason, never passed.

#include <gtest/gtest.h>

#include <map>
#include <string>

struct TgtdTarget {
    std::string skipReason;      // empty when tgtd runs
    std::map<std::string, std::string> values;

    std::string lunUrl(int target) const
    {
        return "iscsi://" + values.at("portal") + "/" + values.at("target" + std::to_string(target)) + "/1";
    }
};

// Reads dir/tgtd.env; with start set, runs the fixture script for dir first.
TgtdTarget ReadTgtd(const std::string& dir, bool start = false);
void StopTgtd(const std::string& dir);

// The fixture's own tgtd, shared by the tests of one run.
const TgtdTarget& SharedTgtd();
std::string TgtdDirectory();

#define TGTD_OR_SKIP(target)                         \
    do {                                             \
        if (!(target).skipReason.empty()) {          \
            GTEST_SKIP() << (target).skipReason;     \
        }                                            \
    } while (0)
