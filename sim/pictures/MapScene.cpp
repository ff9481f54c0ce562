/*
 * Builds the map's picture of the moment from the simulator's vessels. ReadMapScene walks the
 * host's list, takes each vessel's global position into the focus vessel's frame, drops those that
 * cannot be drawn or lie too far, and only then reads heading, parent and child points of the
 * rest. Dropping the local y makes the view from above follow the focus vessel's own up axis, so
 * it tilts with that vessel. No state is kept between calls: the focus vessel is looked up afresh
 * each time.
 */
#include "sim/pictures/MapScene.h"

#include <algorithm>
#include <cmath>

#include "host/Control.h"
#include "sim/pictures/ReleaseGrid.h"

namespace sim {

namespace {

VESSEL* FocusVessel() {
    OBJHANDLE focus = host::Focus();
    return focus != nullptr ? oapiGetVesselInterface(focus) : nullptr;
}

GroundPoint Seen(const VESSEL& focus, const VECTOR3& global) {
    VECTOR3 local;
    focus.Global2Local(global, local);
    return {local.x, local.z};
}

GroundPoint LocalSeen(const VESSEL& focus, const VESSEL& vessel, const VECTOR3& local) {
    VECTOR3 global;
    vessel.Local2Global(local, global);
    return Seen(focus, global);
}

// Takes a point one metre ahead of the vessel through the same transforms as its centre and
// normalises the difference; `centre` must already be in the focus frame. A nose pitched up 60
// degrees over the focus vessel's bow gives (0, 0.5), which becomes (0, 1).
GroundPoint Forward(const VESSEL& focus, const VESSEL& vessel, GroundPoint centre) {
    const GroundPoint nose = LocalSeen(focus, vessel, _V(0, 0, 1));
    const double dx = nose.x - centre.x;
    const double dz = nose.z - centre.z;
    const double length = std::hypot(dx, dz);
    // A vessel pointing straight up or down has no heading seen from above, nor one whose
    // orientation is no number.
    if (!(length >= 1e-6) || !std::isfinite(length)) {
        return {0, 0};
    }
    return {dx / length, dz / length};
}

std::vector<GroundPoint> ChildPoints(const VESSEL& focus, const VESSEL& vessel) {
    std::vector<GroundPoint> points;
    const DWORD count = vessel.AttachmentCount(false);
    for (DWORD i = 0; i < count; ++i) {
        VECTOR3 pos, dir, rot;
        vessel.GetAttachmentParams(vessel.GetAttachmentHandle(false, i), pos, dir, rot);
        points.push_back(LocalSeen(focus, vessel, pos));
    }
    return points;
}

// The parent's child-side point that holds `child`, or -1.
int HoldingPoint(const std::string& parentName, OBJHANDLE child) {
    // The lookup by name takes a non-const char pointer, hence the copy.
    std::string name = parentName;
    OBJHANDLE handle = oapiGetVesselByName(name.data());
    VESSEL* parent = handle != nullptr ? oapiGetVesselInterface(handle) : nullptr;
    if (parent == nullptr) {
        return -1;
    }
    const DWORD count = parent->AttachmentCount(false);
    for (DWORD i = 0; i < count; ++i) {
        if (parent->GetAttachmentStatus(parent->GetAttachmentHandle(false, i)) == child) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

const char* WhyNotDrawn(GroundPoint centre, double size) {
    if (!std::isfinite(centre.x) || !std::isfinite(centre.z)) {
        return "its position is not finite";
    }
    return std::isfinite(size) ? nullptr : "its size is not finite";
}

int FocusChildPointCount() {
    VESSEL* focus = FocusVessel();
    return focus != nullptr ? static_cast<int>(focus->AttachmentCount(false)) : 0;
}

MapScene ReadMapScene(double reach, int slot, int releaseAreaLength) {
    MapScene scene;
    scene.reach = reach;
    VESSEL* focus = FocusVessel();
    if (focus == nullptr) {
        return scene;
    }
    const DWORD count = oapiGetVesselCount();
    for (DWORD i = 0; i < count; ++i) {
        OBJHANDLE handle = oapiGetVesselByIndex(static_cast<int>(i));
        VESSEL* vessel = handle != nullptr ? oapiGetVesselInterface(handle) : nullptr;
        host::VesselInfo info;
        if (vessel == nullptr || !host::Inspect(handle, info)) {
            continue;
        }
        MapVessel shown;
        shown.centre = Seen(*focus, info.globalPos);
        // This must come before the distance test: a NaN distance compares false with `reach` and
        // would let the vessel through.
        if (const char* why = WhyNotDrawn(shown.centre, info.size)) {
            scene.leftOut.push_back({info.name, why});
            continue;
        }
        // Only the centre counts, and the limit itself is still shown: with a reach of 100, a
        // centre at (60, 80) stays.
        if (std::hypot(shown.centre.x, shown.centre.z) > reach) {
            ++scene.fartherCount;
            continue;
        }
        shown.index = static_cast<int>(i);
        shown.name = info.name;
        shown.focus = vessel == focus;
        shown.landed = info.landed;
        shown.size = info.size;
        shown.forward = Forward(*focus, *vessel, shown.centre);
        shown.parent = info.parent;
        // -1 also results when the named parent is not found or none of its points holds this
        // vessel.
        shown.parentPoint = info.parent.empty() ? -1 : HoldingPoint(info.parent, handle);
        shown.childPoints = ChildPoints(*focus, *vessel);
        scene.vessels.push_back(shown);
    }
    // A slot out of range leaves the scene's slot at -1 and its grid empty.
    if (slot >= 0 && slot < FocusChildPointCount()) {
        scene.slot = slot;
        scene.releaseAreaLength = releaseAreaLength;
        // ChildPoints yields one entry per index, so the slot indexes it directly. An area of 200
        // m with a reach of 100 gets rows to 100 m, while releaseAreaLength keeps 200.
        scene.releaseGrid = ReleaseGridPoints(ChildPoints(*focus, *focus)[slot],
                                              std::min<double>(releaseAreaLength, reach));
    }
    return scene;
}

}  // namespace sim
