/*
 * Builds the record a new cargo starts from out of its class file's items. Each item goes through
 * the ItemReader, which puts a default in place of what it refuses, so one bad value does not stop
 * the rest. The tables tie the names class files use to the enumerators' numbers.
 */
#include "peers/cargo/CargoClass.h"

#include <string>

namespace cargo {

namespace {

// The first name of each table is the default.
const NamedValue CARGO_TYPES[] = {
    {"STATIC", QERN::STATIC},
    {"RESOURCE", QERN::RESOURCE},
    {"PACKABLE_UNPACKABLE", QERN::PACKABLE_UNPACKABLE},
    {"UNPACKABLE_ONLY", QERN::UNPACKABLE_ONLY},
};
const NamedValue UNPACKING_TYPES[] = {
    {"QERN_RESOURCE", QERN::QERN_RESOURCE},
    {"QERN_MODULE", QERN::QERN_MODULE},
    {"ORBITER_VESSEL", QERN::ORBITER_VESSEL},
    {"PLUGIN_FREIGHT", QERN::PLUGIN_FREIGHT},
};
const NamedValue UNPACKING_MODES[] = {
    {"LANDING", QERN::LANDING},
    {"DELAYING", QERN::DELAYING},
    {"MANUAL", QERN::MANUAL},
};

// N is taken from the table itself, so the count cannot disagree with it. Choice returns only
// values found in the table, which makes the cast good.
template <typename E, size_t N>
E ReadChoice(const ItemReader& items, const char* item, const NamedValue (&names)[N]) {
    return static_cast<E>(items.Choice(item, names, N));
}

}  // namespace

CargoClass ReadCargoClass(const ItemReader& items) {
    CargoClass c;
    QERN::CargoData& d = c.data;
    d.type = ReadChoice<QERN::CargoType>(items, "CargoType", CARGO_TYPES);
    // The result can be ignored: a missing item leaves the string as it was.
    items.Text("Resource", d.resource);
    d.resourceMass = items.Number("ResourceMass", 0.0);
    d.unpackingType = ReadChoice<QERN::UnpackingType>(items, "UnpackingType", UNPACKING_TYPES);
    d.spawnCount = items.Count("SpawnCount");
    d.breathable = items.Flag("Breathable");
    d.unpackedHeight = items.Number("UnpackedHeight", PACKED_HEIGHT);
    items.Text("SpawnModule", d.spawnModule);
    d.unpackingMode = ReadChoice<QERN::UnpackingMode>(items, "UnpackingMode", UNPACKING_MODES);
    d.unpackingDelay = items.Count("UnpackingDelay");

    c.packedSize = items.Number("Size", DEFAULT_SIZE, true);
    // Must follow Size, whose result is the fallback: Size 3 without UnpackedSize gives 3 for
    // both. The masses pair up likewise, but may be zero.
    c.unpackedSize = items.Number("UnpackedSize", c.packedSize, true);
    c.packedMass = items.Number("Mass", DEFAULT_MASS);
    c.unpackedMass = items.Number("UnpackedMass", c.packedMass);
    return c;
}

bool CanUnpack(QERN::CargoType type) {
    return type == QERN::PACKABLE_UNPACKABLE || type == QERN::UNPACKABLE_ONLY;
}

}  // namespace cargo
