// Host-internal: one frame of simulation.
#pragma once

namespace host::detail {

// One frame of DT seconds: every vessel's clbkPreStep, its thrusters' burn, the motion of free
// vessels (falling, moving and turning under thrust, taking off, resting in ground contact,
// landing after 5 s at rest), clbkPostStep, then the deferred deletions.
void StepWorld(double dt);

}  // namespace host::detail
