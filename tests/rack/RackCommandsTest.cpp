// Every row of the rack's result tables, each reached by a situation a pilot meets: the message
// shown and the sound heard.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/rack/world/RackWorld.h"

namespace {

using Lines = std::vector<std::string>;

// The sounds a pilot hears, by identifier.
std::string Sound(int id) {
    const char* const files[] = {
        "Bay Doors Are Closed",
        "Slot is Empty",
        "Slot Is Full",
        "Cargo Deployed",
        "Cargo Deployment Failed",
        "Cargo Latched In Bay",
        "No Cargo in Grapple Range",
    };
    return "sound " + std::to_string(id) + " XRSound\\Default\\" + files[id - 1] + ".wav";
}

// A rack in the bay of an XR-2 landed at the Cape, with cargo of the catalogue's classes in its
// slots or around.
class RackRows : public RackWorld {
public:
    // A catalogue entry: the cargo class QERN/<name> of `mass` kg.
    void Catalogue(const std::string& name, double mass) {
        CargoClass(name, "Mass = " + std::to_string(mass) + "\n");
    }
};

struct Row {
    const char* what;
    std::function<void(RackRows&)> arrange;  // builds and loads the world
    DWORD key;                               // pressed with Shift
    const char* message;
    Lines sounds;
    int cargoesAfter;  // in the rack's slots
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.what;
}

class RackResultRows : public RackRows, public ::testing::WithParamInterface<Row> {};

TEST_P(RackResultRows, ShowTheRowsMessageAndPlayItsSound) {
    const Row& row = GetParam();
    row.arrange(*this);
    EXPECT_TRUE(Press(row.key, host::MOD_SHIFT));
    EXPECT_EQ(Message(), row.message);
    EXPECT_EQ(Sounds(), row.sounds);
    host::EndFrame();
    EXPECT_EQ(HudAt(kHudTop + 308), "Cargoes count: " + std::to_string(row.cargoesAfter) + "/6");
}

// The catalogue's box of 500 kg, one in the rack's first slot or loose beside the XR-2, loaded.
void Boxes(RackRows& w) {
    w.Catalogue("Box", 500);
}

void BoxInSlot1(RackRows& w, bool doorsOpen = true) {
    Boxes(w);
    w.InSlot(0, "Box1", "Box");
    w.LoadInXr2(doorsOpen);
}

void BoxLoose(RackRows& w, bool doorsOpen = true) {
    Boxes(w);
    w.Loose("Box1", "Box");
    w.LoadInXr2(doorsOpen);
}

// A heavy crate of 10000 kg, which with another one passes the realism mode's limit of 10800 kg.
void HeavyInSlot1AndSlot3Selected(RackRows& w) {
    w.Catalogue("Heavy", 10000);
    w.InSlot(0, "Heavy1", "Heavy");
}

// Four landed cargoes around the ground release grid beside slot 1 of a rack standing alone on
// the equator facing east (its right is south, forward east): each stands between four grid
// points and keeps them all taken.
void GridTaken(RackRows& w) {
    const double metresPerDegree = 6371010.0 * PI / 180.0;
    w.Catalogue("Box", 500);
    w.LinkTree();
    std::string scenario = Landed("Rack:PayloadRack", 0.0, 0.0) +
                           Landed("Box1:QERN/Box", 0.0, 0.0, "  ATTACHED 0:0,Rack\n");
    int n = 2;
    for (double right : {0.7 + 5.75, 0.7 + 8.75}) {
        for (double forward : {1.6 + 0.75, 1.6 + 2.25}) {
            scenario += Landed("Box" + std::to_string(n++) + ":QERN/Box", forward / metresPerDegree,
                               -right / metresPerDegree);
        }
    }
    w.Load(scenario);
}

const Row kRows[] = {
    // Table A: adding the selected catalogue cargo.
    {"AddSuccess",
     [](RackRows& w) {
         Boxes(w);
         w.LoadInXr2();
     },
     OAPI_KEY_A,
     "The selected cargo was added successfully.",
     {Sound(6)},
     1},
    {"AddInvalidIndex",
     [](RackRows& w) { w.LoadInXr2(); },
     OAPI_KEY_A,
     "Couldn't add the selected cargo: the index is invalid.",
     {},
     0},
    {"AddMaxTotalMassExceeded",
     [](RackRows& w) {
         HeavyInSlot1AndSlot3Selected(w);
         w.LoadInXr2();
         w.Press(OAPI_KEY_S);
         w.Press(OAPI_KEY_S);
     },
     OAPI_KEY_A,
     "Couldn't add the selected cargo: the maximum total cargo mass will be exceeded.",
     {},
     1},
    {"AddSlotOccupied",
     [](RackRows& w) { BoxInSlot1(w); },
     OAPI_KEY_A,
     "Couldn't add the selected cargo: the selected slot is occupied.",
     {Sound(3)},
     1},
    {"AddDoorsClosed",
     [](RackRows& w) {
         Boxes(w);
         w.LoadInXr2(false);
     },
     OAPI_KEY_A,
     "Couldn't add the selected cargo: the bay doors are closed.",
     {Sound(1)},
     0},
    {"AddFailed",
     [](RackRows& w) {
         Boxes(w);
         w.LoadInXr2();
         host::Refuse(host::Refusal::CreateVessel, "QERN/Box");
     },
     OAPI_KEY_A,
     "Couldn't add the selected cargo.",
     {},
     0},

    // Table G: grappling the nearest loose cargo.
    {"GrappleSuccess",
     [](RackRows& w) { BoxLoose(w); },
     OAPI_KEY_G,
     "The nearest cargo was grappled successfully.",
     {Sound(6)},
     1},
    {"GrappleNotInRange",
     [](RackRows& w) { w.LoadInXr2(); },
     OAPI_KEY_G,
     "Couldn't grapple cargo: no grappleable cargo in range.",
     {Sound(7)},
     0},
    {"GrappleMaxTotalMassExceeded",
     [](RackRows& w) {
         HeavyInSlot1AndSlot3Selected(w);
         w.Loose("Heavy2", "Heavy");
         w.LoadInXr2();
         w.Press(OAPI_KEY_S);
         w.Press(OAPI_KEY_S);
     },
     OAPI_KEY_G,
     "Couldn't grapple cargo: the maximum total cargo mass will be exceeded.",
     {},
     1},
    // A vessel of no cargo kind weighs all the same.
    {"GrappleMaxTotalMassExceededByNoCargo",
     [](RackRows& w) {
         w.tree.Write("Config/Vessels/QERN/Boulder.cfg", "Size = 0.65\nMass = 11000\n");
         w.Loose("Boulder1", "Boulder");
         w.LoadInXr2();
     },
     OAPI_KEY_G,
     "Couldn't grapple cargo: the maximum total cargo mass will be exceeded.",
     {},
     0},
    {"GrappleSlotOccupied",
     [](RackRows& w) {
         Boxes(w);
         w.InSlot(0, "Box1", "Box");
         w.Loose("Box2", "Box");
         w.LoadInXr2();
     },
     OAPI_KEY_G,
     "Couldn't grapple cargo: the selected slot is occupied.",
     {Sound(3)},
     1},
    {"GrappleDoorsClosed",
     [](RackRows& w) { BoxLoose(w, false); },
     OAPI_KEY_G,
     "Couldn't grapple cargo: the bay doors are closed.",
     {Sound(1)},
     0},
    {"GrappleFailed",
     [](RackRows& w) {
         BoxLoose(w);
         host::Refuse(host::Refusal::AttachChild, "Box1");
     },
     OAPI_KEY_G,
     "Couldn't grapple cargo.",
     {},
     0},

    // Table R: releasing the selected slot's cargo.
    {"ReleaseSuccess",
     [](RackRows& w) { BoxInSlot1(w); },
     OAPI_KEY_R,
     "The selected cargo was released successfully.",
     {Sound(4)},
     0},
    {"ReleaseNoEmptyPosition",
     GridTaken,
     OAPI_KEY_R,
     "Couldn't release the selected cargo: no empty position nearby.",
     {},
     1},
    {"ReleaseSlotEmpty",
     [](RackRows& w) { w.LoadInXr2(); },
     OAPI_KEY_R,
     "Couldn't release the selected cargo: the selected slot is empty.",
     {Sound(2)},
     0},
    {"ReleaseDoorsClosed",
     [](RackRows& w) { BoxInSlot1(w, false); },
     OAPI_KEY_R,
     "Couldn't release the selected cargo: the bay doors are closed.",
     {Sound(1)},
     1},
    {"ReleaseFailed",
     [](RackRows& w) {
         BoxInSlot1(w);
         host::Refuse(host::Refusal::DetachChild, "Box1");
     },
     OAPI_KEY_R,
     "Couldn't release the selected cargo.",
     {Sound(5)},
     1},

    // Table D: deleting the selected slot's cargo.
    {"DeleteSuccess",
     [](RackRows& w) { BoxInSlot1(w); },
     OAPI_KEY_D,
     "The selected cargo was deleted successfully.",
     {},
     0},
    {"DeleteSlotEmpty",
     [](RackRows& w) { w.LoadInXr2(); },
     OAPI_KEY_D,
     "Couldn't delete the selected cargo: the selected slot is empty.",
     {Sound(2)},
     0},
    {"DeleteDoorsClosed",
     [](RackRows& w) { BoxInSlot1(w, false); },
     OAPI_KEY_D,
     "Couldn't delete the selected cargo: the bay doors are closed.",
     {Sound(1)},
     1},
    {"DeleteFailed",
     [](RackRows& w) {
         BoxInSlot1(w);
         host::Refuse(host::Refusal::DeleteVessel, "Box1");
     },
     OAPI_KEY_D,
     "Couldn't delete the selected cargo.",
     {},
     1},
};

INSTANTIATE_TEST_SUITE_P(Tables, RackResultRows, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& param) {
                             return std::string(param.param.what);
                         });

class RackSilence : public RackRows, public ::testing::WithParamInterface<bool> {};

// Without the kit module, or with the kit but without the wave files.
TEST_P(RackSilence, WithoutTheKitOrItsWavesTheRackIsSilentAndStillReports) {
    Without without;
    (GetParam() ? without.soundKit : without.waves) = true;
    LinkTree(without);
    Load(Landed("Rack:PayloadRack"));
    EXPECT_TRUE(Press(OAPI_KEY_G, host::MOD_SHIFT));
    EXPECT_EQ(Message(), "Couldn't grapple cargo: no grappleable cargo in range.");
    EXPECT_EQ(Sounds(), Lines{});
}

INSTANTIATE_TEST_SUITE_P(Parts, RackSilence, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return std::string(param.param ? "NoKit" : "NoWaves");
                         });

}  // namespace
