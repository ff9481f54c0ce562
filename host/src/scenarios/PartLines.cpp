/*
 * Carries thruster levels, dock links and the transponder channel between scenario text, the
 * VESSELSTATUS2 record and the vessel's parts. Thruster tokens go into the status's list, and
 * ApplyPartsStatus turns that list into levels. Dock tokens can't be acted on while a block is
 * read, so they wait in the vessel's docks.wanted until MakeScenarioDocks runs over all the loaded
 * vessels. In between, StartAtDock may give a vessel a provisional place and mark it unplaced,
 * which later decides which partner moves. A dock list in a status takes the shorter way through
 * DockAsListed; both ways end in DockAsAsked.
 */
#include "host/src/scenarios/PartLines.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "host/src/attachments/Attachments.h"
#include "host/src/attachments/Docking.h"
#include "host/src/files/Log.h"
#include "host/src/files/TextFields.h"
#include "host/src/scenarios/StateLines.h"
#include "host/src/vessels/ThrusterParts.h"
#include "host/src/vessels/VesselParts.h"
#include "host/src/vessels/VesselState.h"
#include "host/src/world/Bodies.h"
#include "host/src/world/Frames.h"
#include "host/src/world/Thrust.h"

namespace host::detail {

namespace {

// Where a vessel placed by its dock starts: above its body, until the dock moves it.
constexpr double kDockStartHeight = 1000.0;  // [m]
// The highest radio channel (XPDR).
constexpr DWORD kMaxChannel = 639;

// Calls TAKE on every token of REST, the text after KEYWORD; a token it refuses is logged and
// skipped. The number of tokens taken.
template <typename Take>
size_t EachToken(const char* keyword, std::string_view rest, const VesselRecord& v,
                 const char* form, Take&& take) {
    // REST is this function's own copy of the view, so taking words off its front leaves the
    // caller's text alone. An empty word ends the loop.
    size_t taken = 0;
    for (std::string_view token = NextWord(rest); !token.empty(); token = NextWord(rest)) {
        if (take(token)) {
            ++taken;
        } else {
            WriteLog("Host: vessel " + v.name + ": " + keyword + " token " + Excerpt(token) +
                     " is not " + form + ", skipped");
        }
    }
    return taken;
}

// The sign is tested before the cast, since -1 as a size_t would be a huge index. Null means that
// the vessel has no such dock.
DockRecord* DockAt(VesselRecord& v, int index) {
    const std::vector<DockRecord*>& docks = PartsOf(v).docks.docks;
    return index >= 0 && static_cast<size_t>(index) < docks.size() ? docks[index] : nullptr;
}

// Reads a.parts without a test, so A must have parts; B needs none.
bool Linked(const VesselRecord& a, const VesselRecord& b) {
    for (const DockLink* link : a.parts->docks.links) {
        if (LinkPartner(*link, a) == &b) {
            return true;
        }
    }
    return false;
}

// An empty result means docked, and the callers log only a text that isn't empty. NONE therefore
// has to fall through to the empty string.
std::string RefusalText(DockRefusal refusal, const DockEnd& follower, const DockEnd& leader) {
    switch (refusal) {
        case DockRefusal::FOLLOWER_DOCK_BUSY:
            return "dock " + std::to_string(follower.index) + " of " + follower.vessel->name +
                   " is taken";
        case DockRefusal::LEADER_DOCK_BUSY:
            return "dock " + std::to_string(leader.index) + " of " + leader.vessel->name +
                   " is taken";
        case DockRefusal::SAME_STRUCTURE:
            return "the two are docked or attached together already";
        case DockRefusal::ATTACHED:
            return follower.vessel->name + " hangs from an attachment parent";
        case DockRefusal::NONE:
            break;
    }
    return std::string();
}

// Docks MOVER's dock to PARTNER's as a state asks; the reason when it cannot, else empty.
std::string DockAsAsked(VesselRecord& mover, int moverDock, VesselRecord& partner, int partnerDock,
                        const std::string& what) {
    // A missing dock is logged here but does not stop the docking: DockTo still gets the end with
    // its null dock, and only its refusal becomes the returned reason. The result can thus be
    // empty although a line was logged.
    DockEnd follower{&mover, DockAt(mover, moverDock), moverDock};
    DockEnd leader{&partner, DockAt(partner, partnerDock), partnerDock};
    for (const DockEnd* end : {&follower, &leader}) {
        if (end->dock == nullptr) {
            WriteLog(what + end->vessel->name + " has no dock " + std::to_string(end->index) +
                     "; " + mover.name + " stands at the centre of " + partner.name);
        }
    }
    return RefusalText(DockTo(follower, leader, true), follower, leader);
}

}  // namespace

// Good tokens collect in a local vector first, which is what keeps the status untouched when none
// is good. With "0:1 x 2:0.5", x is logged and two entries are added.
bool ParseThrusterLevels(std::string_view rest, VESSELSTATUS2& status, VesselRecord& v) {
    std::vector<VESSELSTATUS2::THRUSTSPEC> entries;
    size_t taken = EachToken("THLEVEL", rest, v, "i:level", [&](std::string_view token) {
        int i = 0;
        double l = 0;
        if (!ParseIndexLevel(token, i, l)) {
            return false;
        }
        entries.push_back({static_cast<DWORD>(i), l});
        return true;
    });
    if (taken == 0) {
        return false;
    }
    // The status holds just a pointer and a count, and the local vector dies with this call. The
    // entries therefore go through levelLists, which belongs to the vessel's parts.
    PartsOf(v).thrusters.levelLists.Append(status.thruster, status.nthruster, entries);
    return true;
}

bool ParseDockInfo(std::string_view rest, VesselRecord& v) {
    std::vector<DockSet::Wanted> wanted;
    size_t taken = EachToken("DOCKINFO", rest, v, "i:j,partner", [&](std::string_view token) {
        int i = 0, j = 0;
        std::string_view name;
        if (!ParseIndexPair(token, i, j, name)) {
            return false;
        }
        wanted.push_back({i, j, std::string(name)});
        return true;
    });
    if (taken == 0) {
        return false;
    }
    // Added at the end, so a second DOCKINFO line extends the first. Partners stay names here
    // because theirs may be a block not loaded yet.
    std::vector<DockSet::Wanted>& list = PartsOf(v).docks.wanted;
    list.insert(list.end(), wanted.begin(), wanted.end());
    return true;
}

void WritePartLines(FILEHANDLE scn, const VesselRecord& v) {
    if (!v.parts) {
        return;
    }
    const VesselParts& p = *v.parts;
    const std::vector<ThrusterRecord*>& thrusters = p.thrusters.thrusters;
    // Without this test a vessel with all its thrusters off would get a THLEVEL line with no
    // tokens.
    if (std::any_of(thrusters.begin(), thrusters.end(),
                    [](const ThrusterRecord* t) { return t->level > 0; })) {
        PutStateLine(scn, "THLEVEL", [&](std::string& out) {
            for (size_t i = 0; i < thrusters.size(); ++i) {
                if (thrusters[i]->level > 0) {
                    // The test is on the text and not on i, because thrusters at level 0 are
                    // passed over: levels 0, 0.5, 1 give tokens for 1 and 2, with one space
                    // between them.
                    if (!out.empty()) {
                        out += ' ';
                    }
                    AppendInt(out, static_cast<long long>(i));
                    out += ':';
                    AppendNumber(out, thrusters[i]->level);
                }
            }
        });
    }
    if (!p.docks.links.empty()) {
        PutStateLine(scn, "DOCKINFO", [&](std::string& out) {
            // Both partners write the same link, each from its own side: A has "0:1,B" where B has
            // "1:0,A". On loading, MakeScenarioDocks finds the second already linked and passes
            // over it.
            for (const DockLink* link : p.docks.links) {
                const VesselRecord& partner = *LinkPartner(*link, v);
                if (!out.empty()) {
                    out += ' ';
                }
                AppendInt(out, LinkDockIndex(*link, v));
                out += ':';
                AppendInt(out, LinkDockIndex(*link, partner));
                out.append(",").append(partner.name);
            }
        });
    }
    if (p.visuals.transponder) {
        PutStateLine(scn, "XPDR",
                     [&](std::string& out) { AppendInt(out, p.visuals.transponderChannel); });
    }
}

// Fields that don't apply keep what the caller put there: vrot for a landed vessel, xpdr for one
// without a transponder.
void FillPartsStatus(const VesselRecord& v, VESSELSTATUS2& status) {
    if (!IsLanded(v)) {
        status.vrot = SpinOf(v);
    }
    if (v.parts && v.parts->visuals.transponder) {
        status.xpdr = v.parts->visuals.transponderChannel;
    }
}

void ApplyPartsStatus(VesselRecord& v, const VESSELSTATUS2& s) {
    auto what = [&] { return "Host: state of " + v.name + ": "; };  // made only for a log line
    // The reset must come before the list, or it would wipe the levels just set. With both flags,
    // three thrusters and a list of only 1:0.5, thrusters 0 and 2 end up off.
    if ((s.flag & VS_THRUSTRESET) && v.parts) {
        for (ThrusterRecord* t : v.parts->thrusters.thrusters) {
            SetLevel(*t, 0.0);
            t->stepLevel = 0;
        }
    }
    if ((s.flag & VS_THRUSTLIST) && s.nthruster > 0) {
        if (s.thruster == nullptr) {
            WriteLog(what() + "a thruster list of " + std::to_string(s.nthruster) +
                     " entries without entries, ignored");
        }
        const std::vector<ThrusterRecord*>& thrusters = PartsOf(v).thrusters.thrusters;
        for (DWORD i = 0; s.thruster != nullptr && i < s.nthruster; ++i) {
            const auto& entry = s.thruster[i];
            // An index past the end or a level that is NaN or infinite costs only its own entry;
            // the rest of the list is still applied.
            if (entry.idx < thrusters.size() && std::isfinite(entry.level)) {
                SetLevel(*thrusters[entry.idx], entry.level);
            } else {
                WriteLog(what() + "no thruster " + std::to_string(entry.idx));
            }
        }
    }
    // Channel 0 counts as no channel given, so a zeroed status leaves the present one. Values
    // above 639 are ignored without a log line.
    if (v.parts && v.parts->visuals.transponder && s.xpdr != 0 && s.xpdr <= kMaxChannel) {
        v.parts->visuals.transponderChannel = s.xpdr;
    }
    if (s.status != 0) {
        StopTurning(v);  // on the ground
    }
}

void DockAsListed(VesselRecord& v, const VESSELSTATUS2& s) {
    std::string what = "Host: state of " + v.name + ": ";
    if ((s.flag & VS_DOCKINFOLIST) && s.ndockinfo > 0) {
        if (s.dockinfo == nullptr) {
            WriteLog(what + "a dock list of " + std::to_string(s.ndockinfo) +
                     " entries without entries, ignored");
        }
        for (DWORD i = 0; s.dockinfo != nullptr && i < s.ndockinfo; ++i) {
            const auto& entry = s.dockinfo[i];
            VesselRecord* partner = FindVessel(entry.rvessel);
            std::string why;
            if (partner == nullptr || partner == &v) {
                why = partner == nullptr ? "invalid partner vessel handle"
                                         : "a vessel cannot dock to itself";
            } else {
                // The status's dock numbers are unsigned; one too large for an int turns negative
                // and DockAt answers null.
                why = DockAsAsked(v, static_cast<int>(entry.idx), *partner,
                                  static_cast<int>(entry.ridx), what);
            }
            if (!why.empty()) {
                WriteLog(what + why + "; not docked");
            }
        }
    }
}

bool StartAtDock(VesselRecord& v, VESSELSTATUS2& status) {
    if (!v.parts || v.parts->docks.wanted.empty()) {
        return false;
    }
    Body* body = status.rbody != nullptr ? FindBody(status.rbody) : v.body;
    // A status that was never given a position has rpos of length 0, which lies inside any body,
    // and so qualifies. A landed vessel or one at or beyond the radius keeps its own place.
    if (body == nullptr || status.status != 0 || length(status.rpos) >= body->radius) {
        return false;
    }
    status.rbody = body;
    // The direction is arbitrary; the point only has to lie outside the body, here 1000 m above
    // its mean radius on the x axis.
    status.rpos = _V(body->radius + kDockStartHeight, 0, 0);
    status.rvel = _V(0, 0, 0);
    v.parts->docks.unplaced = true;
    return true;
}

void MakeScenarioDocks(const std::vector<VesselRecord*>& loaded) {
    const bool anyWanted = std::any_of(loaded.begin(), loaded.end(), [](const VesselRecord* v) {
        return v->alive && v->parts && !v->parts->docks.wanted.empty();
    });
    if (!anyWanted) {
        return;  // most scenarios dock nothing
    }
    // File position of each loaded vessel, used to break ties between partners.
    std::map<const VesselRecord*, size_t> order;
    for (size_t i = 0; i < loaded.size(); ++i) {
        order[loaded[i]] = i;
    }
    // True when A comes after B in the file. A vessel that was in the world before this load is
    // not in the map and counts as earlier, so in a tie the loaded one goes to it.
    auto later = [&](const VesselRecord* a, const VesselRecord* b) {
        auto ia = order.find(a), ib = order.find(b);
        return ia != order.end() && (ib == order.end() || ia->second > ib->second);
    };
    for (VesselRecord* v : loaded) {
        if (!v->alive || !v->parts) {
            continue;
        }
        std::vector<DockSet::Wanted> wanted;
        // Swapping empties the vessel's list, so each request is tried once, whatever its outcome.
        wanted.swap(v->parts->docks.wanted);
        for (const DockSet::Wanted& w : wanted) {
            std::string what = "Host: scenario: DOCKINFO of " + v->name + ": ";
            VesselRecord* partner = FindVesselByName(w.name);
            if (partner == nullptr || partner == v) {
                WriteLog(what +
                         (partner == nullptr ? "no partner vessel \"" + w.name + "\""
                                             : std::string("it names itself")) +
                         "; left where it stands");
                continue;
            }
            if (Linked(*v, *partner)) {
                continue;  // the partner's own line made the link
            }
            bool selfPlaced = !v->parts->docks.unplaced;
            bool partnerPlaced = !partner->parts || !partner->parts->docks.unplaced;
            // When just one of the two has a place, the other moves: v unplaced and partner placed
            // gives true. Otherwise file order decides. A partner without parts can't be marked
            // unplaced and counts as placed.
            bool moves = selfPlaced != partnerPlaced ? !selfPlaced : later(v, partner);
            // The mover goes first, so the second call swaps the dock numbers along with the
            // vessels.
            std::string why = moves ? DockAsAsked(*v, w.own, *partner, w.partner, what)
                                    : DockAsAsked(*partner, w.partner, *v, w.own, what);
            if (!why.empty()) {
                WriteLog(what + why + "; left where it stands");
            }
        }
    }
    // Cleared only after all requests are done, because a vessel's mark is also read by the lines
    // of partners further down the file.
    for (VesselRecord* v : loaded) {
        if (v->alive && v->parts) {
            v->parts->docks.unplaced = false;
        }
    }
}

}  // namespace host::detail
