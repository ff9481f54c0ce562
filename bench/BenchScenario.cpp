/*
 * Builds the scenario text in memory: FieldScenario derives each vessel's class and grid place
 * from its index, and Block formats the entry.
 */
#include "bench/BenchScenario.h"

#include <cstdio>

#include "Orbitersdk.h"
#include "bench/BenchTree.h"
#include "bench/VesselMix.h"

namespace bench {

namespace {

const int kFlatbedEvery = 100;

std::string Block(const std::string& header, double lng, double lat, const std::string& extra) {
    char pos[64];
    std::snprintf(pos, sizeof pos, "%.9f %.9f", lng, lat);
    return header + "\n  STATUS Landed Earth\n  POS " + pos + "\n  HEADING 90\n" + extra + "END\n";
}

}  // namespace

std::string FieldScenario(int vessels) {
    // Comes to about 0.0000899 degrees, which is why Block prints nine decimals; six would round
    // it to 0.00009.
    const double spacing = 10.0 / 6371010.0 * 180.0 / PI;  // degrees, 10 m at the equator
    const int side = 100;
    std::string ships;
    for (int i = 0; i < vessels; ++i) {
        const double lng = (i % side) * spacing;
        const double lat = (i / side) * spacing;
        const std::string name = "Vessel" + std::to_string(i);
        // With 250 vessels, i = 100 writes Vessel100 as the flatbed and Vessel101 as its crate,
        // then skips 101. A last vessel with no successor keeps its ordinary class, so the total
        // stays exact.
        if (i % kFlatbedEvery == 0 && i + 1 < vessels) {
            ships += Block(name + ":" + kFlatbedClass, lng, lat, "");
            ships += Block("Vessel" + std::to_string(i + 1) + ":" + kCrateClass, lng, lat,
                           "  ATTACHED 0:0," + name + "\n");
            ++i;
            continue;
        }
        ships += Block(name + ":" + ClassAt(i), lng, lat, "");
    }
    return "BEGIN_FOCUS\n  Ship Vessel" + std::to_string(vessels - 1) +
           "\nEND_FOCUS\n\nBEGIN_SHIPS\n" + ships + "END_SHIPS\n";
}

}  // namespace bench
