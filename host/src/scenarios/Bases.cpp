// Base files as the simulator's users have them: a Name and a Location (longitude, latitude in
// degrees), and an object list in which each LPAD object is a landing pad whose POS is its
// offset from the base in metres, taken as the simulator's Pad_EquPos takes it: x to the south,
// y up, z to the east. Pads count from 1 in file order.
#include "host/src/scenarios/Bases.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "host/src/files/Log.h"
#include "host/src/files/Paths.h"
#include "host/src/files/TextFields.h"
#include "host/src/files/TextFile.h"
#include "host/src/world/Frames.h"

namespace host::detail {

namespace {

// The value of "Name = ..." style lines before the object list; empty when absent.
std::string ItemOf(const std::vector<std::string>& lines, std::string_view item) {
    for (const std::string& line : lines) {
        std::string_view text = StripComment(line);
        if (EqualsNoCase(text, "BEGIN_OBJECTLIST")) {
            break;
        }
        size_t equals = text.find('=');
        if (equals != std::string_view::npos && EqualsNoCase(Trim(text.substr(0, equals)), item)) {
            return std::string(Trim(text.substr(equals + 1)));
        }
    }
    return std::string();
}

std::unique_ptr<Base> ReadBase(Body& body, const std::string& path, const std::string& stem) {
    std::vector<std::string> lines;
    if (!ReadTextLines(path, lines)) {
        return nullptr;
    }
    auto base = std::make_unique<Base>();
    base->body = &body;
    base->name = ItemOf(lines, "Name");
    if (base->name.empty()) {
        base->name = stem;
    }
    double location[2] = {0, 0};
    if (ScanDoubles(ItemOf(lines, "Location"), location, 2) != 2) {
        WriteLog("Host: base file " + path + " has no Location; the base is not used");
        return nullptr;
    }
    base->lng = location[0] * RAD;
    base->lat = location[1] * RAD;
    bool inList = false, inPad = false;
    for (const std::string& line : lines) {
        std::string_view text = StripComment(line);
        std::vector<std::string_view> words = SplitWords(text);
        if (words.empty()) {
            continue;
        }
        if (!inList) {
            inList = EqualsNoCase(text, "BEGIN_OBJECTLIST");
        } else if (EqualsNoCase(text, "END_OBJECTLIST")) {
            break;
        } else if (EqualsNoCase(text, "END")) {
            inPad = false;
        } else if (StartsWithNoCase(words[0], "LPAD")) {
            inPad = true;
            base->pads.emplace_back(base->lng, base->lat);  // until its POS says otherwise
        } else if (inPad && EqualsNoCase(words[0], "POS")) {
            double offset[3];
            if (ScanDoubles(text.substr(3), offset, 3) == 3) {
                const double r = body.radius;
                const double south = offset[0], east = offset[2];
                base->pads.back() = {base->lng + east / (r * std::cos(base->lat)),
                                     base->lat - south / r};
            }
        }
    }
    return base;
}

// The bases of BODY, its base files read the first time.
void ReadBasesOf(Body& body) {
    World& w = TheWorld();
    if (std::find(w.basesRead.begin(), w.basesRead.end(), &body) != w.basesRead.end()) {
        return;
    }
    w.basesRead.push_back(&body);
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string folder = FindPath("Config/" + body.name + "/Base");
    std::vector<fs::path> files;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (EqualsNoCase(it->path().extension().string(), ".cfg")) {
            files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end());  // the same bases in the same order on every disk
    for (const fs::path& file : files) {
        if (std::unique_ptr<Base> base = ReadBase(body, file.string(), file.stem().string())) {
            w.bases.push_back(std::move(base));
        }
    }
}

}  // namespace

Base* FindBaseByName(Body& body, const std::string& name) {
    ReadBasesOf(body);
    for (auto& b : TheWorld().bases) {
        if (b->body == &body && EqualsNoCase(b->name, name)) {
            return b.get();
        }
    }
    return nullptr;
}

Base* FindBase(OBJHANDLE h) {
    if (h == nullptr) {
        return nullptr;
    }
    for (auto& b : TheWorld().bases) {
        if (b.get() == h) {
            return b.get();
        }
    }
    return nullptr;
}

bool FindPadAt(Body& body, double lng, double lat, Base*& base, int& pad) {
    ReadBasesOf(body);
    const VECTOR3 at = HorizonUp(lng, lat) * body.radius;
    double nearest = kPadRadius;
    bool found = false;
    for (auto& b : TheWorld().bases) {
        if (b->body != &body) {
            continue;
        }
        for (size_t i = 0; i < b->pads.size(); ++i) {
            const auto& p = b->pads[i];
            double d = length(HorizonUp(p.first, p.second) * body.radius - at);
            if (d <= nearest) {
                nearest = d;
                base = b.get();
                pad = static_cast<int>(i);
                found = true;
            }
        }
    }
    return found;
}

}  // namespace host::detail
