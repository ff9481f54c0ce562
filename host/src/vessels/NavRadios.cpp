// Navigation transmitters and what receivers pick up: the vessels' transponders and their docks'
// instrument docking systems transmit on their channels while switched on; a receiver tuned to a
// channel picks up the nearest other vessel's transmitter on it. No surface beacon transmits.
#include "host/src/files/Log.h"
#include "host/src/vessels/VesselParts.h"

using namespace host::detail;

namespace {

// What a transmitter's NAVDATA gives as its power; the headless receivers hear every
// transmitter, whatever its range.
constexpr double kTransmitterPower = 1.0;

NavTransmitter* MakeTransmitter(DWORD type, VesselRecord& v, DockRecord* dock) {
    NavTransmitter* t = Parts().transmitters.Make();
    t->type = type;
    t->vessel = &v;
    t->dock = dock;
    // The text is built once, from the name the vessel has at this moment, and stored in the
    // transmitter because oapiGetNavData hands out a pointer to it.
    t->descr = std::string(type == TRANSMITTER_XPDR ? "XPDR " : "IDS ") + v.name;
    return t;
}

NavTransmitter* TransponderOf(VesselRecord& v) {
    VisualSet& visuals = PartsOf(v).visuals;
    // Made on first need and then reused, so repeated calls give a module the same handle.
    if (visuals.xpdr == nullptr) {
        visuals.xpdr = MakeTransmitter(TRANSMITTER_XPDR, v, nullptr);
    }
    return visuals.xpdr;
}

NavTransmitter* IdsOf(DockRecord& d) {
    // One transmitter per dock, made on first need like the transponder; the dock's owner becomes
    // its vessel.
    if (d.idsTransmitter == nullptr) {
        d.idsTransmitter = MakeTransmitter(TRANSMITTER_IDS, *d.owner, &d);
    }
    return d.idsTransmitter;
}

// Whether the transmitter sends now, and on which channel.
bool Transmits(const NavTransmitter& t, DWORD& ch) {
    // Comes first because the channel and switch are read through the vessel's parts. On this
    // early return ch is left unset, so callers use it only after a true result.
    if (!t.alive || !t.vessel->alive || t.vessel->parts == nullptr) {
        return false;
    }
    if (t.type == TRANSMITTER_XPDR) {
        const VisualSet& visuals = t.vessel->parts->visuals;
        ch = visuals.transponderChannel;
        return visuals.transponder;
    }
    // Any type but a transponder is taken to have a dock, as MakeTransmitter is given one for each
    // docking system.
    ch = t.dock->idsChannel;
    return t.dock->alive && t.dock->ids;
}

VECTOR3 PositionOf(const NavTransmitter& t) {
    const VesselRecord& v = *t.vessel;
    // The dock's position is in the vessel's axes, so it is turned by the vessel's rotation before
    // being added to its global position. A transponder has no dock and sits at the vessel's
    // origin.
    return t.dock != nullptr ? v.pos + mul(v.rot, t.dock->pos) : v.pos;
}

NavTransmitter* LiveTransmitter(NAVHANDLE h, const char* call) {
    NavTransmitter* t = LivePart(Parts().transmitters, h, call, "navigation");
    DWORD ch = 0;
    // A transmitter that is switched off counts as no transmitter, though its handle stays the
    // same and answers again once it is switched on.
    return t != nullptr && Transmits(*t, ch) ? t : nullptr;
}

}  // namespace

NAVHANDLE VESSEL::GetTransponder() const {
    VesselRecord* v = SelfRecord(vessel, "GetTransponder");
    if (v == nullptr || !PartsOf(*v).visuals.transponder) {
        return nullptr;
    }
    return TransponderOf(*v);
}

NAVHANDLE VESSEL::GetIDS(DOCKHANDLE hDock) const {
    VesselRecord* v = SelfRecord(vessel, "GetIDS");
    DockRecord* d = v != nullptr ? LivePart(Parts().docks, hDock, "GetIDS", "dock") : nullptr;
    // The dock must be this vessel's own and have its docking system on; another vessel's live
    // dock gives null.
    if (d == nullptr || d->owner != v || !d->ids) {
        return nullptr;
    }
    return IdsOf(*d);
}

NAVHANDLE VESSEL::GetNavSource(DWORD n) const {
    VesselRecord* v = SelfRecord(vessel, "GetNavSource");
    if (v == nullptr || n >= PartsOf(*v).visuals.navChannels.size()) {
        return nullptr;
    }
    const DWORD wanted = PartsOf(*v).visuals.navChannels[n];
    NavTransmitter* nearest = nullptr;
    double nearestDist = 0;
    auto consider = [&](NavTransmitter* t) {
        DWORD ch = 0;
        if (!Transmits(*t, ch) || ch != wanted) {
            return;
        }
        const double d = dist(PositionOf(*t), v->pos);
        // Strictly nearer wins, so of two at equal distance the one met first stays: distances
        // 500, 300, 300 pick the second.
        if (nearest == nullptr || d < nearestDist) {
            nearest = t, nearestDist = d;
        }
    };
    for (VesselRecord* other : TheWorld().list) {
        // Vessels without parts are passed over, not given parts, since they have no transponder
        // or dock to send with.
        if (other == v || !other->alive || other->parts == nullptr) {
            continue;
        }
        // Tested before TransponderOf, which would otherwise make a transmitter for each vessel
        // that has its transponder off.
        if (other->parts->visuals.transponder) {
            consider(TransponderOf(*other));
        }
        for (DockRecord* d : other->parts->docks.docks) {
            // Only the switch is tested here; whether the dock is still alive is checked by
            // Transmits inside consider.
            if (d->ids) {
                consider(IdsOf(*d));
            }
        }
    }
    return nearest;
}

bool VESSEL::SetNavRecv(DWORD n, DWORD ch) const {
    return SetNavChannel(n, ch);
}

DWORD oapiGetNavType(NAVHANDLE hNav) {
    NavTransmitter* t = LiveTransmitter(hNav, "oapiGetNavType");
    return t != nullptr ? t->type : DWORD(TRANSMITTER_NONE);
}

int oapiGetNavData(NAVHANDLE hNav, NAVDATA* data) {
    NavTransmitter* t = LiveTransmitter(hNav, "oapiGetNavData");
    DWORD ch = 0;
    // LiveTransmitter has already tested this but drops the channel, so Transmits is asked again
    // to fill ch.
    if (t == nullptr || data == nullptr || !Transmits(*t, ch)) {
        return 1;
    }
    data->type = t->type;
    data->ch = ch;
    data->power = kTransmitterPower;
    // Points into the transmitter's own string: the caller must not free it and should copy it to
    // keep it.
    data->descr = t->descr.c_str();
    // The type decides which member is filled, so a reader has to check data->type before using
    // xpdr or ids.
    if (t->type == TRANSMITTER_XPDR) {
        data->xpdr.hVessel = t->vessel;
    } else {
        data->ids.hVessel = t->vessel;
        data->ids.hDock = t->dock;
    }
    return 0;
}

void oapiGetNavPos(NAVHANDLE hNav, VECTOR3* gpos) {
    NavTransmitter* t = LiveTransmitter(hNav, "oapiGetNavPos");
    // The position is always written when there is somewhere to put it, as zeros if nothing
    // transmits.
    if (gpos != nullptr) {
        *gpos = t != nullptr ? PositionOf(*t) : _V(0, 0, 0);
    }
}

float oapiGetNavFreq(NAVHANDLE hNav) {
    NavTransmitter* t = LiveTransmitter(hNav, "oapiGetNavFreq");
    DWORD ch = 0;
    if (t == nullptr || !Transmits(*t, ch)) {
        return 0.0f;
    }
    // Channels are evenly spaced: channel 0 is the base frequency and each further one adds a
    // step. The 0 returned above stands for no signal.
    return static_cast<float>(kNavChannelBase + kNavChannelStep * ch);
}
