/*
 * Visits the vessels by index and hands each class name and position to DoNotOptimize, so the
 * compiler cannot discard reads whose results go unused.
 */
#include "bench/BareWalk.h"

#include <benchmark/benchmark.h>

#include "Orbitersdk.h"

namespace bench {

void BareWalk() {
    for (DWORD i = 0; i < oapiGetVesselCount(); ++i) {
        VESSEL* vessel = oapiGetVesselInterface(oapiGetVesselByIndex(static_cast<int>(i)));
        const char* className = vessel->GetClassNameA();
        VECTOR3 position;
        vessel->GetGlobalPos(position);
        benchmark::DoNotOptimize(className);
        benchmark::DoNotOptimize(position);
    }
}

}  // namespace bench
