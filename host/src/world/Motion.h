// Host-internal: one frame of simulation.
#pragma once

namespace host::detail {

// One frame of DT seconds: every vessel's clbkPreStep, its thrusters' burn, the motion of free
// vessels (falling, moving and turning under thrust, taking off, resting in ground contact,
// landing after more than 5 s at rest, booking the pad it rests on), clbkPostStep, then the
// deferred deletions. A vessel whose step would not be finite stops where it was, with a log line.
void StepWorld(double dt);

}  // namespace host::detail
