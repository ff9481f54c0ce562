// The stack sample's tank: a tank of propellant that the stack reads through its own class.
#define ORBITER_MODULE
#include "SampleTank.h"

namespace {
const double TANK_MASS = 3000.0;  // propellant [kg]
}

SampleTank::SampleTank(OBJHANDLE hVessel, int fmodel) : VESSEL4(hVessel, fmodel) {}

void SampleTank::clbkSetClassCaps(FILEHANDLE /*cfg*/) {
    SetSize(4.0);
    SetEmptyMass(500.0);
    tank = CreatePropellantResource(TANK_MASS);
    SetDefaultPropellantResource(tank);
    SetEnableFocus(false);
}

double SampleTank::Reserve() const {
    return GetPropellantMass(tank);
}

DLLCLBK VESSEL* ovcInit(OBJHANDLE hvessel, int flightmodel) {
    return new SampleTank(hvessel, flightmodel);
}

DLLCLBK void ovcExit(VESSEL* vessel) {
    delete static_cast<SampleTank*>(vessel);
}
