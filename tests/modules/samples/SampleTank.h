// The external tank of the stack sample, a vessel class of its own module that the stack's
// module links, as the simulator's orbiter links its tank.
#pragma once

#include "Orbitersdk.h"

class DLLEXPORT SampleTank final : public VESSEL4 {
public:
    SampleTank(OBJHANDLE hVessel, int fmodel);
    void clbkSetClassCaps(FILEHANDLE cfg) override;
    // Propellant left in the tank [kg].
    double Reserve() const;

private:
    PROPELLANT_HANDLE tank = NULL;
};
