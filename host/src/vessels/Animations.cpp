// Animations of a vessel, kept as state: each animation's state and its components with the
// module's transforms. No mesh is moved headless.
#include <algorithm>
#include <cmath>

#include "host/src/files/Log.h"
#include "host/src/files/MeshFiles.h"
#include "host/src/vessels/VesselParts.h"

using namespace host::detail;

namespace {

// Animation ANIM of the vessel behind VESSEL; null, with a log line, when it has none such.
AnimationRecord* AnimationOf(void* vessel, UINT anim, const char* call, VesselRecord** owner) {
    VesselRecord* v = SelfRecord(vessel, call);
    if (v == nullptr) {
        return nullptr;
    }
    std::vector<AnimationRecord>& list = PartsOf(*v).animations;
    // The bound is tested before the element is read. The alive test is needed as well, because a
    // deleted animation keeps its place in the list.
    if (anim >= list.size() || !list[anim].alive) {
        WriteLog(std::string("Host: ") + call + " of " + v->name + ": no animation " +
                 std::to_string(anim));
        return nullptr;
    }
    // Written only on success, so a caller may use the owner only after it has tested the result.
    if (owner != nullptr) {
        *owner = v;
    }
    // Points into the vector itself: a later CreateAnimation on this vessel may move the elements,
    // so the pointer is for use within one call.
    return &list[anim];
}

// Why a transform cannot be animated: a null one, a group list it lacks, or a group past the
// last of a mesh whose file tells how many it has. A mesh not added yet, or without a file, is
// taken on trust: modules often add their meshes after their animations.
std::string TransformProblem(const VesselRecord& v, const MGROUP_TRANSFORM* trans) {
    if (trans == nullptr) {
        return "a null transform";
    }
    // This has to come before the group list is looked at: for LOCALVERTEXLIST, grp leads to
    // vertices and not to group indices. With no groups there is nothing to check.
    if (trans->mesh == LOCALVERTEXLIST || trans->ngrp == 0) {
        return std::string();
    }
    if (trans->grp == nullptr) {
        return "a transform of " + std::to_string(trans->ngrp) + " groups without a group list";
    }
    if (trans->mesh >= v.meshes.size() || v.meshes[trans->mesh].empty()) {
        return std::string();
    }
    const std::string& mesh = v.meshes[trans->mesh];
    int groups = MeshGroupCount(mesh);
    // A negative count means the number of groups is not known, and the loop is then skipped. With
    // 12 groups the indices 0 to 11 pass and 12 is refused.
    for (UINT i = 0; groups >= 0 && i < trans->ngrp; ++i) {
        if (trans->grp[i] >= static_cast<UINT>(groups)) {
            return "mesh " + std::to_string(trans->mesh) + " (" + mesh + ") has " +
                   std::to_string(groups) + " groups, no group " + std::to_string(trans->grp[i]);
        }
    }
    return std::string();
}

// Turns away infinities as well as NaN. A finite state passes as it is, with no limit to 0 to 1.
bool StateGiven(double state, const VesselRecord& v, const char* call) {
    if (std::isfinite(state)) {
        return true;
    }
    WriteLog(std::string("Host: ") + call + " of " + v.name +
             ": a state that is not a number, ignored");
    return false;
}

}  // namespace

UINT VESSEL::CreateAnimation(double initial_state) const {
    VesselRecord* v = SelfRecord(vessel, "CreateAnimation");
    if (v == nullptr) {
        // The largest UINT, which AnimationOf turns down as an index.
        return static_cast<UINT>(-1);
    }
    std::vector<AnimationRecord>& list = PartsOf(*v).animations;
    AnimationRecord anim;
    // A bad initial state does not stop the creation: the animation starts at 0 and the module
    // still gets an index.
    anim.state = StateGiven(initial_state, *v, "CreateAnimation") ? initial_state : 0.0;
    list.push_back(anim);
    return static_cast<UINT>(list.size() - 1);
}

ANIMATIONCOMPONENT_HANDLE VESSEL::AddAnimationComponent(UINT anim, double state0, double state1,
                                                        MGROUP_TRANSFORM* trans,
                                                        ANIMATIONCOMPONENT_HANDLE parent) const {
    const char* call = "AddAnimationComponent";
    VesselRecord* v = nullptr;
    AnimationRecord* a = AnimationOf(vessel, anim, call, &v);
    if (a == nullptr) {
        return nullptr;
    }
    auto refuse = [&](const std::string& why) -> ANIMATIONCOMPONENT_HANDLE {
        WriteLog("Host: AddAnimationComponent of " + v->name + ": " + why + "; not added");
        return nullptr;
    };
    // The transform and the parent are both checked before a record is made, so a refusal leaves
    // nothing behind.
    std::string problem = TransformProblem(*v, trans);
    if (!problem.empty()) {
        return refuse(problem);
    }
    AnimationComponentRecord* up = nullptr;
    if (parent != nullptr) {
        up = LivePart(Parts().components, parent, call, "animation component");
        // The parent must belong to the same vessel but may be part of another of its animations.
        if (up == nullptr || up->owner != v) {
            return refuse("the parent is not a live component of this vessel");
        }
    }
    AnimationComponentRecord* c = Parts().components.Make();
    c->owner = v;
    c->anim = anim;
    c->state0 = state0;
    c->state1 = state1;
    // The module's pointer is kept and its transform is not copied, so the transform has to live
    // as long as the component.
    c->transform = trans;
    c->parent = up;
    a->components.push_back(c);
    return c;
}

bool VESSEL::DelAnimationComponent(UINT anim, ANIMATIONCOMPONENT_HANDLE hAC) const {
    const char* call = "DelAnimationComponent";
    AnimationRecord* a = AnimationOf(vessel, anim, call, nullptr);
    AnimationComponentRecord* c = LivePart(Parts().components, hAC, call, "animation component");
    if (a == nullptr || c == nullptr) {
        return false;
    }
    // A live component may still belong to another animation or vessel, so it must be found in
    // this one's list before it is removed.
    auto found = std::find(a->components.begin(), a->components.end(), c);
    if (found == a->components.end()) {
        WriteLog("Host: DelAnimationComponent: the component is not one of animation " +
                 std::to_string(anim));
        return false;
    }
    a->components.erase(found);
    c->alive = false;
    return true;
}

bool VESSEL::SetAnimation(UINT anim, double state) const {
    VesselRecord* v = nullptr;
    AnimationRecord* a = AnimationOf(vessel, anim, "SetAnimation", &v);
    // The null test comes first because v is set only when the animation was found. A refused
    // state leaves the old one in place.
    if (a == nullptr || !StateGiven(state, *v, "SetAnimation")) {
        return false;
    }
    a->state = state;
    return true;
}

double VESSEL::GetAnimation(UINT anim) const {
    AnimationRecord* a = AnimationOf(vessel, anim, "GetAnimation", nullptr);
    return a != nullptr ? a->state : 0.0;
}

// Its components die with it, marked before the list that leads to them is cleared. A second call
// for the same index fails in AnimationOf.
bool VESSEL::DelAnimation(UINT anim) const {
    AnimationRecord* a = AnimationOf(vessel, anim, "DelAnimation", nullptr);
    if (a == nullptr) {
        return false;
    }
    for (AnimationComponentRecord* c : a->components) {
        c->alive = false;
    }
    a->components.clear();
    a->alive = false;  // its index stays taken, so that the others keep theirs
    return true;
}
