// The host's flight model in its step, at 1,000, 10,000 and 100,000 vessels, each step timed
// against a reference made right after it in the same run (PairedTime.h) over as many vessels:
// - free vessels in orbit (far above the air), against one RK2 step of point-mass gravity over
//   plain records of the host's record size: at most 3 times as long;
// - vessels resting in ground contact on their touchdown points, against RK8 with 10 substeps
//   of gravity and the points' springs and dampers over plain records: at most 3 times;
// - landed vessels carried with their turning body, against a bare walk of the list: at most
//   twice as long.
// Each ratio grows less than 1.5 times per tenfold of vessels: the step is linear.
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/BareWalk.h"
#include "bench/BenchTree.h"
#include "bench/Goals.h"
#include "bench/PairedTime.h"
#include "host/Control.h"
#include "host/src/world/World.h"

namespace {

const int kSizes[] = {1000, 10000, 100000};
const double kLinearGrowth = 1.5;
const double kFreeCost = 3.0;
const double kContactCost = 3.0;
const double kLandedCost = 2.0;
const double kOrbitStep = 0.1;    // [s]
const double kGroundStep = 0.02;  // s: 50 frames a second
const char kClass[] = "BenchBody";
const double kGm = 3.986004418e14;      // the turning Earth of the benchmark's system
const double kRadius = 6371010.0;       // [m]
const double kOrbitRadius = 9371010.0;  // m: 3,000 km up, above the air
const double kRkStages = 13;            // the simulator's RK8
const int kContactSubsteps = 10;

const char kFree[] = "StepFreeVessels";
const char kContact[] = "StepVesselsInContact";
const char kLanded[] = "StepLandedVessels";

// Vessels spread over the sphere: the i-th of N at an even spacing of longitude and latitude.
void SpreadOver(int i, int n, double& lng, double& lat) {
    const double golden = 2.399963229728653;  // rad: the golden angle
    lat = std::asin(-1.0 + (2.0 * i + 1.0) / n) * 0.9;
    lng = std::fmod(golden * i, 2 * PI) - PI;
}

std::string Scenario(int vessels, const char* kind) {
    std::string ships;
    ships.reserve(static_cast<size_t>(vessels) * 160);
    for (int i = 0; i < vessels; ++i) {
        double lng, lat;
        SpreadOver(i, vessels, lng, lat);
        char block[320];
        if (kind == kFree) {
            const double speed = std::sqrt(kGm / kOrbitRadius);
            const double c = std::cos(lat);
            std::snprintf(block, sizeof block,
                          "V%d:%s\n  STATUS Orbiting Earth\n  RPOS %.3f %.3f %.3f\n"
                          "  RVEL %.3f 0 %.3f\nEND\n",
                          i, kClass, kOrbitRadius * c * std::cos(lng), kOrbitRadius * std::sin(lat),
                          kOrbitRadius * c * std::sin(lng), -speed * std::sin(lng),
                          speed * std::cos(lng));
        } else {
            std::snprintf(block, sizeof block,
                          "V%d:%s\n  STATUS Landed Earth\n  POS %.6f %.6f\n  HEADING %d\nEND\n", i,
                          kClass, lng * DEG, lat * DEG, i % 360);
        }
        ships += block;
    }
    return "BEGIN_ENVIRONMENT\n  System Bench\nEND_ENVIRONMENT\nBEGIN_SHIPS\n" + ships +
           "END_SHIPS\n";
}

bench::BenchTree& Tree() {
    static std::unique_ptr<bench::BenchTree> tree = [] {
        auto made = std::make_unique<bench::BenchTree>();
        made->Write(std::string("Config/Vessels/") + kClass + ".cfg", "Size = 2\nMass = 1000\n");
        made->Write("Config/Bench.cfg", "Planet1 = Earth\n");
        made->Write("Config/Earth.cfg",
                    "Size = 6.37101e6\nMass = 5.973698968e24\nSidRotPeriod = 86164.10132\n"
                    "SidRotOffset = 4.89496121\nObliquity = 0.4090928023\n");
        for (int vessels : kSizes) {
            for (const char* kind : {kFree, kLanded}) {
                made->Write("Scenarios/" + std::string(kind) + std::to_string(vessels) + ".scn",
                            Scenario(vessels, kind));
            }
        }
        made->Open();
        return made;
    }();
    return *tree;
}

void Load(const char* kind, int vessels) {
    host::Reset();
    if (!host::LoadScenario(std::string(kind) + std::to_string(vessels))) {
        bench::Fail(std::string("the host does not load the scenario of ") + kind);
    }
    if (static_cast<int>(oapiGetVesselCount()) != vessels) {
        bench::Fail("the scenario loaded " + std::to_string(oapiGetVesselCount()) + " vessels");
    }
    host::EndFrame();
}

// The references' plain records, each allocated on its own in a block of the host's vessel
// record's size, walked through a list of pointers as the host walks its vessels.
struct Record {
    VECTOR3 pos, vel;
    MATRIX3 rot;
    VECTOR3 omega;
};
constexpr size_t kRecordBlock = sizeof(host::detail::VesselRecord);

class Records {
public:
    explicit Records(const std::vector<host::detail::VesselRecord*>& vessels) {
        for (const host::detail::VesselRecord* v : vessels) {
            blocks.push_back(std::make_unique<unsigned char[]>(kRecordBlock));
            Record* r = new (blocks.back().get()) Record{v->pos, v->vel, v->rot, _V(0, 0, 0)};
            list.push_back(r);
        }
    }
    std::vector<Record*> list;

private:
    std::vector<std::unique_ptr<unsigned char[]>> blocks;
};

inline VECTOR3 PointGravity(const VECTOR3& pos) {
    const double r2 = dotp(pos, pos);
    return pos * (-kGm / (r2 * std::sqrt(r2)));
}

// One RK2 step of point-mass gravity.
void Rk2Gravity(const std::vector<Record*>& list, double h) {
    for (Record* r : list) {
        const VECTOR3 a0 = PointGravity(r->pos);
        const VECTOR3 midPos = r->pos + r->vel * (0.5 * h);
        const VECTOR3 midVel = r->vel + a0 * (0.5 * h);
        const VECTOR3 a1 = PointGravity(midPos);
        r->pos += midVel * h;
        r->vel += a1 * h;
    }
    benchmark::ClobberMemory();
}

// The default touchdown points' springs and dampers on a body resting on the ground.
const VECTOR3 kPoints[3] = {{{0, -2, 10}}, {{-3, -2, -5}}, {{3, -2, -5}}};

inline void Springs(const Record& at, const VECTOR3& pos, const VECTOR3& vel, VECTOR3& acc) {
    const double r = length(pos);
    const VECTOR3 up = pos / r;
    for (const VECTOR3& p : kPoints) {
        const VECTOR3 point = pos + mul(at.rot, p);
        const double depth = length(point) - kRadius;
        if (depth < 0) {
            const double fn = -depth * 1e6 - dotp(vel, up) * 1e5;
            acc += up * (fn / 1000.0);
        }
    }
}

// RK8 with 10 substeps of gravity and the springs: 13 stages each, as plain sums of the stages
// before.
void Rk8Springs(const std::vector<Record*>& list, double dt) {
    const double h = dt / kContactSubsteps;
    const int stages = static_cast<int>(kRkStages);
    for (Record* r : list) {
        for (int s = 0; s < kContactSubsteps; ++s) {
            VECTOR3 kPos[13], kVel[13];
            for (int i = 0; i < stages; ++i) {
                VECTOR3 pos = r->pos, vel = r->vel;
                const double w = h / (i + 1);
                for (int j = 0; j < i; ++j) {
                    pos += kPos[j] * w;
                    vel += kVel[j] * w;
                }
                VECTOR3 acc = PointGravity(pos);
                Springs(*r, pos, vel, acc);
                kPos[i] = vel;
                kVel[i] = acc;
            }
            for (int i = 0; i < stages; ++i) {
                r->pos += kPos[i] * (h / kRkStages);
                r->vel += kVel[i] * (h / kRkStages);
            }
        }
    }
    benchmark::ClobberMemory();
}

void StepFreeVessels(benchmark::State& state) {
    Tree();
    const int vessels = static_cast<int>(state.range(0));
    Load(kFree, vessels);
    Records records(host::detail::TheWorld().list);
    {
        bench::PairedTime time(state, vessels, vessels);
        for (auto _ : state) {
            time.Measured([] { host::Step(kOrbitStep); });
            time.Baseline([&] { Rk2Gravity(records.list, kOrbitStep); });
        }
    }
    bench::SetUnits(state, vessels);
    VESSEL* first = oapiGetVesselInterface(oapiGetVesselByIndex(0));
    VECTOR3 pos;
    first->GetGlobalPos(pos);
    if (std::fabs(length(pos) - kOrbitRadius) > 1000.0) {
        state.SkipWithError("a free vessel left its orbit");
    }
    host::Reset();
}

// The landed vessels set free on their gear: in contact, not landed. Each iteration starts their
// rest afresh (untimed), so that the landed test never ends their contact.
void StepVesselsInContact(benchmark::State& state) {
    Tree();
    const int vessels = static_cast<int>(state.range(0));
    Load(kLanded, vessels);
    host::detail::World& w = host::detail::TheWorld();
    for (host::detail::VesselRecord* v : w.list) {
        v->landed = false;
        v->contact = true;
    }
    Records records(w.list);
    {
        bench::PairedTime time(state, vessels, vessels);
        for (auto _ : state) {
            for (host::detail::VesselRecord* v : w.list) {
                v->restTiming = false;
            }
            time.Measured([] { host::Step(kGroundStep); });
            time.Baseline([&] { Rk8Springs(records.list, kGroundStep); });
        }
    }
    bench::SetUnits(state, vessels);
    for (const host::detail::VesselRecord* v : w.list) {
        if (!v->contact || v->landed) {
            state.SkipWithError("a vessel left the ground or was landed");
            break;
        }
    }
    host::Reset();
}

void StepLandedVessels(benchmark::State& state) {
    Tree();
    const int vessels = static_cast<int>(state.range(0));
    Load(kLanded, vessels);
    VESSEL* first = oapiGetVesselInterface(oapiGetVesselByIndex(0));
    VECTOR3 before;
    first->GetGlobalPos(before);
    {
        bench::PairedTime time(state, vessels, vessels);
        for (auto _ : state) {
            time.Measured([] { host::Step(kGroundStep); });
            time.Baseline(bench::BareWalk);
        }
    }
    bench::SetUnits(state, vessels);
    VECTOR3 after;
    first->GetGlobalPos(after);
    if (!(length(after - before) > 0) || (first->GetFlightStatus() & 1) == 0) {
        state.SkipWithError("a landed vessel did not turn with its body");
    }
    host::Reset();
}

using bench::Name;

const bool kRegistered = [] {
    struct Kind {
        const char* name;
        void (*run)(benchmark::State&);
        double cost;
        const char* reference;
    } kinds[] = {
        {kFree, StepFreeVessels, kFreeCost, "RK2 gravity"},
        {kContact, StepVesselsInContact, kContactCost, "RK8 x 10 with springs"},
        {kLanded, StepLandedVessels, kLandedCost, "bare walk"},
    };
    for (const Kind& k : kinds) {
        benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(k.name, k.run);
        for (int vessels : kSizes) {
            b->Arg(vessels);
        }
        b->UseManualTime()->Unit(benchmark::kMicrosecond);
        for (int vessels : kSizes) {
            bench::GoalCounter(Name(k.name, vessels) + " per vessel / " + k.reference,
                               Name(k.name, vessels), bench::kRatio, k.cost);
        }
        for (size_t i = 1; i < std::size(kSizes); ++i) {
            bench::GoalGrowth(std::string(k.name) + " / " + k.reference + ", " +
                                  std::to_string(kSizes[i]) + " / " + std::to_string(kSizes[i - 1]),
                              Name(k.name, kSizes[i]), Name(k.name, kSizes[i - 1]), bench::kRatio,
                              kLinearGrowth);
        }
    }
    return true;
}();

}  // namespace
