// The machine's time, random numbers and number formatting. The headless host keeps no
// real-time pace, so the machine's time is the simulation's, and its random numbers come from
// a fixed seed: runs repeat exactly.
#include <cmath>
#include <random>

#include "OrbiterAPI.h"

namespace {

std::minstd_rand& Random() {
    static std::minstd_rand random(1);
    return random;
}

}  // namespace

double oapiGetSysTime() {
    return oapiGetSimTime();
}

double oapiGetSysStep() {
    return oapiGetSimStep();
}

double oapiRand() {
    std::minstd_rand& r = Random();
    return double(r() - r.min()) / double(r.max() - r.min());
}

void FormatValue(char* cbuf, int n, double f, int precision) {
    if (cbuf == nullptr || n <= 0) {
        return;
    }
    static const char prefixes[] = " kMGTPEZY";
    double a = std::fabs(f);
    int p = 0;
    while (a >= 999.5 && p < 8) {
        a /= 1000.0, f /= 1000.0, ++p;
    }
    const int whole = a < 9.9995 ? 1 : a < 99.995 ? 2 : 3;
    const int decimals = std::max(0, precision - whole);
    if (p == 0) {
        std::snprintf(cbuf, size_t(n), "%.*f", decimals, f);
    } else {
        std::snprintf(cbuf, size_t(n), "%.*f%c", decimals, f, prefixes[p]);
    }
}
