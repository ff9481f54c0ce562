/*
 * Keeps the one world and answers questions about what is in it, by name or by handle. Vessel
 * names meet in a map keyed by their lower-case form, so case never tells two vessels apart. A
 * handle is checked against the known records before it is cast and read, and a failed lookup
 * gives null, which callers must test for.
 */
#include "host/src/world/World.h"

#include <cctype>

#include "host/src/files/Log.h"
#include "host/src/files/TextFields.h"
#include "host/src/world/Bodies.h"

namespace host::detail {

World* theWorld = nullptr;

// Later calls return the world the first one made, without loading the built-in bodies again.
World& MakeWorld() {
    if (theWorld == nullptr) {
        theWorld = new World;
        UseBuiltInBodies(*theWorld);
    }
    return *theWorld;
}

VesselRecord* FindVesselByName(const std::string& name) {
    const auto& byName = TheWorld().vesselsByName;
    auto found = byName.find(LowerCase(name));
    // A vessel not listed is not found here, though NameTaken still counts its name as in use.
    return found != byName.end() && found->second->listed ? found->second : nullptr;
}

bool NameTaken(const std::string& name) {
    return TheWorld().vesselsByName.count(LowerCase(name)) != 0;
}

void AddVesselName(VesselRecord& v) {
    // A second vessel with the same name, whatever its case, replaces the first one's entry.
    TheWorld().vesselsByName[LowerCase(v.name)] = &v;
}

void DropVesselName(const VesselRecord& v) {
    auto& byName = TheWorld().vesselsByName;
    auto found = byName.find(LowerCase(v.name));
    // The entry may by now belong to another vessel of that name, which must keep it. The key
    // comes from the current name, so a vessel has to be dropped before its name changes.
    if (found != byName.end() && found->second == &v) {
        byName.erase(found);
    }
}

AttachmentRecord* SeekAttachment(ATTACHMENTHANDLE h) {
    if (!IsKnownAttachment(h)) {
        return nullptr;
    }
    auto* a = static_cast<AttachmentRecord*>(h);
    // A retired record is all zeros, so a stale handle reads as not alive and gives null.
    return a->alive ? a : nullptr;
}

bool IsKnownAttachment(ATTACHMENTHANDLE h) {
    return h != nullptr && TheWorld().attachments.Holds(h);
}

PropellantRecord* FindPropellant(PROPELLANT_HANDLE h) {
    if (h == nullptr || !TheWorld().propellants.Holds(h)) {
        return nullptr;
    }
    auto* p = static_cast<PropellantRecord*>(h);
    return p->alive ? p : nullptr;
}

VesselRecord* SeekVessel(OBJHANDLE h) {
    if (!IsVesselRecord(h)) {
        return nullptr;
    }
    auto* v = static_cast<VesselRecord*>(h);
    return v->alive ? v : nullptr;
}

VesselRecord* SeekSelfRecord(void* vessel, const char* call) {
    if (IsVesselRecord(vessel)) {
        auto* v = static_cast<VesselRecord*>(vessel);
        // Unlike SeekVessel, this accepts a vessel no longer alive until its record is retired.
        if (v->alive || !TheWorld().records.Retired(v)) {
            return v;
        }
    }
    return NoSelfRecord(call);
}

VesselRecord* NoSelfRecord(const char* call) {
    WriteLog(std::string("Host: ") + call + " called on an object without a vessel");
    return nullptr;
}

bool IsRefused(Refusal operation, const std::string& name) {
    for (const auto& r : TheWorld().refusals) {
        if (r.first == operation && EqualsNoCase(r.second, name)) {
            return true;
        }
    }
    return false;
}

VesselRecord* FirstFocusable() {
    for (VesselRecord* v : TheWorld().list) {
        if (v->focusEnabled) {
            return v;
        }
    }
    return nullptr;
}

void LogEscaped(const char* what, const VesselRecord* v, const char* message) {
    // V may be null; the log then shows "?" for the name.
    WriteLog(std::string("Host: ") + what + " of vessel " + (v ? v->name : "?") +
             " raised an exception: " + message);
}

// The plain VESSEL the host makes for a vessel without a module is of no callback generation:
// known from the record alone, without reading the object.
VESSEL2* AsVessel2(const VesselRecord* v) {
    if (v == nullptr || v->hostOwned || v->iface == nullptr || v->iface->Version() < 1) {
        return nullptr;
    }
    return static_cast<VESSEL2*>(v->iface);
}

VESSEL3* AsVessel3(const VesselRecord* v) {
    // An object of version 1 passes AsVessel2 but gets null here; the cast itself checks nothing.
    if (v == nullptr || v->hostOwned || v->iface == nullptr || v->iface->Version() < 2) {
        return nullptr;
    }
    return static_cast<VESSEL3*>(v->iface);
}

}  // namespace host::detail
