#include "host/src/vessels/VesselLife.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "host/src/attachments/Attachments.h"
#include "host/src/files/LineHandles.h"
#include "host/src/files/Log.h"
#include "host/src/files/Paths.h"
#include "host/src/files/TextFields.h"
#include "host/src/files/TextHandle.h"
#include "host/src/vessels/ClassFiles.h"
#include "host/src/vessels/VesselParts.h"
#include "host/src/world/Bodies.h"
#include "host/src/world/Frames.h"

namespace host::detail {

namespace {

// What a vessel has when neither its module nor its class file sets it, as in the simulator.
constexpr double kDefaultSize = 10.0;         // mean radius [m]
constexpr double kDefaultEmptyMass = 1000.0;  // [kg]
// Touchdown points: the simulator's default nose and rear points, and what the class file's
// TouchdownPoints item gives every point.
constexpr double kTouchdownStiffness = 1e6;
constexpr double kTouchdownDamping = 1e5;
constexpr double kTouchdownMu = 0.5;
constexpr double kTouchdownMuLng = 0.1;
const VECTOR3 kDefaultCrossSections = {{20, 20, 20}};  // [m^2]
const VECTOR3 kDefaultTouchdownPoints[3] = {{{0, -2, 10}}, {{-3, -2, -5}}, {{3, -2, -5}}};

// A module's optional InitModule or ExitModule, handed the module as its instance.
void CallModuleHook(QERN::platform::ModuleHandle module, const char* name) {
    using Hook = void (*)(HINSTANCE);
    if (auto hook = reinterpret_cast<Hook>(QERN::platform::FindExport(module, name))) {
        Guarded(name, nullptr, [&] { hook(static_cast<HINSTANCE>(module)); });
    }
}

QERN::platform::ModuleHandle ModuleFor(const std::string& path, std::string& why) {
    World& w = TheWorld();
    for (auto& m : w.modules) {
        if (m.first == path) {
            return m.second;
        }
    }
    QERN::platform::ModuleHandle h = QERN::platform::LoadModule(path.c_str(), &why);
    if (h != nullptr) {
        w.modules.emplace_back(path, h);
        CallModuleHook(h, "InitModule");
    }
    return h;
}

// Where the module a class file names lies on this system ("QERN/Cargo" is
// Modules/QERN/Cargo.so on Linux), as messages name it.
std::string ModulePath(const std::string& moduleName) {
    return QERN::platform::MapModulePath(("Modules/" + moduleName + ".dll").c_str());
}

// The module a class file names, loaded once; a null handle when it does not load, with the
// reason in `why`. Its path is made only when it is not known yet.
VesselModule ModuleNamed(const std::string& moduleName, std::string& why) {
    auto& byName = TheWorld().modulesByName;
    auto found = byName.find(moduleName);
    if (found != byName.end()) {
        return found->second;
    }
    VesselModule module;
    module.handle = ModuleFor(FindPath(ModulePath(moduleName)), why);
    if (module.handle != nullptr) {
        module.init =
            reinterpret_cast<OvcInit>(QERN::platform::FindExport(module.handle, "ovcInit"));
        module.exit =
            reinterpret_cast<OvcExit>(QERN::platform::FindExport(module.handle, "ovcExit"));
        byName.emplace(moduleName, module);
    }
    return module;
}

// The class file's own items, applied after the module's clbkSetClassCaps as the simulator
// reads them: each one present overrides what the module set.
void ApplyClassItems(VesselRecord& v, const ClassItems& items) {
    for (const std::string& problem : items.problems) {
        WriteLog(problem);
    }
    if (items.size) {
        v.size = *items.size;
    }
    if (items.mass) {
        v.emptyMass = *items.mass;
    }
    if (items.mesh) {
        v.meshes.push_back(*items.mesh);
    }
    if (items.focus) {
        v.focusEnabled = *items.focus;
    }
    if (items.touchdown) {
        const std::vector<VECTOR3>& t = *items.touchdown;
        v.touchdown = TouchdownTriangle({t[0], t[1], t[2]});
        v.touchdownReach = -1;
    }
    for (const ClassItems::Tank& tank : items.tanks) {
        v.iface->CreatePropellantResource(tank.maxMass, -1.0, tank.efficiency);
    }
    for (const ClassItems::Point& p : items.points) {
        v.iface->CreateAttachment(p.toParent, p.pos, p.dir, p.rot, p.id.c_str());
    }
    for (const ClassItems::Dock& d : items.docks) {
        v.iface->CreateDock(d.pos, d.dir, d.rot);
    }
}

// The parts of vessels whose records were retired, kept until Reset: a stale thruster, dock or
// animation handle is answered from the part's own record, which lives in them.
std::vector<std::unique_ptr<VesselParts, VesselPartsDeleter>>& EndedParts() {
    static auto* ended = new std::vector<std::unique_ptr<VesselParts, VesselPartsDeleter>>;
    return *ended;
}

// A dead vessel's record, once nothing of the host reads it, goes back to its pool.
void RetireVessel(VesselRecord& v) {
    if (v.parts) {
        EndedParts().push_back(std::move(v.parts));
    }
    TheWorld().records.Retire(&v);
}

}  // namespace

// Taking a reference to an array of three lets the compiler refuse any other number of points.
std::vector<TOUCHDOWNVTX> TouchdownTriangle(const VECTOR3 (&points)[3]) {
    std::vector<TOUCHDOWNVTX> vertices;
    vertices.reserve(3);
    for (const VECTOR3& p : points) {
        vertices.push_back(
            {p, kTouchdownStiffness, kTouchdownDamping, kTouchdownMu, kTouchdownMuLng});
    }
    return vertices;
}

void DestroyVessel(VesselRecord& v) {
    World& w = TheWorld();
    DetachAll(v);
    // Dead for good, its points and tanks read as zeros (dead) to a stale handle.
    for (AttachmentRecord* a : v.parentPoints) {
        w.attachments.Retire(a);
    }
    for (AttachmentRecord* a : v.childPoints) {
        w.attachments.Retire(a);
    }
    v.parentPoints.clear();
    v.childPoints.clear();
    // The last vessel of the list takes the place of the deleted one, as in the simulator.
    if (v.listed) {
        VesselRecord* last = w.list.back();
        w.list[v.listIndex] = last;
        last->listIndex = v.listIndex;
        w.list.pop_back();
        ++w.listChanges;
    }
    v.listed = false;
    v.alive = false;
    DropVesselName(v);
    v.deleting = false;
    if (w.focus == &v) {
        w.focus = nullptr;
    }
    VESSEL* iface = v.iface;
    v.iface = nullptr;
    if (iface != nullptr) {
        if (v.hostOwned) {
            iface->~VESSEL();
        } else if (v.exitFn != nullptr) {
            Guarded("ovcExit", &v, [&] { v.exitFn(iface); });
        }
    }
    for (PropellantRecord* p : v.propellants) {
        w.propellants.Retire(p);
    }
    v.propellants.clear();
    EndVesselParts(v);
}

void DestroyUnplaced(const std::vector<VesselRecord*>& vessels) {
    World& w = TheWorld();
    // Taken out of the list first, in one pass that keeps the others in their order.
    for (VesselRecord* v : vessels) {
        v->listed = false;
    }
    size_t kept = 0;
    for (VesselRecord* v : w.list) {
        if (v->listed) {
            v->listIndex = kept;
            w.list[kept++] = v;
        }
    }
    w.list.resize(kept);
    ++w.listChanges;
    for (VesselRecord* v : vessels) {
        DestroyVessel(*v);
    }
    for (VesselRecord* v : vessels) {
        RetireVessel(*v);
    }
}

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
    std::shared_ptr<const ClassFile> classFile = FindClassFile(className);
    if (classFile == nullptr) {
        return fail("no class file Config/Vessels/" + className + ".cfg or Config/" + className +
                    ".cfg");
    }

    VesselRecord& v = *w.records.Add();
    v.name = name;
    AddVesselName(v);
    v.className = className;
    v.size = kDefaultSize;
    v.emptyMass = kDefaultEmptyMass;
    v.pmi = _V(2 * kDefaultSize, 2 * kDefaultSize, kDefaultSize);  // the simulator's default
    v.touchdown = TouchdownTriangle(kDefaultTouchdownPoints);
    v.touchdownReach = -1;
    v.crossSections = kDefaultCrossSections;
    v.body = CentralBody();
    v.rot = LevelRotation(*v.body, 0, 0, 0);
    v.pos = SurfacePosition(*v.body, 0, 0, v.body->radius + LevelElevation(v));

    FILEHANDLE cfg = OpenTextReader(classFile->text);
    static const std::string kNoModule;
    const std::string& moduleName = classFile->items.module ? *classFile->items.module : kNoModule;

    OvcInit init = nullptr;
    if (!moduleName.empty()) {
        std::string why;
        const VesselModule module = ModuleNamed(moduleName, why);
        if (module.handle == nullptr) {
            WriteLog("Host: module " + ModulePath(moduleName) + " of class " + className +
                     " does not load (" + why + "); a plain vessel is made");
        } else {
            init = module.init;
            v.exitFn = module.exit;
            if (init == nullptr) {
                WriteLog("Host: module " + ModulePath(moduleName) +
                         " has no ovcInit; a plain vessel is made");
            }
        }
    }
    if (init != nullptr) {
        VESSEL* iface = nullptr;
        Guarded("ovcInit", &v, [&] { iface = init(&v, 1); });
        if (iface == nullptr) {
            CloseLineReader(cfg);
            v.alive = false;
            DropVesselName(v);
            return fail("the module made no vessel object");
        }
        v.iface = iface;
        ++TheWorld().moduleVessels;
        if (v.exitFn == nullptr) {
            // Without ovcExit the object can never be ended properly; it is left alone.
            WriteLog("Host: module of class " + className + " has no ovcExit");
        }
    } else {
        v.exitFn = nullptr;
        v.hostOwned = true;
        v.iface = new (v.plainInterface) VESSEL(&v, 1);
    }

    if (VESSEL2* v2 = AsVessel2(&v)) {
        Guarded("clbkSetClassCaps", &v, [&] { v2->clbkSetClassCaps(cfg); });
    }
    if (v.alive && v.iface != nullptr) {
        ApplyClassItems(v, classFile->items);
    }
    CloseLineReader(cfg);
    return &v;
}

// Without a status the vessel keeps the state MakeVessel gave it. A VESSEL2 object is handed the
// status in its callback; a plain interface has none, so the default handling is called directly.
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
        v.listIndex = w.list.size();
        w.list.push_back(&v);
        v.listed = true;
        ++w.listChanges;
    }
}

void RunPostCreation(VesselRecord& v) {
    if (VESSEL2* v2 = AsVessel2(&v)) {
        Guarded("clbkPostCreation", &v, [&] { v2->clbkPostCreation(); });
    }
}

// Only queues the vessel, which stays alive until FinishDeletions. A repeated request also returns
// true but adds no second entry.
bool MarkForDeletion(VesselRecord& v, VesselRecord* alternativeFocus) {
    World& w = TheWorld();
    if (w.resetting || IsRefused(Refusal::DeleteVessel, v.name)) {
        return false;
    }
    if (!v.deleting) {
        v.deleting = true;
        w.pendingDeletion.push_back(&v);
    }
    // The alternative counts only when the vessel being deleted has the focus; a later request can
    // replace it.
    if (w.focus == &v && alternativeFocus != nullptr && alternativeFocus != &v) {
        w.focusAfterDeletion = alternativeFocus;
    }
    return true;
}

void FinishDeletions() {
    World& w = TheWorld();
    bool lostFocus = false;
    // In the order they were asked for; an ovcExit may ask for more, which follow.
    for (size_t i = 0; i < w.pendingDeletion.size(); ++i) {
        VesselRecord* v = w.pendingDeletion[i];
        if (!v->alive) {
            continue;
        }
        lostFocus = lostFocus || w.focus == v;
        DestroyVessel(*v);
    }
    if (lostFocus || (w.focus != nullptr && !w.focus->alive)) {
        VesselRecord* next = w.focusAfterDeletion;
        if (next == nullptr || !next->alive || !next->focusEnabled) {
            next = FirstFocusable();
        }
        w.focus = next;
    }
    w.focusAfterDeletion = nullptr;
    // The frame is over: nothing of the host reads a vessel deleted in it any more.
    for (VesselRecord* v : w.pendingDeletion) {
        if (!v->alive && !w.records.Retired(v)) {
            RetireVessel(*v);
        }
    }
    w.pendingDeletion.clear();
}

void EndAllVessels() {
    World& w = TheWorld();
    w.resetting = true;
    w.pendingDeletion.clear();
    w.records.ForEach([](VesselRecord& r) {
        if (r.alive) {
            DetachAll(r);
        }
    });
    w.records.ForEach([](VesselRecord& r) {
        if (r.alive) {
            DestroyVessel(r);
        }
    });
    for (auto it = w.modules.rbegin(); it != w.modules.rend(); ++it) {
        CallModuleHook(it->second, "ExitModule");
        QERN::platform::ReleaseModule(it->second);
    }
    w.modules.clear();
    w.modulesByName.clear();
    w.list.clear();
    ++w.listChanges;
    w.attachments.Clear();
    w.propellants.Clear();
    w.removedLights.clear();
    w.bases.clear();
    w.basesRead.clear();
    w.records.Clear();
    w.moduleVessels = 0;
    ClearVesselParts();
    EndedParts().clear();
    w.vesselsByName.clear();
    w.focus = nullptr;
    w.focusAfterDeletion = nullptr;
    w.resetting = false;
}

}  // namespace host::detail
