// A vessel of an ordinary cargo class (Module = QERN/Cargo): set up from its class items, packed
// or unpacked, holding a resource that carriers drain.
#pragma once

#include "Orbitersdk.h"
#include "QernCargoVessel.h"
#include "peers/cargo/CargoClass.h"

namespace cargo {

// The point through which carriers hang the cargo: its first parent-side point (index 0), below
// the centre at the height the cargo stands at, pointing down.
const char* const ATTACHMENT_ID = "QERN";

// VESSEL has no virtual destructor: ovcExit deletes the object as a Cargo.
class Cargo final : public QERN::CargoVessel {
public:
    Cargo(OBJHANDLE hVessel, int fmodel) : QERN::CargoVessel(hVessel, fmodel) {}

    // Reads the class and creates the attachment point.
    void clbkSetClassCaps(FILEHANDLE cfg) override;
    // Sets size and mass again: the simulator applies the class file's own Mass and Size after
    // clbkSetClassCaps, which would undo the unpacked size and the resource's mass.
    void clbkPostCreation() override;

    // The host's lines, then "Unpacked" and "ResourceMass"; loading reads them back.
    void clbkSaveState(FILEHANDLE scn) override;
    void clbkLoadStateEx(FILEHANDLE scn, void* status) override;

    // The present state.
    QERN::CargoData GetCargoData() override;
    // Only an unpacked PACKABLE_UNPACKABLE cargo packs.
    bool Pack() override;
    // Only a packed PACKABLE_UNPACKABLE or UNPACKABLE_ONLY cargo unpacks; the flag has no meaning.
    bool Unpack(int flag) override;
    // Gives min(mass, held) kg, nothing for a mass that is not above zero.
    double DrainResource(double mass) override;

private:
    // Height of the centre above the ground in the present state, m.
    double StandHeight() const;
    // Size, mass, attachment point and touchdown points for the present state; the points only
    // when they change, as setting them frees a landed vessel. Whether it set them.
    bool ApplyShape();
    // ApplyShape, then a cargo landed on its own set at its stand height again, keeping position
    // and heading: with RESEAT always (its state changed), else only when new points freed it.
    void Reshape(bool reseat);
    // Reads one scenario line of the cargo's own; false when the line is not one.
    bool ReadStateLine(const char* line);

    CargoClass cargoClass;
    QERN::CargoData state;  // the class's record, changed by unpacking and draining
    ATTACHMENTHANDLE attachment = nullptr;
};

}  // namespace cargo
