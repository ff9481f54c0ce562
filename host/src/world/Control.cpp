// The host's control interface for tests and the runner: tree, time, focus, log, events,
// refusals and inspection.
#include <filesystem>

#include "host/src/attachments/Attachments.h"
#include "host/src/files/Log.h"
#include "host/src/files/MeshFiles.h"
#include "host/src/vessels/VesselLife.h"
#include "host/src/vessels/VesselState.h"
#include "host/src/world/Bodies.h"
#include "host/src/world/Frames.h"
#include "host/src/world/Motion.h"
#include "host/src/world/World.h"

using namespace host::detail;

namespace host {

namespace {

// Vessels end before the bodies are set up again, because a vessel record points at its body.
// Refusals and events are cleared last, so whatever the ending vessels post is dropped with the
// rest.
void ResetSimulation() {
    World& w = TheWorld();
    EndAllVessels();
    UseBuiltInBodies(w);
    w.simTime = 0;
    w.bodyTime = 0;
    w.simStep = 0;
    // A default-constructed World supplies the start date, so its initial value is written in one
    // place only.
    w.startMjd = World().startMjd;
    w.refusals.clear();
    w.events.clear();
}

}  // namespace

// A path that is no folder is turned down before anything is reset, so the running simulation
// survives it. A false after a failed change of folder comes once the simulation has been reset,
// with the log left as it was.
bool OpenTree(const std::string& dir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        return false;
    }
    ResetSimulation();
    std::filesystem::current_path(dir, ec);
    if (ec) {
        return false;
    }
    ClearLog();  // the log starts afresh in the new folder
    return true;
}

void Reset() {
    ResetSimulation();
    ClearLog();
}

void Step(double dt) {
    StepWorld(dt);
}

void EndFrame() {
    FinishDeletions();
}

double SimTime() {
    return TheWorld().simTime;
}

// Success is judged by where the focus ends up after the call, not by the call having been made.
// An unknown name or a vessel that does not accept focus changes nothing.
bool SetFocus(const std::string& vesselName) {
    VesselRecord* v = FindVesselByName(vesselName);
    if (v == nullptr || !v->focusEnabled) {
        return false;
    }
    oapiSetFocusObject(v);
    return TheWorld().focus == v;
}

OBJHANDLE Focus() {
    return TheWorld().focus;
}

const std::vector<std::string>& Log() {
    return LogLines();
}

std::vector<std::string> TakeLog() {
    return TakeNewLogLines();
}

void PostEvent(const std::string& line) {
    TheWorld().events.push_back(line);
}

// The swap hands over the lines and empties the world's list in one move, so each event is
// delivered once and a second call straight after returns an empty list.
std::vector<std::string> TakeEvents() {
    std::vector<std::string> events;
    events.swap(TheWorld().events);
    return events;
}

void Refuse(Refusal operation, const std::string& name) {
    TheWorld().refusals.emplace_back(operation, name);
}

void ClearRefusals() {
    TheWorld().refusals.clear();
}

// An unknown handle leaves INFO untouched. A vessel without an interface reports no ground contact
// and its empty mass; its body must be set, since position and name are read through it.
bool Inspect(OBJHANDLE vessel, VesselInfo& info) {
    VesselRecord* v = FindVessel(vessel);
    if (v == nullptr) {
        return false;
    }
    info.name = v->name;
    info.className = v->className;
    info.landed = IsLanded(*v);
    info.groundContact = v->iface != nullptr && v->iface->GroundContact();
    info.deleted = v->deleting;
    VesselRecord* parent = ParentOf(*v);
    info.parent = parent != nullptr ? parent->name : "";
    info.mass = v->iface != nullptr ? v->iface->GetMass() : v->emptyMass;
    info.size = v->size;
    info.globalPos = v->pos;
    double rad;
    EquatorialPosition(*v->body, v->pos, info.longitude, info.latitude, rad);
    info.heading = HeadingOf(*v);
    info.altitude = AltitudeOf(*v);
    info.body = v->body->name;
    return true;
}

std::vector<std::string> Meshes(OBJHANDLE vessel) {
    VesselRecord* v = FindVessel(vessel);
    return v != nullptr ? v->meshes : std::vector<std::string>{};
}

std::string MeshFile(const std::string& meshName) {
    return MeshFilePath(meshName);
}

// The pointers still belong to the vessel's record and hold only while it keeps its emitters. An
// unknown handle gives an empty list, the same as a vessel without lights.
std::vector<const LightEmitter*> Lights(OBJHANDLE vessel) {
    std::vector<const LightEmitter*> lights;
    if (VesselRecord* v = FindVessel(vessel)) {
        for (const auto& le : v->lights) {
            lights.push_back(le.get());
        }
    }
    return lights;
}

std::vector<const BEACONLIGHTSPEC*> Beacons(OBJHANDLE vessel) {
    std::vector<const BEACONLIGHTSPEC*> beacons;
    if (VesselRecord* v = FindVessel(vessel)) {
        beacons.assign(v->beacons.begin(), v->beacons.end());
    }
    return beacons;
}

}  // namespace host
