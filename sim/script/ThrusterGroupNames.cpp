/*
 * Translates between thruster group types and their runner names through one table; parsing,
 * naming and listing all walk it, so a row added there reaches all three.
 */
#include "sim/script/ThrusterGroupNames.h"

#include <string_view>

#include "common/TextCompare.h"

namespace sim {

namespace {

const char kPrefix[] = "THGROUP_";

struct Group {
    THGROUP_TYPE type;
    const char* name;
};

const Group kGroups[] = {
    {THGROUP_MAIN, "main"},
    {THGROUP_RETRO, "retro"},
    {THGROUP_HOVER, "hover"},
    {THGROUP_ATT_PITCHUP, "att_pitchup"},
    {THGROUP_ATT_PITCHDOWN, "att_pitchdown"},
    {THGROUP_ATT_YAWLEFT, "att_yawleft"},
    {THGROUP_ATT_YAWRIGHT, "att_yawright"},
    {THGROUP_ATT_BANKLEFT, "att_bankleft"},
    {THGROUP_ATT_BANKRIGHT, "att_bankright"},
    {THGROUP_ATT_RIGHT, "att_right"},
    {THGROUP_ATT_LEFT, "att_left"},
    {THGROUP_ATT_UP, "att_up"},
    {THGROUP_ATT_DOWN, "att_down"},
    {THGROUP_ATT_FORWARD, "att_forward"},
    {THGROUP_ATT_BACK, "att_back"},
};

}  // namespace

bool ParseThrusterGroup(const std::string& name, THGROUP_TYPE& type) {
    using QERN::internal::EqualsIgnoringCase;
    std::string_view bare = name;
    const std::string_view prefix = kPrefix;
    // The strict comparison leaves a lone prefix uncut, and it then matches no row.
    // "thgroup_Hover" drops its first eight characters, and "Hover" matches "hover".
    if (bare.size() > prefix.size() && EqualsIgnoringCase(bare.substr(0, prefix.size()), prefix)) {
        bare.remove_prefix(prefix.size());
    }
    for (const Group& g : kGroups) {
        if (EqualsIgnoringCase(bare, g.name)) {
            // Written only on a match, so the caller's value survives a name that is refused.
            type = g.type;
            return true;
        }
    }
    return false;
}

std::string ThrusterGroupName(THGROUP_TYPE type) {
    for (const Group& g : kGroups) {
        if (g.type == type) {
            return g.name;
        }
    }
    return std::string();
}

std::string ThrusterGroupNames() {
    std::string names;
    for (const Group& g : kGroups) {
        // names is empty only at the first row, so the separator stands between names and never at
        // either end.
        names += (names.empty() ? "" : ", ") + std::string(g.name);
    }
    return names;
}

}  // namespace sim
