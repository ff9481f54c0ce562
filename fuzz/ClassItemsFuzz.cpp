// Fuzz target: a cargo class file of the cargo module read by the host's class-item reader and by
// the module's own (CargoType, Resource, ResourceMass, Size, UnpackedSize, ...), then the cargo
// unpacked, packed, drained and stepped.
//
// Input: the class file's items (after a fixed "Module = QERN/Cargo" line); the last bytes of the
// input, taken from its end, choose up to eight operations on the cargo.
// Checked: the cargo is made whatever its items say; its record holds only known enumerators,
// counts of zero or more and finite, non-negative masses and heights; its size stays finite and
// above zero and its mass finite and non-negative through every operation; a drain gives no more
// than asked and the cargo's mass falls by exactly what it gave; the module's point is its first
// parent-side point; no sanitizer report, no leak.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstring>
#include <string>

#include "Orbitersdk.h"
#include "QernCargoVessel.h"
#include "fuzz/support/FuzzTree.h"
#include "host/Control.h"
#include "tests/support/TestVessels.h"

namespace {

const char kClass[] = "QERN/Fuzz";
const char kClassFile[] = "Config/Vessels/QERN/Fuzz.cfg";
// Masses a carrier may ask for [kg].
const double kDrainMasses[] = {0.0, -1.0, 0.5, 100.0, 1e9, NAN, INFINITY};
const int kMaxOperations = 8;

fuzz::FuzzTree& Tree() {
    static fuzz::FuzzTree* tree = [] {
        auto* t = new fuzz::FuzzTree;
        t->Link("Modules/QERN/Cargo.so");
        t->Open();
        return t;
    }();
    return *tree;
}

std::string Describe(const QERN::CargoData& d) {
    return "type " + std::to_string(d.type) + " unpackingType " + std::to_string(d.unpackingType) +
           " mode " + std::to_string(d.unpackingMode) + " spawnCount " +
           std::to_string(d.spawnCount) + " delay " + std::to_string(d.unpackingDelay) +
           " resourceMass " + std::to_string(d.resourceMass) + " unpackedHeight " +
           std::to_string(d.unpackedHeight);
}

bool FiniteAtLeastZero(double value) {
    return std::isfinite(value) && value >= 0.0;
}

void CheckRecord(const QERN::CargoData& d) {
    const bool known = d.type >= QERN::STATIC && d.type <= QERN::UNPACKABLE_ONLY &&
                       d.unpackingType >= QERN::QERN_RESOURCE &&
                       d.unpackingType <= QERN::PLUGIN_FREIGHT &&
                       d.unpackingMode >= QERN::LANDING && d.unpackingMode <= QERN::MANUAL;
    fuzz::Check(known, "the cargo record holds an unknown enumerator", Describe(d));
    fuzz::Check(d.spawnCount >= 0 && d.unpackingDelay >= 0, "a negative count", Describe(d));
    fuzz::Check(FiniteAtLeastZero(d.resourceMass) && FiniteAtLeastZero(d.unpackedHeight),
                "a mass or height that is negative or not finite", Describe(d));
}

void CheckShape(const VESSEL* vessel) {
    const double size = vessel->GetSize();
    const double mass = vessel->GetMass();
    fuzz::Check(std::isfinite(size) && size > 0.0, "the cargo's size is not above zero",
                std::to_string(size));
    fuzz::Check(FiniteAtLeastZero(mass), "the cargo's mass is negative or not finite",
                std::to_string(mass));
    VECTOR3 pos;
    vessel->GetGlobalPos(pos);
    fuzz::Check(std::isfinite(pos.x) && std::isfinite(pos.y) && std::isfinite(pos.z),
                "the cargo stands nowhere");
}

void Drain(QERN::CargoVessel* cargo, double wanted) {
    const double before = cargo->GetMass();
    const double given = cargo->DrainResource(wanted);
    const double after = cargo->GetMass();
    const std::string detail = "asked " + std::to_string(wanted) + ", given " +
                               std::to_string(given) + ", mass " + std::to_string(before) + " -> " +
                               std::to_string(after);
    fuzz::Check(FiniteAtLeastZero(given), "a drain gave a negative or endless mass", detail);
    fuzz::Check(!(given > 0.0) || given <= wanted, "a drain gave more than asked", detail);
    const double tolerance = 1e-9 * std::fmax(1.0, before);
    fuzz::Check(std::fabs(before - given - after) <= tolerance,
                "the cargo's mass did not fall by what it gave", detail);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzTree& tree = Tree();
    FuzzedDataProvider input(data, size);
    const int count = input.ConsumeIntegralInRange<int>(0, kMaxOperations);
    unsigned char operations[kMaxOperations] = {};
    for (int i = 0; i < count; ++i) {
        operations[i] = input.ConsumeIntegral<unsigned char>();
    }
    tree.Write(kClassFile, "Module = QERN/Cargo\n" + input.ConsumeRemainingBytesAsString());

    host::Reset();
    OBJHANDLE handle = CreateLandedVessel("Fuzz1", kClass);
    fuzz::Check(handle != nullptr, "the cargo was not made");
    VESSEL* vessel = oapiGetVesselInterface(handle);
    fuzz::Check(vessel != nullptr && vessel->Version() >= 3, "the cargo is no VESSEL4");
    auto* cargo = dynamic_cast<QERN::CargoVessel*>(static_cast<VESSEL4*>(vessel));
    fuzz::Check(cargo != nullptr, "the cargo is no cargo vessel");

    ATTACHMENTHANDLE hook = cargo->GetAttachmentHandle(true, 0);
    const char* id = hook != nullptr ? cargo->GetAttachmentId(hook) : nullptr;
    fuzz::Check(id != nullptr && std::strcmp(id, "QERN") == 0,
                "the module's point is not the first parent-side point");
    CheckRecord(cargo->GetCargoData());
    CheckShape(cargo);

    for (int i = 0; i < count; ++i) {
        const unsigned char op = operations[i];
        switch (op % 4) {
            case 0:
                cargo->Unpack(0);
                break;
            case 1:
                cargo->Pack();
                break;
            case 2:
                Drain(cargo, kDrainMasses[(op / 4) % (sizeof kDrainMasses / sizeof(double))]);
                break;
            default:
                host::Step(0.5);
                break;
        }
        CheckRecord(cargo->GetCargoData());
        CheckShape(cargo);
    }
    host::Reset();
    return 0;
}
