#include "tests/iscsi/tgtd_target.h"

#include <cstdlib>
#include <fstream>

TgtdTarget ReadTgtd(const std::string& dir, bool start)
{
    if (start) {
        std::string command = std::string(ZEPH_TGTD_SCRIPT) + " start '" + dir + "' >/dev/null";
        (void)std::system(command.c_str());
    }
    TgtdTarget target;
    std::ifstream env(dir + "/tgtd.env");
    if (!env) {
        target.skipReason = "tgtd was not started: no " + dir + "/tgtd.env";
        return target;
    }
    std::string line;
    while (std::getline(env, line)) {
        size_t equals = line.find('=');
        if (equals != std::string::npos) {
            target.values[line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    if (target.values.count("skip") != 0) {
        target.skipReason = target.values["skip"];
    } else if (target.values.count("portal") == 0) {
        target.skipReason = "tgtd environment file without a portal";
    }
    return target;
}

void StopTgtd(const std::string& dir)
{
    std::string command = std::string(ZEPH_TGTD_SCRIPT) + " stop '" + dir + "'";
    (void)std::system(command.c_str());
}

std::string TgtdDirectory() { return ZEPH_TGTD_DIR; }

const TgtdTarget& SharedTgtd()
{
    static const TgtdTarget target = ReadTgtd(TgtdDirectory());
    return target;
}
