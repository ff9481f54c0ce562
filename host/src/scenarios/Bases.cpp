// Base files as the simulator's users have them: a Name and a Location (longitude, latitude in
// degrees), and an object list in which each LPAD object is a landing pad whose POS is its
// offset from the base in metres (x east, y up, z north). Pads count from 1 in file order.
#include "scenarios/Bases.h"

#include <cmath>
#include <filesystem>
#include <memory>

#include "files/Log.h"
#include "files/Paths.h"
#include "files/TextFields.h"
#include "files/TextHandle.h"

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
                double r = body.radius;
                base->pads.back() = {base->lng + offset[0] / (r * std::cos(base->lat)),
                                     base->lat + offset[2] / r};
            }
        }
    }
    return base;
}

}  // namespace

Base* FindBaseByName(Body& body, const std::string& name) {
    World& w = TheWorld();
    for (auto& b : w.bases) {
        if (b->body == &body && EqualsNoCase(b->name, name)) {
            return b.get();
        }
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string folder = FindPath("Config/" + body.name + "/Base");
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& file = it->path();
        if (!EqualsNoCase(file.extension().string(), ".cfg")) {
            continue;
        }
        std::unique_ptr<Base> base = ReadBase(body, file.string(), file.stem().string());
        if (base != nullptr && EqualsNoCase(base->name, name)) {
            w.baseSet.insert(base.get());
            w.bases.push_back(std::move(base));
            return w.bases.back().get();
        }
    }
    return nullptr;
}

Base* FindBase(OBJHANDLE h) {
    World& w = TheWorld();
    return h != nullptr && w.baseSet.count(h) != 0 ? static_cast<Base*>(h) : nullptr;
}

}  // namespace host::detail
