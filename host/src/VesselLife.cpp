/*
 * Makes vessels from class files and modules and takes them away again. MakeVessel enters a record
 * in the world, has the module's ovcInit or a plain VESSEL supply the object behind it, and runs
 * the class setup; applying a first state, listing the vessel and the post-creation callback are
 * separate steps left to the caller. Deletion has two stages: MarkForDeletion queues a vessel, and
 * FinishDeletions destroys what is queued and settles the focus. A destroyed vessel's record stays
 * in the world, marked not alive, and its module stays loaded until EndAllVessels clears both.
 */
#include "VesselLife.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "Attachments.h"
#include "Frames.h"
#include "LineHandles.h"
#include "Log.h"
#include "TextHandle.h"

namespace host::detail {

namespace {

using OvcInit = VESSEL* (*)(OBJHANDLE, int);

// Class names may hold folders written with backslashes: "Sub\Ship" gives
// "Config/Vessels/Sub/Ship.cfg".
std::string ClassFilePath(const std::string& className) {
    std::string path = "Config/Vessels/" + className + ".cfg";
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// The name goes through a writable buffer, cut at 63 characters. If the item is missing, value
// keeps what it had.
bool ReadItem(FILEHANDLE cfg, const char* name, std::string& value) {
    char item[64];
    char buffer[512] = "";
    std::snprintf(item, sizeof item, "%s", name);
    if (!oapiReadItem_string(cfg, item, buffer)) {
        return false;
    }
    value = buffer;
    return true;
}

// On false, value is untouched, so MakeVessel can pass a field that already holds its default. A
// missing item is silent; an unreadable one is logged.
bool ReadNumber(FILEHANDLE cfg, const char* name, const std::string& path, double& value) {
    std::string text;
    if (!ReadItem(cfg, name, text)) {
        return false;
    }
    char* end = nullptr;
    double d = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use: "12.5 m" gives 12.5, while "abc" leaves
    // end at the start and is refused. "inf" and "nan" do parse, hence the finite check.
    if (end == text.c_str() || !std::isfinite(d)) {
        WriteLog("Host: " + path + ": " + name + " is not a number: " + text);
        return false;
    }
    value = d;
    return true;
}

// Loads a module once per path and shares the handle between vessels of the same class. A failed
// load is not remembered, so the next vessel of that class tries again.
platform::ModuleHandle ModuleFor(const std::string& path) {
    World& w = TheWorld();
    for (auto& m : w.modules) {
        if (m.first == path) {
            return m.second;
        }
    }
    platform::ModuleHandle h = platform::LoadModule(path.c_str());
    if (h != nullptr) {
        w.modules.emplace_back(path, h);
    }
    return h;
}

// Records of destroyed vessels are still in the list, so the alive test is what frees a name for
// reuse.
bool NameTaken(const std::string& name) {
    for (auto& r : TheWorld().records) {
        if (r->alive && EqualsNoCase(r->name, name)) {
            return true;
        }
    }
    return false;
}

// Lines "P|C  x y z  dx dy dz  rx ry rz  id" of the BEGIN_ATTACHMENT block.
void CreateClassPoints(VesselRecord& v, const std::vector<std::string>& lines,
                       const std::string& path) {
    bool inBlock = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string line(StripComment(lines[i]));
        if (!inBlock) {
            // Lines outside the block are other class settings and are passed over. A block
            // without END_ATTACHMENT runs to the end of the file.
            inBlock = EqualsNoCase(line, "BEGIN_ATTACHMENT");
            continue;
        }
        if (EqualsNoCase(line, "END_ATTACHMENT")) {
            inBlock = false;
            continue;
        }
        if (line.empty()) {
            continue;
        }
        std::istringstream in(line);
        std::string kind, id;
        double n[9];
        in >> kind;
        bool ok = true;
        for (double& d : n) {
            // After one failed read, ok stays false and the remaining numbers are not read. "P 0 0
            // 1 0 0 1 0 1 0 TOP" fills n with position (0,0,1), direction (0,0,1) and rotation
            // (0,1,0), leaving "TOP" as the id.
            ok = ok && static_cast<bool>(in >> d);
        }
        if (!ok) {
            WriteLog("Host: " + path + " line " + std::to_string(i + 1) +
                     ": malformed attachment line skipped");
            continue;
        }
        in >> id;
        // A missing id arrives as an empty string. A kind other than P makes a child-side point.
        v.iface->CreateAttachment(kind == "P" || kind == "p", _V(n[0], n[1], n[2]),
                                  _V(n[3], n[4], n[5]), _V(n[6], n[7], n[8]), id.c_str());
    }
}

// Cuts the vessel out of the world before its object is ended. The record itself is kept, because
// old handles still point at it.
void Destroy(VesselRecord& v) {
    World& w = TheWorld();
    // Links go first, while both ends still have their points; the points are then marked dead and
    // dropped from the lists.
    DetachAll(v);
    for (AttachmentRecord* a : v.parentPoints) {
        a->alive = false;
    }
    for (AttachmentRecord* a : v.childPoints) {
        a->alive = false;
    }
    v.parentPoints.clear();
    v.childPoints.clear();
    w.list.erase(std::remove(w.list.begin(), w.list.end(), &v), w.list.end());
    v.listed = false;
    v.alive = false;
    v.deleting = false;
    if (w.focus == &v) {
        w.focus = nullptr;
    }
    // The record lets go of the object before the object is ended, so code run by ovcExit does not
    // find it through v.iface.
    VESSEL* iface = v.iface;
    v.iface = nullptr;
    if (iface != nullptr) {
        // A plain vessel was allocated here and is deleted here. An object made by a module is
        // handed back to that module's ovcExit.
        if (v.hostOwned) {
            delete iface;
        } else if (v.exitFn != nullptr) {
            Guarded("ovcExit", &v, [&] { v.exitFn(iface); });
        }
    }
    for (PropellantRecord* p : v.propellants) {
        p->alive = false;
    }
    v.propellants.clear();
}

}  // namespace

// Returns null on failure. The reason goes to problem if the caller gave one, and to the log
// otherwise. The new vessel is not yet in w.list; ListVessel puts it there.
VesselRecord* MakeVessel(const std::string& name, const std::string& className,
                         std::string* problem) {
    World& w = TheWorld();
    auto fail = [&](const std::string& why) -> VesselRecord* {
        if (problem != nullptr) {
            *problem = why;
        } else {
            WriteLog("Host: cannot create vessel \"" + name + "\" of class \"" + className +
                     "\": " + why);
        }
        return nullptr;
    };
    if (name.empty()) {
        return fail("empty name");
    }
    if (NameTaken(name)) {
        return fail("the name is taken");
    }
    if (IsRefused(Refusal::CreateVessel, name) || IsRefused(Refusal::CreateVessel, className)) {
        return fail("refused");
    }
    std::string path = ClassFilePath(className);
    std::vector<std::string> lines;
    if (className.empty() || !ReadTextLines(path, lines)) {
        return fail("no class file " + path);
    }

    auto owned = std::make_unique<VesselRecord>();
    // The reference stays valid after the move: the record lives on the heap, and its address is
    // the handle that modules get.
    VesselRecord& v = *owned;
    w.records.push_back(std::move(owned));
    // Registration comes before ovcInit, since the module receives &v as its handle and may call
    // back with it at once.
    w.vesselSet.insert(&v);
    v.name = name;
    v.className = className;
    v.body = Earth();
    v.rot = LevelRotation(0, 0, 0);
    v.pos = HorizonUp(0, 0) * (v.body->radius + v.size);

    FILEHANDLE cfg = OpenLineReader(lines);
    std::string moduleName, mesh;
    ReadItem(cfg, "Module", moduleName);
    ReadNumber(cfg, "Size", path, v.size);
    ReadNumber(cfg, "Mass", path, v.emptyMass);
    if (ReadItem(cfg, "MeshName", mesh) && !mesh.empty()) {
        v.meshes.push_back(mesh);
    }

    OvcInit init = nullptr;
    if (!moduleName.empty()) {
        std::string modulePath = "Modules/" + moduleName + ".dll";
        platform::ModuleHandle module = ModuleFor(modulePath);
        if (module == nullptr) {
            WriteLog("Host: module " + modulePath + " of class " + className +
                     " does not load; a plain vessel is made");
        } else {
            init = reinterpret_cast<OvcInit>(platform::FindExport(module, "ovcInit"));
            v.exitFn = reinterpret_cast<OvcExit>(platform::FindExport(module, "ovcExit"));
            if (init == nullptr) {
                WriteLog("Host: module " + modulePath + " has no ovcInit; a plain vessel is made");
            }
        }
    }
    if (init != nullptr) {
        VESSEL* iface = nullptr;
        Guarded("ovcInit", &v, [&] { iface = init(&v, 1); });
        if (iface == nullptr) {
            CloseLineReader(cfg);
            // The record stays behind but is not alive, so the name can be used again.
            v.alive = false;
            return fail("the module made no vessel object");
        }
        v.iface = iface;
        if (v.exitFn == nullptr) {
            // Without ovcExit the object can never be ended properly; it is left alone.
            WriteLog("Host: module of class " + className + " has no ovcExit");
        }
    } else {
        // ovcExit may have been found although ovcInit was not. It must not be kept for an object
        // the module did not make.
        v.exitFn = nullptr;
        v.hostOwned = true;
        v.iface = new VESSEL(&v, 1);
    }

    if (VESSEL2* v2 = AsVessel2(&v)) {
        Guarded("clbkSetClassCaps", &v, [&] { v2->clbkSetClassCaps(cfg); });
    }
    CloseLineReader(cfg);
    if (v.alive && v.iface != nullptr) {
        // Points from the class file are appended after those the module made in ovcInit or
        // clbkSetClassCaps, so their indices follow on from them.
        CreateClassPoints(v, lines, path);
    }
    return &v;
}

// With a null status the vessel keeps the state MakeVessel gave it. A VESSEL2 decides in its
// callback what to do with the status; a plain VESSEL has it applied directly.
void ApplyCreationState(VesselRecord& v, const VESSELSTATUS2* status) {
    if (status == nullptr || v.iface == nullptr) {
        return;
    }
    if (VESSEL2* v2 = AsVessel2(&v)) {
        Guarded("clbkSetStateEx", &v, [&] { v2->clbkSetStateEx(status); });
    } else {
        v.iface->DefSetStateEx(status);
    }
}

void ListVessel(VesselRecord& v) {
    World& w = TheWorld();
    if (!v.listed && v.alive) {
        w.list.push_back(&v);
        v.listed = true;
    }
}

void RunPostCreation(VesselRecord& v) {
    if (VESSEL2* v2 = AsVessel2(&v)) {
        Guarded("clbkPostCreation", &v, [&] { v2->clbkPostCreation(); });
    }
}

bool MarkForDeletion(VesselRecord& v, VesselRecord* alternativeFocus) {
    World& w = TheWorld();
    if (w.resetting || IsRefused(Refusal::DeleteVessel, v.name)) {
        return false;
    }
    // A second call does not queue the vessel twice, but it can still change the vessel that is to
    // get the focus.
    if (!v.deleting) {
        v.deleting = true;
        w.pendingDeletion.push_back(&v);
    }
    if (w.focus == &v && alternativeFocus != nullptr && alternativeFocus != &v) {
        w.focusAfterDeletion = alternativeFocus;
    }
    return true;
}

void FinishDeletions() {
    World& w = TheWorld();
    bool lostFocus = false;
    while (!w.pendingDeletion.empty()) {
        VesselRecord* v = w.pendingDeletion.front();
        // Taken off the queue before Destroy, whose ovcExit may mark further vessels; the loop
        // then handles those too.
        w.pendingDeletion.erase(w.pendingDeletion.begin());
        if (!v->alive) {
            continue;
        }
        // Must be noted before Destroy, which clears w.focus.
        lostFocus = lostFocus || w.focus == v;
        Destroy(*v);
    }
    if (lostFocus || (w.focus != nullptr && !w.focus->alive)) {
        VesselRecord* next = w.focusAfterDeletion;
        // The chosen successor may itself have been deleted or closed to focus in the meantime.
        if (next == nullptr || !next->alive || !next->focusEnabled) {
            next = FirstFocusable();
        }
        w.focus = next;
    }
    w.focusAfterDeletion = nullptr;
}

void EndAllVessels() {
    World& w = TheWorld();
    // While this is set, MarkForDeletion refuses, so exiting modules cannot refill the queue just
    // cleared.
    w.resetting = true;
    w.pendingDeletion.clear();
    // A full pass of detaching comes first, so that no vessel is destroyed while another still
    // hangs on it.
    for (auto& r : w.records) {
        if (r->alive) {
            DetachAll(*r);
        }
    }
    for (auto& r : w.records) {
        if (r->alive) {
            Destroy(*r);
        }
    }
    // Modules are released after the vessels, because ovcExit and the objects' code live in them,
    // and in reverse order of loading.
    for (auto it = w.modules.rbegin(); it != w.modules.rend(); ++it) {
        platform::ReleaseModule(it->second);
    }
    w.modules.clear();
    w.list.clear();
    w.attachmentSet.clear();
    w.vesselSet.clear();
    w.propellantSet.clear();
    w.attachments.clear();
    w.propellants.clear();
    w.removedLights.clear();
    w.records.clear();
    w.focus = nullptr;
    w.focusAfterDeletion = nullptr;
    w.resetting = false;
}

}  // namespace host::detail
