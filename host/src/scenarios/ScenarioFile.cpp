// Scenario files in the simulator's text format: description, environment, focus and the ship
// blocks. Reading loads what it can and logs each problem with the file and line.
#include "host/src/scenarios/ScenarioFile.h"

#include <algorithm>
#include <cstddef>

#include "host/src/files/Log.h"
#include "host/src/files/TextFields.h"
#include "host/src/files/TextFile.h"
#include "platform/WholeFile.h"

namespace host::detail {

namespace {

class ScenarioReader {
public:
    ScenarioReader(const std::string& filePath, ScenarioFile& into)
        : path(filePath), scenario(into) {}

    void Read(const TextLines& lines) {
        for (size_t i = 0; i < lines.Size(); ++i) {
            // Counted from 1 while lines is indexed from 0, so `number` used as an index means the
            // line after the current one; the block arithmetic below relies on this.
            number = static_cast<int>(i) + 1;
            std::string_view text = StripComment(lines[i]);
            // Skipped lines still count in `number`, so reported lines and block ranges match the
            // file. Take needs text here, as it calls words.front().
            if (!text.empty()) {
                Take(text);
            }
        }
        Finish();
    }

    void Problem(int line, const std::string& what) const {
        WriteLog("Host: scenario " + path + " line " + std::to_string(line) + ": " + what);
    }

private:
    enum class Where { Top, Desc, Environment, Focus, Section, Ships, Block, SkippedBlock };

    void Take(std::string_view text) {
        // The lines of a vessel block, most of a large file, stay where they are.
        std::vector<std::string_view> words;
        // In these three states `words` stays empty, so their cases may look only at `text`.
        if (where != Where::Block && where != Where::SkippedBlock && where != Where::Ships) {
            words = SplitWords(text);
        }
        switch (where) {
            case Where::Top:
                TakeTop(text, words.front());
                break;
            case Where::Desc:
                // Everything before END_DESC is passed over, even a line that reads like the start
                // of another section.
                if (EqualsNoCase(text, "END_DESC")) {
                    where = Where::Top;
                }
                break;
            case Where::Environment:
                if (EqualsNoCase(text, "END_ENVIRONMENT")) {
                    where = Where::Top;
                } else if (words.size() >= 2 && EqualsNoCase(words[0], "System")) {
                    // Just the first word after System is kept. Other lines of this section that
                    // match nothing are passed over without a log line, unlike those in the focus
                    // section.
                    scenario.system = std::string(words[1]);
                } else if (words.size() == 3 && EqualsNoCase(words[0], "Date") &&
                           EqualsNoCase(words[1], "MJD")) {
                    double mjd = 0;
                    // Parsed into a local, so a bad date leaves the earlier value or the default
                    // in place.
                    if (ParseDouble(words[2], mjd)) {
                        scenario.mjd = mjd;
                    } else {
                        Problem(number, "bad date " + Excerpt(text) + ", ignored");
                    }
                }
                break;
            case Where::Focus:
                if (EqualsNoCase(text, "END_FOCUS")) {
                    where = Where::Top;
                } else if (words.size() >= 2 && EqualsNoCase(words[0], "Ship")) {
                    // The words are views into `text`, so the pointer difference is the offset
                    // where the name starts. Taking the rest of the line keeps blanks inside a
                    // name: "Ship My Craft" has offset 5 and gives "My Craft", where words[1]
                    // alone would give "My".
                    scenario.focus = std::string(Trim(text.substr(words[1].data() - text.data())));
                } else {
                    Problem(number, "unknown focus line " + Excerpt(text) + ", ignored");
                }
                break;
            case Where::Section:
                // Compares the first word alone, matching how TakeTop built sectionEnd from the
                // first word of the opening line.
                if (EqualsNoCase(words.front(), sectionEnd)) {
                    where = Where::Top;
                }
                break;
            case Where::Ships:
                TakeHeader(text);
                break;
            case Where::Block:
                if (EqualsNoCase(text, "END")) {
                    block.lineCount = static_cast<size_t>(number - 1) - block.firstLine;
                    scenario.ships.push_back(block);
                    where = Where::Ships;
                } else if (EqualsNoCase(text, "END_SHIPS")) {
                    // The block was never pushed, so leaving the state is enough to drop it;
                    // blocks completed earlier stay.
                    Problem(block.lineNumber, "vessel block " + Excerpt(block.name) +
                                                  " has no END before END_SHIPS, block dropped");
                    where = Where::Top;
                }
                break;
            case Where::SkippedBlock:
                // The skipped block's END has to be consumed here; in the Ships state its body
                // lines would be taken for headers and its END reported as stray.
                if (EqualsNoCase(text, "END")) {
                    where = Where::Ships;
                } else if (EqualsNoCase(text, "END_SHIPS")) {
                    where = Where::Top;
                }
                break;
        }
    }

    void TakeTop(std::string_view text, std::string_view first) {
        // Set before the line is recognised, which does no harm: Finish uses it only if a section
        // was opened, and then this is its opening line.
        start = number;
        if (EqualsNoCase(text, "BEGIN_DESC")) {
            where = Where::Desc;
        } else if (EqualsNoCase(text, "BEGIN_ENVIRONMENT")) {
            where = Where::Environment;
        } else if (EqualsNoCase(text, "BEGIN_FOCUS")) {
            where = Where::Focus;
        } else if (EqualsNoCase(text, "BEGIN_SHIPS")) {
            where = Where::Ships;
        } else if (first.size() > 6 && StartsWithNoCase(first, "BEGIN_")) {
            // Sections this host has no use for (camera, HUD, panels, ...) end at END_<name>.
            sectionEnd = "END_" + std::string(first.substr(6));
            where = Where::Section;
        } else {
            // A bare "BEGIN_" lands here too, since a section name needs at least one character
            // after those six. The state stays Top, so reading resumes with the next line.
            Problem(number, "unknown line " + Excerpt(text) + ", ignored");
        }
    }

    void TakeHeader(std::string_view text) {
        if (EqualsNoCase(text, "END_SHIPS")) {
            where = Where::Top;
            return;
        }
        if (EqualsNoCase(text, "END")) {
            Problem(number, "END outside a vessel block, ignored");
            return;
        }
        // "name:class", or a name alone for a vessel whose class is its own name.
        size_t colon = text.find(':');
        // Without a colon, substr(0, npos) is the whole text. The first colon splits, so "A:B:C"
        // is name "A" and class "B:C".
        std::string_view name = Trim(text.substr(0, colon));
        std::string_view className =
            colon == std::string_view::npos ? name : Trim(text.substr(colon + 1));
        if (name.empty() || className.empty()) {
            const char* fault =
                name.empty() ? "has an empty vessel name" : "has an empty class name";
            Problem(number, "vessel header " + Excerpt(text) + " " + fault + ", block skipped");
            where = Where::SkippedBlock;
            return;
        }
        // Starts from a fresh block so that nothing of the previous one carries over.
        block = ShipBlock();
        // Name and class are views into the scenario's text, so that text must outlive the block.
        block.name = name;
        block.className = className;
        block.firstLine = static_cast<size_t>(number);  // the line after the header
        block.lineNumber = number;
        where = Where::Block;
    }

    void Finish() {
        switch (where) {
            case Where::Top:
                break;
            case Where::Block:
                // Reported at the header's line instead of `start`, which still holds the line of
                // BEGIN_SHIPS.
                Problem(block.lineNumber, "the file ends inside vessel block " +
                                              Excerpt(block.name) + ", block dropped");
                break;
            case Where::Ships:
            case Where::SkippedBlock:
                Problem(start, "BEGIN_SHIPS has no END_SHIPS, the complete blocks are kept");
                break;
            case Where::Desc:
                Problem(start, "BEGIN_DESC has no END_DESC");
                break;
            case Where::Environment:
                Problem(start, "BEGIN_ENVIRONMENT has no END_ENVIRONMENT");
                break;
            case Where::Focus:
                Problem(start, "BEGIN_FOCUS has no END_FOCUS");
                break;
            case Where::Section:
                Problem(start, "the section has no " + sectionEnd);
                break;
        }
    }

    // A reference, so the caller's string has to outlive the reader.
    const std::string& path;
    ScenarioFile& scenario;
    Where where = Where::Top;
    int number = 0;  // the line being read
    int start = 0;   // the line that opened the current section
    std::string sectionEnd;
    ShipBlock block;
};

// Appends TEXT trimmed, as one line: a value written into a scenario must stay on its line, or
// it would break the file's structure.
void AppendOneLine(std::string& out, std::string_view text) {
    // Marks where the new part begins, so that line breaks already in OUT are left alone.
    const size_t start = out.size();
    out.append(Trim(text));
    std::replace_if(
        out.begin() + static_cast<std::ptrdiff_t>(start), out.end(),
        [](char c) { return c == '\n' || c == '\r'; }, ' ');
}

}  // namespace

bool ReadScenarioFile(const std::string& path, ScenarioFile& scenario, std::string* why) {
    std::vector<int> truncated;
    // The text must be in its final place before the reader runs, because the ship blocks will
    // point into it.
    if (!ReadTextLines(path, scenario.text, &truncated, why, kMaxScenarioBytes)) {
        return false;
    }
    ScenarioReader reader(path, scenario);
    // These lines are still parsed in their shortened form; their problems are logged ahead of all
    // those Read finds.
    for (int line : truncated) {
        reader.Problem(line, "longer than " + std::to_string(kMaxLineLength) +
                                 " characters, the rest of the line is dropped");
    }
    reader.Read(scenario.text);
    // Malformed parts reach the log only; the result says that the text was read, not that all of
    // it was understood.
    return true;
}

bool WriteScenarioFile(const std::string& path, const ScenarioFile& scenario, std::string* why) {
    // The description is fixed text, as reading keeps none of the original.
    std::string text = "BEGIN_DESC\nSaved by the headless host.\nEND_DESC\n\n";
    text += "BEGIN_ENVIRONMENT\n";
    if (!scenario.system.empty()) {
        text += "  System ";
        AppendOneLine(text, scenario.system);
        text += "\n";
    }
    text += "  Date MJD " + FormatNumber(scenario.mjd) + "\nEND_ENVIRONMENT\n\n";
    if (!scenario.focus.empty()) {
        text += "BEGIN_FOCUS\n  Ship ";
        AppendOneLine(text, scenario.focus);
        text += "\nEND_FOCUS\n\n";
    }
    text += "BEGIN_SHIPS\n";
    for (const ShipBlock& ship : scenario.ships) {
        AppendOneLine(text, ship.name);
        text += ':';
        AppendOneLine(text, ship.className);
        text += '\n';
        // The range indexes scenario.text, so it must lie within the lines held there, whether
        // read or written by vessels.
        for (size_t i = ship.firstLine; i < ship.firstLine + ship.lineCount; ++i) {
            const std::string_view line = scenario.text[i];
            if (!Trim(line).empty()) {
                // AppendOneLine trims the old indentation first, so repeated saves do not push
                // lines further right.
                text += "  ";
                AppendOneLine(text, line);
                text += '\n';
            }
        }
        text += "END\n";
    }
    text += "END_SHIPS\n";
    // The writer needs a string for its reason even when the caller passed no `why`.
    std::string reason;
    if (!QERN::platform::WriteFileWhole(path, text, reason)) {
        if (why != nullptr) {
            *why = reason;
        }
        return false;
    }
    return true;
}

}  // namespace host::detail
