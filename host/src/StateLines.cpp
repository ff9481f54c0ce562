// A vessel's state lines in a scenario block: parsed into a ScenarioState, written back from one.
#include "StateLines.h"
#include "Log.h"
#include "TextFields.h"

namespace host::detail {

namespace {

// Standard state lines of the simulator that this host does not model; they load silently.
constexpr const char* kIgnoredKeywords[] = {"VROT", "AFCMODE", "RCSMODE",  "NAVFREQ",
                                            "XPDR", "THLEVEL", "DOCKINFO", "IDS"};

// Translates between the text lines of a vessel's scenario block and a ScenarioState.
// ParseStateLine strips the comment, has Parse pick a reader by the first word, and takes over the
// result only when the whole line is good. WriteStateLines goes the other way and writes the
// keywords that Parse reads. Numbers pass through unconverted, so angles stay in degrees on both
// sides.
bool ParseNumbers(const std::vector<std::string_view>& words, double* values, size_t count) {
    if (words.size() != count + 1) {
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        if (!ParseDouble(words[i + 1], values[i])) {
            return false;
        }
    }
    return true;
}

// The target is assigned only after all three numbers have parsed.
bool ParseVector(const std::vector<std::string_view>& words, VECTOR3& v) {
    double values[3];
    if (!ParseNumbers(words, values, 3)) {
        return false;
    }
    v = _V(values[0], values[1], values[2]);
    return true;
}

// "i:j,parent"
bool ParseAttached(std::string_view rest, ScenarioState& state) {
    // In "0:1,Station" the colon is at 1 and the comma at 3, so the child's point is 0, the
    // parent's point is 1 (one character between them) and the parent is "Station". Everything
    // after the first comma is the name, so it may hold blanks or further commas.
    size_t colon = rest.find(':');
    size_t comma = rest.find(',');
    if (colon == std::string_view::npos || comma == std::string_view::npos || comma < colon) {
        return false;
    }
    int childPoint = 0;
    int parentPoint = 0;
    std::string_view parent = Trim(rest.substr(comma + 1));
    if (!ParseInt(rest.substr(0, colon), childPoint) ||
        !ParseInt(rest.substr(colon + 1, comma - colon - 1), parentPoint) || childPoint < 0 ||
        parentPoint < 0 || parent.empty()) {
        return false;
    }
    // Set only once all parts have passed, so a state marked as attached has non-negative indices
    // and a parent name. Whether the points exist is checked when the link is made.
    state.attached = true;
    state.childPoint = childPoint;
    state.parentPoint = parentPoint;
    state.parent = std::string(parent);
    return true;
}

// "i:level [i:level ...]", levels from 0 to 1.
bool ParsePropellant(const std::vector<std::string_view>& words, ScenarioState& state) {
    // The keyword alone, without any pair, counts as malformed.
    if (words.size() < 2) {
        return false;
    }
    for (size_t i = 1; i < words.size(); ++i) {
        size_t colon = words[i].find(':');
        int index = 0;
        double level = 0;
        if (colon == std::string_view::npos || !ParseInt(words[i].substr(0, colon), index) ||
            !ParseDouble(words[i].substr(colon + 1), level) || index < 0 || level < 0 ||
            level > 1) {
            return false;
        }
        // "PRPLEVEL 0:0.5 1:1" adds (0, 0.5) and (1, 1). Pairs in front of a bad one are already
        // added when false is returned; they vanish because ParseStateLine works on a copy. A
        // repeated index is kept twice, and LoadScenario applies the pairs in order, so the last
        // one wins.
        state.propellant.emplace_back(index, level);
    }
    return true;
}

// Taken also covers keywords that are accepted without storing anything. The other two both reject
// the line and differ only in the log text.
enum class Outcome { Taken, Unknown, Malformed };

// The text must hold at least one word, as front() on an empty list is undefined; ParseStateLine
// returns early on empty text. Keywords match in any case.
Outcome Parse(std::string_view text, ScenarioState& state) {
    std::vector<std::string_view> words = SplitWords(text);
    std::string_view key = words.front();
    if (EqualsNoCase(key, "STATUS")) {
        // Exactly keyword, status and body, so a body name containing a blank is malformed.
        if (words.size() != 3) {
            return Outcome::Malformed;
        }
        if (EqualsNoCase(words[1], "Landed")) {
            state.landed = true;
        } else if (EqualsNoCase(words[1], "Orbiting")) {
            state.landed = false;
        } else {
            return Outcome::Malformed;
        }
        state.haveStatus = true;
        state.body = std::string(words[2]);
        return Outcome::Taken;
    }
    if (EqualsNoCase(key, "POS")) {
        double values[2];
        if (!ParseNumbers(words, values, 2)) {
            return Outcome::Malformed;
        }
        state.longitude = values[0];
        state.latitude = values[1];
        state.havePos = true;
        return Outcome::Taken;
    }
    if (EqualsNoCase(key, "HEADING") || EqualsNoCase(key, "ALT")) {
        bool heading = EqualsNoCase(key, "HEADING");
        // The one number goes straight into the field that the keyword selects.
        if (!ParseNumbers(words, heading ? &state.heading : &state.altitude, 1)) {
            return Outcome::Malformed;
        }
        (heading ? state.haveHeading : state.haveAlt) = true;
        return Outcome::Taken;
    }
    // Ties a keyword to its value and its flag through member pointers, so the three vector
    // keywords share one loop. Another vector line needs just one more row.
    struct VectorLine {
        const char* key;
        VECTOR3 ScenarioState::*value;
        bool ScenarioState::*have;
    };
    static const VectorLine vectors[] = {{"AROT", &ScenarioState::arot, &ScenarioState::haveArot},
                                         {"RPOS", &ScenarioState::rpos, &ScenarioState::haveRpos},
                                         {"RVEL", &ScenarioState::rvel, &ScenarioState::haveRvel}};
    for (const VectorLine& v : vectors) {
        if (EqualsNoCase(key, v.key)) {
            if (!ParseVector(words, state.*v.value)) {
                return Outcome::Malformed;
            }
            state.*v.have = true;
            return Outcome::Taken;
        }
    }
    if (EqualsNoCase(key, "ATTACHED")) {
        // Uses the raw text after the keyword instead of the split words, which would break a
        // parent name at its blanks.
        std::string_view rest = text.substr(key.size());
        return ParseAttached(rest, state) ? Outcome::Taken : Outcome::Malformed;
    }
    if (EqualsNoCase(key, "PRPLEVEL")) {
        return ParsePropellant(words, state) ? Outcome::Taken : Outcome::Malformed;
    }
    // Checked after the modelled keywords; the values of these lines are not looked at, so they
    // cannot be malformed.
    for (const char* ignored : kIgnoredKeywords) {
        if (EqualsNoCase(key, ignored)) {
            return Outcome::Taken;
        }
    }
    return Outcome::Unknown;
}

// Both texts are copied because the SDK function takes writable character pointers, which a
// literal or a const string cannot give.
void Put(FILEHANDLE scn, const char* item, const std::string& value) {
    std::string itemCopy(item);
    std::string valueCopy(value);
    oapiWriteScenario_string(scn, itemCopy.data(), valueCopy.data());
}

std::string Numbers(const VECTOR3& v) {
    return FormatNumber(v.x) + " " + FormatNumber(v.y) + " " + FormatNumber(v.z);
}

}  // namespace

// A true result means that there is nothing to complain about, which includes blank lines, pure
// comments and ignored keywords.
bool ParseStateLine(const char* line, ScenarioState& state, const std::string& vesselName) {
    if (line == nullptr) {
        WriteLog("Host: vessel " + vesselName + ": null scenario line, ignored");
        return false;
    }
    std::string_view text = StripComment(line);
    if (text.empty()) {
        return true;
    }
    // Parsed into a copy, so that a malformed line leaves the state as it was.
    ScenarioState parsed = state;
    Outcome outcome = Parse(text, parsed);
    if (outcome == Outcome::Taken) {
        state = std::move(parsed);
        return true;
    }
    WriteLog("Host: vessel " + vesselName + ": " +
             (outcome == Outcome::Unknown ? "unknown" : "malformed") + " scenario line " +
             Excerpt(text) + ", ignored");
    return false;
}

// The landed flag alone chooses the set of lines and the have... flags are not consulted, so the
// caller must have filled the values of that set. SavedState does so.
void WriteStateLines(FILEHANDLE scn, const ScenarioState& state) {
    if (state.landed) {
        Put(scn, "STATUS", "Landed " + state.body);
        Put(scn, "POS", FormatNumber(state.longitude) + " " + FormatNumber(state.latitude));
        Put(scn, "HEADING", FormatNumber(state.heading));
        Put(scn, "ALT", FormatNumber(state.altitude));
    } else {
        Put(scn, "STATUS", "Orbiting " + state.body);
        Put(scn, "RPOS", Numbers(state.rpos));
        Put(scn, "RVEL", Numbers(state.rvel));
    }
    // Written for landed vessels too: together with ALT it makes StatusFromScenario restore the
    // saved pose instead of standing the vessel level.
    Put(scn, "AROT", Numbers(state.arot));
    if (state.attached) {
        Put(scn, "ATTACHED",
            std::to_string(state.childPoint) + ":" + std::to_string(state.parentPoint) + "," +
                state.parent);
    }
    if (!state.propellant.empty()) {
        std::string levels;
        // Joins all pairs into one line with single blanks between them, in the "index:level" form
        // that ParsePropellant splits again.
        for (const auto& [index, level] : state.propellant) {
            levels +=
                (levels.empty() ? "" : " ") + std::to_string(index) + ":" + FormatNumber(level);
        }
        Put(scn, "PRPLEVEL", levels);
    }
}

}  // namespace host::detail
