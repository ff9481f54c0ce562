// The simulator tree of the picture and interactive tests, in scenario "Probes": the focus
// vessel P1 of the runner's probe module (size 2 m, child-side points 0 at (1, 0, 2) and 1 at
// (-1, 0, -2)), a rock R1 (size 1.5 m) about 10 m ahead to the right, and with `boxOnPoint1` a
// box B1 (size 0.5 m) hanging from P1's point 1. All landed, facing north.
#pragma once

#include "tests/support/TempTree.h"

void WriteProbeTree(const TempTree& tree, bool boxOnPoint1);
