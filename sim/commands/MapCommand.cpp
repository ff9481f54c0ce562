// map [--slot N] [--range M] --png FILE: writes a picture of the vessels around the focus vessel
// seen from above, with the ground release grid of its child-side point N (default 0) as long
// as the runner's API object for it sets, showing M metres around it (default: as far as needed
// for the vessels within 100 m). Prints a line for each vessel it cannot draw.
#include <cmath>

#include "host/Control.h"
#include "sim/commands/ApiCommand.h"
#include "sim/pictures/MapPicture.h"
#include "sim/pictures/PictureOutput.h"
#include "sim/script/CommandOptions.h"
#include "sim/script/CommandTable.h"
#include "sim/script/Numbers.h"

namespace sim {

namespace {

int SlotOption(const std::map<std::string, std::string>& options) {
    const int count = FocusChildPointCount();
    const auto given = options.find("--slot");
    if (given == options.end()) {
        return count > 0 ? 0 : -1;
    }
    long slot = 0;
    if (!ParseInteger(given->second, slot) || slot < 0 || slot >= count) {
        throw CommandError(count == 0 ? "the focus vessel has no child-side point for --slot"
                                      : "--slot wants a child-side point index from 0 to " +
                                            std::to_string(count - 1) + ", not " +
                                            QuotedInteger(given->second));
    }
    return static_cast<int>(slot);
}

// 0 when no range is given.
double RangeOption(const std::map<std::string, std::string>& options) {
    const auto given = options.find("--range");
    if (given == options.end()) {
        return 0;
    }
    double range = 0;
    if (!ParseReal(given->second, range) || !(range >= kLeastMapHalfSpan) ||
        range > kMostMapHalfSpan) {
        throw CommandError("--range wants metres from " + FormatNumber(kLeastMapHalfSpan) + " to " +
                           FormatNumber(kMostMapHalfSpan) + ", not " + QuotedReal(given->second));
    }
    return range;
}

}  // namespace

void RunMap(CommandContext& context, const ScriptLine& line) {
    const auto options = ParseCommandOptions(line, {"--slot", "--range", "--png"});
    if (options.count("--png") == 0) {
        throw CommandError("map needs --png FILE; " + UsageOf(line));
    }
    if (host::Focus() == nullptr) {
        throw CommandError("no focus vessel to draw the map around");
    }
    const int slot = SlotOption(options);
    const double range = RangeOption(options);
    // A given range shows a square: vessels out to its corners are on it.
    const MapScene scene = ReadMapScene(range > 0 ? range * std::sqrt(2.0) : kMapReach, slot,
                                        ReleaseAreaLengthOf(context, host::Focus()));
    const double halfSpan = range > 0 ? range : FitHalfSpan(scene);
    const std::unique_ptr<Font> font = LoadPictureFont(kMapFontPixels);
    SavePicture(context.options, options.at("--png"), DrawMapPicture(scene, halfSpan, *font));
    for (const LeftOutVessel& vessel : scene.leftOut) {
        context.out << "map left out " << vessel.name << ": " << vessel.why << '\n';
    }
}

}  // namespace sim
