/*
 * Makes a vessel's parts on first use, ends them with the vessel and empties the shared handle
 * tables. Ending a part flags its record dead and takes it off the vessel's lists but frees no
 * record, so a handle to it can still be looked up and found dead.
 */
#include "host/src/vessels/VesselParts.h"

#include "host/src/attachments/Docking.h"

namespace host::detail {

void VesselPartsDeleter::operator()(VesselParts* parts) const {
    delete parts;
}

PartTables& Parts() {
    // Never destroyed, as the world is not: modules may still hold handles when the process ends.
    static PartTables* tables = new PartTables;
    return *tables;
}

VesselParts& PartsOf(VesselRecord& v) {
    if (!v.parts) {
        v.parts.reset(new VesselParts);
    }
    return *v.parts;
}

void EndThrusterGroups(ThrusterSet& set) {
    for (ThrusterGroupRecord*& g : set.standard) {
        if (g != nullptr) {
            g->alive = false;
            g = nullptr;
        }
    }
    for (ThrusterGroupRecord* g : set.user) {
        g->alive = false;
    }
    set.user.clear();
}

void EndVesselParts(VesselRecord& v) {
    if (!v.parts) {
        return;
    }
    UndockAll(v);
    VesselParts& p = *v.parts;
    auto end = [](auto& records) {
        for (auto* r : records) {
            r->alive = false;
        }
        records.clear();
    };
    EndThrusterGroups(p.thrusters);
    // The same records as in the thrusters list; a dead one left here would still be read by the
    // next step.
    p.thrusters.firing.clear();
    end(p.thrusters.thrusters);
    end(p.thrusters.streams);
    end(p.docks.docks);
    for (AnimationRecord& a : p.animations) {
        end(a.components);
    }
    p.animations.clear();
    end(p.aero.airfoils);
    end(p.aero.controlSurfaces);
}

void ClearVesselParts() {
    PartTables& t = Parts();
    // Forgets the handles only: thruster records lie in their vessel's own blocks and are freed
    // with its parts.
    t.thrusters.Clear();
    t.groups.Clear();
    t.streams.Clear();
    t.docks.Clear();
    t.links.Clear();
    t.components.Clear();
    t.airfoils.Clear();
    t.controlSurfaces.Clear();
    t.meshes.Clear();
    t.transmitters.Clear();
    t.globalMeshes.clear();
}

}  // namespace host::detail
