/*
 * Turns the text of a class file into a ClassItems record. ReadClassItems takes the single items
 * by name and the numbered propellant resources in order, then has the parser walk the attachment
 * and dock blocks. An item that is missing stays unset, or leaves its list empty. Too few numbers
 * or a malformed block line add a message to the record's problems instead of ending the parse,
 * and nothing is logged here.
 */
#include "host/src/vessels/ClassItems.h"

#include "host/src/files/ClassBlocks.h"
#include "host/src/files/TextFields.h"

namespace host::detail {

namespace {

class ItemParser {
public:
    ItemParser(const ReadText& classText, const std::string& classPath, ClassItems& into)
        : text(classText), path(classPath), items(into) {}

    // The item's value; nothing when it is missing or empty.
    std::optional<std::string> Text(const std::string& name) const {
        std::optional<std::string_view> value = text.Item(name);
        return value ? std::optional<std::string>(std::string(*value)) : std::nullopt;
    }

    // Up to COUNT numbers of the item NAME; how many were read, with a problem noted when the
    // item is there but holds fewer than NEEDED.
    size_t Numbers(const std::string& name, double* values, size_t count, size_t needed) {
        std::optional<std::string_view> value = text.Item(name);
        if (!value) {
            return 0;
        }
        size_t read = ScanDoubles(*value, values, count);
        // Too few numbers count as none, so callers test the returned count before they use the
        // values.
        if (read < needed) {
            items.problems.push_back("Host: " + path + ": " + name + " needs " +
                                     std::to_string(needed) + " number" + (needed == 1 ? "" : "s") +
                                     ", ignored: " + Excerpt(*value));
            return 0;
        }
        return read;
    }

    void Points() {
        ForEachBlockLine(text.Lines(), "BEGIN_ATTACHMENT", "END_ATTACHMENT",
                         [&](std::string_view line, size_t number) {
                             std::vector<std::string_view> words = SplitWords(line);
                             double n[9];
                             // A line needs the P or C word and nine numbers, ten words in all;
                             // the id is an optional eleventh. "P 0 0 1 0 0 1 0 1 0 A" gives a
                             // parent-side point at (0,0,1) with direction (0,0,1), rotation
                             // (0,1,0) and id "A".
                             bool ok = words.size() >= 10;
                             // Testing ok first keeps a short line from being indexed past its
                             // last word, and stops at the first word that is no number.
                             for (size_t k = 0; ok && k < 9; ++k) {
                                 ok = ParseDouble(words[k + 1], n[k]);
                             }
                             if (!ok) {
                                 Malformed("attachment", number);
                                 return;
                             }
                             items.points.push_back(
                                 {EqualsNoCase(words[0], "P"), _V(n[0], n[1], n[2]),
                                  _V(n[3], n[4], n[5]), _V(n[6], n[7], n[8]),
                                  words.size() > 10 ? std::string(words[10]) : std::string()});
                         });
    }

    void Docks() {
        ForEachBlockLine(text.Lines(), "BEGIN_DOCKLIST", "END_DOCKLIST",
                         [&](std::string_view line, size_t number) {
                             double n[9];
                             if (ScanDoubles(line, n, 9) != 9) {
                                 Malformed("dock", number);
                                 return;
                             }
                             items.docks.push_back({_V(n[0], n[1], n[2]), _V(n[3], n[4], n[5]),
                                                    _V(n[6], n[7], n[8])});
                         });
    }

private:
    void Malformed(const char* what, size_t number) {
        items.problems.push_back("Host: " + path + " line " + std::to_string(number) +
                                 ": malformed " + what + " line skipped");
    }

    // The parser holds references only, so the text, the path and the record being filled must
    // outlive it.
    const ReadText& text;
    const std::string& path;
    ClassItems& items;
};

}  // namespace

ClassItems ReadClassItems(const ReadText& text, const std::string& path) {
    ClassItems items;
    ItemParser parser(text, path, items);
    items.module = parser.Text("Module");
    double number = 0;
    if (parser.Numbers("Size", &number, 1, 1) == 1) {
        items.size = number;
    }
    if (parser.Numbers("Mass", &number, 1, 1) == 1) {
        items.mass = number;
    }
    items.mesh = parser.Text("MeshName");
    bool focus = true;
    if (std::optional<std::string_view> value = text.Item("EnableFocus")) {
        // A value that does not read as a boolean leaves the item unset, without a problem line.
        if (ScanBool(*value, focus)) {
            items.focus = focus;
        }
    }
    double td[9];
    // All nine numbers are needed, since a touchdown plane takes three whole points; with fewer
    // the item stays unset.
    if (parser.Numbers("TouchdownPoints", td, 9, 9) == 9) {
        items.touchdown = std::vector<VECTOR3>{_V(td[0], td[1], td[2]), _V(td[3], td[4], td[5]),
                                               _V(td[6], td[7], td[8])};
    }
    // The first missing number ends the list: with resources 1, 2 and 4 in the file, only 1 and 2
    // are read. One that is there but holds no number is noted and passed over, and the search
    // goes on.
    for (int i = 1;; ++i) {
        std::string name = "PropellantResource" + std::to_string(i);
        if (!text.Item(name)) {
            break;
        }
        // Only the mass is required. "1000" gives a tank of 1000 with efficiency 1, "1000 0.9" one
        // with efficiency 0.9.
        double tank[2] = {0, 1};  // max mass, efficiency
        if (parser.Numbers(name, tank, 2, 1) > 0) {
            items.tanks.push_back({tank[0], tank[1]});
        }
    }
    parser.Points();
    parser.Docks();
    return items;
}

}  // namespace host::detail
