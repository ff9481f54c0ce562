// What a vessel sets up for itself is recorded and read back: meshes, lights, beacons, tanks.
#include "tests/host/HostWorld.h"

namespace {

// The fixture adds nothing to HostWorld and only groups the tests; each test creates its own
// vessel.
class Setup : public HostWorld {};

TEST_F(Setup, MeshesAreRecordedByNameAndIndex) {
    OBJHANDLE h = Create("M", "Probe", Landed(0, 0, 0));  // the class file's mesh at index 0
    VESSEL* v = V(h);
    EXPECT_EQ(v->InsertMesh("Packed", 0), 0u);  // replaces the mesh there
    EXPECT_EQ(v->AddMesh("Extra"), 1u);
    // Index 2 is skipped here, so the list grows to four entries and the gap reads back as an
    // empty name.
    EXPECT_EQ(v->InsertMesh("Far", 3), 3u);
    EXPECT_EQ(host::Meshes(h), (std::vector<std::string>{"Packed", "Extra", "", "Far"}));
    EXPECT_TRUE(v->DelMesh(1));
    // Slot 1 is already empty and index 9 is past the end; both return false and leave the list
    // alone. Deleting keeps the slot, so "Far" stays at index 3.
    EXPECT_FALSE(v->DelMesh(1));
    EXPECT_FALSE(v->DelMesh(9));
    EXPECT_EQ(host::Meshes(h), (std::vector<std::string>{"Packed", "", "", "Far"}));
    // Unlike DelMesh, this drops the slots too, leaving an empty list and not four empty names.
    v->ClearMeshes();
    EXPECT_TRUE(host::Meshes(h).empty());
}

// A mesh made where a deleted one stood is seen as a new mesh is, whatever the old one was set to.
TEST_F(Setup, AMeshMadeInADeletedOnesPlaceStartsWithTheDefaultVisibility) {
    VESSEL* v = V(Create("M", "Plain", Landed(0, 0, 0)));
    // Both ways of removal run on one vessel, so each pass must end with no meshes for the next
    // AddMesh to return 0 again.
    for (bool clearAll : {false, true}) {
        SCOPED_TRACE(clearAll ? "ClearMeshes" : "DelMesh");
        ASSERT_EQ(v->AddMesh("Old"), 0u);
        v->SetMeshVisibilityMode(0, MESHVIS_ALWAYS);
        if (clearAll) {
            v->ClearMeshes();
        } else {
            ASSERT_TRUE(v->DelMesh(0));
        }
        ASSERT_EQ(v->AddMesh("New"), 0u);
        EXPECT_EQ(v->GetMeshVisibilityMode(0), MESHVIS_EXTERNAL);
        v->ClearMeshes();
    }
}

TEST_F(Setup, LightsAreHostOwnedAndBeaconsKeptByPointer) {
    OBJHANDLE h = Create("L", "Plain", Landed(0, 0, 0));
    VESSEL* v = V(h);
    COLOUR4 white = {1, 1, 1, 0}, none = {0, 0, 0, 0};
    LightEmitter* spot = v->AddSpotLight(_V(0, 2, 0), _V(0, 0, 1), 100, 0.1, 0.01, 0.001, 0.3, 0.6,
                                         white, white, none);
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->GetType(), LightEmitter::LT_SPOT);
    EXPECT_DOUBLE_EQ(spot->GetRange(), 100);
    EXPECT_DOUBLE_EQ(spot->GetPenumbra(), 0.6);
    spot->Activate(false);
    // Switching the light through the returned pointer shows in the host's list.
    EXPECT_FALSE(host::Lights(h).at(0)->IsActive());
    spot->Activate(true);
    EXPECT_TRUE(host::Lights(h).at(0)->IsActive());

    // The beacon record points to pos and col, and the host keeps a pointer to the record, so all
    // three must outlive the host's use of them.
    VECTOR3 pos = _V(0, 2.55, 0.65), col = _V(1, 1, 1);
    BEACONLIGHTSPEC beacon = {BEACONSHAPE_DIFFUSE, &pos, &col, 2.0, 0.2, 0, 0, 0, false};
    v->AddBeacon(&beacon);
    beacon.active = true;  // the host sees the vessel's own record
    ASSERT_EQ(host::Beacons(h).size(), 1u);
    EXPECT_TRUE(host::Beacons(h)[0]->active);
    // This compares addresses, not coordinates.
    EXPECT_EQ(host::Beacons(h)[0]->pos, &pos);
}

TEST_F(Setup, PropellantCountsInTheMassAndStaysInItsTank) {
    OBJHANDLE h = Create("T", "Plain", Landed(0, 0, 0));
    VESSEL* v = V(h);
    PROPELLANT_HANDLE main = v->CreatePropellantResource(1000, 250);
    // Without a second argument the tank starts full, so it adds 50 to the mass below.
    PROPELLANT_HANDLE rcs = v->CreatePropellantResource(50);
    EXPECT_EQ(v->GetPropellantHandleByIndex(0), main);
    EXPECT_EQ(v->GetPropellantHandleByIndex(2), nullptr);
    // The vessel's own 100 plus what the tanks hold: main counts 250, not its capacity of 1000.
    EXPECT_DOUBLE_EQ(v->GetMass(), 100 + 250 + 50);
    EXPECT_DOUBLE_EQ(oapiGetMass(h), 400);
    // Levels are clamped to the tank: 1500 becomes 1000, and -5 becomes 0.
    v->SetPropellantMass(main, 1500);
    EXPECT_DOUBLE_EQ(v->GetPropellantMass(main), 1000);
    v->SetPropellantMass(rcs, -5);
    EXPECT_DOUBLE_EQ(v->GetPropellantMass(rcs), 0);
    EXPECT_DOUBLE_EQ(v->GetPropellantMaxMass(main), 1000);
    v->DelPropellantResource(rcs);
    // The call resets the caller's own handle variable to null.
    EXPECT_EQ(rcs, nullptr);
    EXPECT_DOUBLE_EQ(v->GetPropellantMass(main), 1000);
    // Clearing takes no handle, so this copy keeps its old value and can be queried afterwards.
    PROPELLANT_HANDLE gone = v->GetPropellantHandleByIndex(0);
    v->ClearPropellantResources();
    EXPECT_DOUBLE_EQ(v->GetPropellantMass(gone), 0);  // a dead tank answers zero
    EXPECT_DOUBLE_EQ(v->GetMass(), 100);
}

}  // namespace
