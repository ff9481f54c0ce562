// Scenarios: loading vessels, their states and links from a file, and saving them back.
#include <filesystem>

#include "host/src/attachments/Attachments.h"
#include "host/src/attachments/Docking.h"
#include "host/src/files/LineHandles.h"
#include "host/src/files/Log.h"
#include "host/src/files/Paths.h"
#include "host/src/files/TextFields.h"
#include "host/src/scenarios/PartLines.h"
#include "host/src/scenarios/ScenarioFile.h"
#include "host/src/scenarios/StateLines.h"
#include "host/src/vessels/ClassFiles.h"
#include "host/src/vessels/VesselLife.h"
#include "host/src/vessels/VesselState.h"
#include "host/src/world/Bodies.h"

namespace host::detail {

namespace {

// The record clbkLoadStateEx receives, as the simulator hands it out: zeroed, version 2, every
// list flag set, no pad.
VESSELSTATUS2 LoadingStatus() {
    VESSELSTATUS2 status{};
    status.version = 2;
    status.flag = VS_FUELRESET | VS_FUELLIST | VS_THRUSTRESET | VS_THRUSTLIST | VS_DOCKINFOLIST;
    status.port = -1;
    return status;
}

// Stands CHILD, which has no place of its own, where its parent's centre is.
void StandAtCentreOf(VesselRecord& child, const VesselRecord& parent) {
    child.body = parent.body;
    child.pos = parent.pos;
    child.vel = parent.vel;
    child.rot = parent.rot;
    child.landed = IsLanded(parent);
    child.contact = child.landed;
    child.scenarioLink.placesIt = false;  // it has a place now
    PlaceChildren(child);
}

// The system a scenario names becomes the world's; a world that holds vessels keeps its bodies,
// which they stand on.
void UseScenarioSystem(const std::string& path, const std::string& system) {
    World& w = TheWorld();
    if (w.list.empty()) {
        UseSystem(system);
    } else if (!EqualsNoCase(system, w.system)) {
        WriteLog("Host: scenario " + path + " names the system " + system +
                 "; the world has vessels and keeps the bodies of " + w.system);
    }
}

// The link the child's ATTACHED line asks for, with a log line when it cannot be made. A child
// that has no place but its link and cannot be linked stands at its parent's centre, when there
// is a parent.
void MakeLink(VesselRecord& child) {
    const VesselRecord::ScenarioLink& s = child.scenarioLink;
    std::string what = "Host: scenario: ATTACHED of " + child.name + ": ";
    const std::string unlinked = s.placesIt ? "; it stands at its parent's centre" : "; left free";
    VesselRecord* parent = FindVesselByName(s.parent);
    if (parent == nullptr) {
        WriteLog(what + "no parent vessel \"" + s.parent + "\"" +
                 (s.placesIt ? "; the vessel has no place of its own" : "; left free"));
        return;
    }
    if (parent == &child) {  // no parent to stand at
        WriteLog(what + "it names itself" +
                 (s.placesIt ? "; the vessel has no place of its own" : "; left free"));
        return;
    }
    const char* why = nullptr;
    std::string missing;
    if (static_cast<size_t>(s.childPoint) >= child.parentPoints.size()) {
        missing = "no parent-side point " + std::to_string(s.childPoint);
    } else if (static_cast<size_t>(s.parentPoint) >= parent->childPoints.size()) {
        missing = "parent " + parent->name + " has no point " + std::to_string(s.parentPoint);
    } else {
        AttachmentRecord* point = parent->childPoints[s.parentPoint];
        AttachmentRecord* childPoint = child.parentPoints[s.childPoint];
        why = AttachRefusal(*parent, &child, point, childPoint);
        if (why == nullptr) {
            Link(*point, *childPoint);
            return;
        }
    }
    WriteLog(what + (why != nullptr ? std::string(why) : missing) + unlinked);
    if (s.placesIt) {
        StandAtCentreOf(child, *parent);
    }
}

// Destroys the vessels that have no place: linked to nothing (their parent missing, or skipped
// in turn), in file order; the rest keep theirs.
void DropUnplaced(const std::string& path, const std::vector<VesselRecord*>& created) {
    for (;;) {
        std::vector<VesselRecord*> unplaced;
        for (VesselRecord* v : created) {
            if (v->alive && v->scenarioLink.placesIt && ParentOf(*v) == nullptr) {
                WriteLog("Host: scenario " + path + ": vessel " + v->name +
                         " skipped: it has no place of its own and no parent to place it");
                unplaced.push_back(v);
            }
        }
        if (unplaced.empty()) {
            return;
        }
        DestroyUnplaced(unplaced);  // their children, placed by them alone, go next
    }
}

// The vessel of one block: made, its state read by clbkLoadStateEx into the record and applied
// from it (clbkSetStateEx is not called at load). Null, with a log line naming the vessel and
// the line, when it cannot be made, its body is not in the world, or it cannot be placed; a
// vessel whose block links it to a parent needs no place of its own (only its tanks are set,
// and the link places it).
// NAME and CLASS_NAME are the block's, in strings that keep their room from one vessel to the
// next.
VesselRecord* LoadVessel(const std::string& path, const ScenarioFile& file, const ShipBlock& block,
                         const std::string& name, const std::string& className) {
    auto skip = [&](const std::string& why) -> VesselRecord* {
        WriteLog("Host: scenario " + path + " line " + std::to_string(block.lineNumber) +
                 ": vessel " + name + " of class " + className + " skipped: " + why);
        return nullptr;
    };
    std::string problem;
    VesselRecord* v = MakeVessel(name, className, &problem);
    if (v == nullptr) {
        return skip(problem);
    }
    v->scenarioLink = {};
    v->missingBody.clear();
    VESSELSTATUS2 status = LoadingStatus();
    FILEHANDLE reader = OpenBlockReader(file.text, block.firstLine, block.lineCount);
    if (VESSEL2* v2 = AsVessel2(v)) {
        Guarded("clbkLoadStateEx", v, [&] { v2->clbkLoadStateEx(reader, &status); });
    } else {
        char* line = nullptr;
        while (oapiReadScenario_nextline(reader, line)) {
            ParseStateLine(line, status, *v);
        }
    }
    CloseLineReader(reader);
    if (!v->alive) {
        return skip("it was deleted while it loaded");
    }
    if (!v->missingBody.empty()) {
        DestroyVessel(*v);
        return skip("no body \"" + v->missingBody + "\" in the world");
    }
    if (status.version != 2) {
        problem = "its state has version " + std::to_string(status.version);
    } else {
        StartAtDock(*v, status);  // its DOCKINFO places a vessel without a position of its own
        if (ApplyStatus(*v, status, &problem)) {
            // VROT: a free vessel's turn [rad/s], which the status's flight ignores.
            if (status.status == 0 && StructureParent(*v) == nullptr && length(status.vrot) > 0) {
                v->iface->SetAngularVel(status.vrot);
            }
            return v;
        }
        if (v->scenarioLink.wanted) {
            ApplyFuel(*v, status);
            v->scenarioLink.placesIt = true;
            return v;
        }
    }
    DestroyVessel(*v);
    return skip("it cannot be placed: " + problem);
}

}  // namespace

}  // namespace host::detail

using namespace host::detail;

namespace host {

std::string ScenarioPath(const std::string& name) {
    std::string found = FindPath(name);
    std::filesystem::path p(found);
    if (p.is_absolute() || (EqualsNoCase(p.extension().string(), ".scn") && IsFile(found))) {
        return found;
    }
    return FindPath("Scenarios/" + name + ".scn");
}

bool LoadScenario(const std::string& name, std::string* why) {
    World& w = TheWorld();
    std::string path = ScenarioPath(name);
    ScenarioFile file;
    std::string reason;
    if (!ReadScenarioFile(path, file, &reason)) {
        WriteLog("Host: cannot open scenario " + path + ": " + reason);
        if (why != nullptr) {
            *why = reason;
        }
        return false;
    }
    w.startMjd = file.mjd - w.simTime / 86400.0;
    UseScenarioSystem(path, file.system.empty() ? kBuiltInSystem : file.system);
    ClassFilesReadOnce classFiles;
    std::vector<VesselRecord*> created;
    created.reserve(file.ships.size());
    std::string vesselName, className;
    for (const ShipBlock& block : file.ships) {
        vesselName.assign(block.name);
        className.assign(block.className);
        if (VesselRecord* v = LoadVessel(path, file, block, vesselName, className)) {
            ListVessel(*v);
            created.push_back(v);
        }
    }
    for (VesselRecord* v : created) {
        if (v->alive && v->scenarioLink.wanted) {
            MakeLink(*v);
        }
    }
    DropUnplaced(path, created);
    MakeScenarioDocks(created);
    for (VesselRecord* v : created) {
        if (v->alive) {
            RunPostCreation(*v);
        }
    }
    VesselRecord* focus = file.focus.empty() ? nullptr : FindVesselByName(file.focus);
    if (!file.focus.empty() && focus == nullptr) {
        WriteLog("Host: scenario: no focus vessel \"" + file.focus + "\"");
    }
    if (focus == nullptr || !focus->focusEnabled) {
        focus = FirstFocusable();
    }
    if (focus != nullptr) {
        oapiSetFocusObject(focus);
    }
    return true;
}

bool SaveScenario(const std::string& name, std::string* why) {
    namespace fs = std::filesystem;
    World& w = TheWorld();
    fs::path p(FindPath(name));
    std::string path = p.is_absolute() || EqualsNoCase(p.extension().string(), ".scn")
                           ? p.string()
                           : ScenarioPath(name);
    std::error_code ec;
    if (fs::path(path).has_parent_path()) {
        fs::create_directories(fs::path(path).parent_path(), ec);
    }
    ScenarioFile file;
    file.system = w.system;
    file.mjd = oapiGetSimMJD();
    if (w.focus != nullptr) {
        file.focus = w.focus->name;
    }
    // Every vessel's lines go into the file's one text; the blocks point to the vessels' names,
    // which stay while the world is saved.
    file.ships.reserve(w.list.size());
    for (VesselRecord* v : w.list) {
        if (v->deleting) {
            continue;  // gone by the next frame
        }
        ShipBlock block;
        block.name = v->name;
        block.className = v->className;
        block.firstLine = file.text.Size();
        FILEHANDLE writer = OpenLineWriter(file.text);
        if (VESSEL2* v2 = AsVessel2(v)) {
            Guarded("clbkSaveState", v, [&] { v2->clbkSaveState(writer); });
        } else {
            WriteStateLines(writer, *v);
        }
        CloseLineWriter(writer);
        block.lineCount = file.text.Size() - block.firstLine;
        file.ships.push_back(block);
    }
    std::string reason;
    if (!WriteScenarioFile(path, file, &reason)) {
        WriteLog("Host: cannot write scenario " + path + ": " + reason);
        if (why != nullptr) {
            *why = reason;
        }
        return false;
    }
    return true;
}

}  // namespace host
