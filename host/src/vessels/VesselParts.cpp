#include "vessels/VesselParts.h"

#include "attachments/Docking.h"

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

void EndVesselParts(VesselRecord& v) {
    if (!v.parts) {
        return;
    }
    UndockAll(v);
    VesselParts& p = *v.parts;
    for (ThrusterRecord* t : p.thrusters.thrusters) {
        t->alive = false;
    }
    for (ThrusterGroupRecord* g : p.thrusters.standard) {
        if (g != nullptr) {
            g->alive = false;
        }
    }
    for (ThrusterGroupRecord* g : p.thrusters.user) {
        g->alive = false;
    }
    for (StreamRecord* s : p.thrusters.streams) {
        s->alive = false;
    }
    for (DockRecord* d : p.docks.docks) {
        d->alive = false;
    }
    for (AnimationRecord& a : p.animations) {
        for (AnimationComponentRecord* c : a.components) {
            c->alive = false;
        }
    }
    for (AirfoilRecord* a : p.aero.airfoils) {
        a->alive = false;
    }
    for (ControlSurfaceRecord* c : p.aero.controlSurfaces) {
        c->alive = false;
    }
    v.parts.reset();
}

void ClearVesselParts() {
    PartTables& t = Parts();
    t.thrusters.Clear();
    t.groups.Clear();
    t.streams.Clear();
    t.docks.Clear();
    t.links.Clear();
    t.components.Clear();
    t.airfoils.Clear();
    t.controlSurfaces.Clear();
    t.meshes.Clear();
    t.globalMeshes.clear();
}

}  // namespace host::detail
