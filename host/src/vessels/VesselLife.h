// Life of vessels: class files, modules, creation in its stages, deferred deletion, and the end
// of every vessel at Reset.
#pragma once

#include "host/src/world/World.h"

namespace host::detail {

// Makes the vessel object and runs its class set-up as the simulator does: the module's ovcInit
// (or a plain VESSEL), clbkSetClassCaps with the class file, then the class file's own items
// (Size, Mass, MeshName, EnableFocus, TouchdownPoints, PropellantResourceN, the attachment
// block), which override what the module set. What neither sets keeps the simulator's default.
// Null, with a log line, when the name is empty or taken, the class file is missing, the class
// is refused or the module gives no object. The vessel is not in the list yet.
// With `problem` given, the reason goes there instead of the log.
VesselRecord* MakeVessel(const std::string& name, const std::string& className,
                         std::string* problem = nullptr);

// Touchdown points of a triangle (front, left rear, right rear) with the stiffness, damping and
// friction the simulator gives the points of its three-point form.
std::vector<TOUCHDOWNVTX> TouchdownTriangle(const VECTOR3 (&points)[3]);

// The creation state through clbkSetStateEx (DefSetStateEx for a plain VESSEL).
void ApplyCreationState(VesselRecord& v, const VESSELSTATUS2* status);

void ListVessel(VesselRecord& v);
void RunPostCreation(VesselRecord& v);

// Marks a vessel for deletion at the end of the frame; false when it cannot be deleted.
bool MarkForDeletion(VesselRecord& v, VesselRecord* alternativeFocus);

// Destroys the vessels marked for deletion: detached, taken out of the list (the last vessel
// moving into its place, as in the simulator), ovcExit.
void FinishDeletions();

// Destroys one vessel at once, as FinishDeletions does; for a vessel that never made it into
// the simulation (a scenario vessel that cannot be placed).
void DestroyVessel(VesselRecord& v);

// Destroys vessels a scenario loaded but could not place, keeping the others in file order.
void DestroyUnplaced(const std::vector<VesselRecord*>& vessels);

// Ends every vessel and releases every module (Reset).
void EndAllVessels();

}  // namespace host::detail
