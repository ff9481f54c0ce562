// Mesh groups read from the tree's mesh files, handed out live, edited and extended, as the
// simulator's samples use them: at load, at creation and every step.
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "tests/samples/SamplesWorld.h"

namespace {

namespace fs = std::filesystem;

// Two groups: a plate with given normals, then the sail with none (they are computed), its
// header setting a texture, a flag and FLIP.
const char kSailMesh[] =
    "MSHX1\n"
    "GROUPS 2\n"
    "MATERIAL 1\n"
    "GEOM 3 1 ; plate\n"
    "0 0 0  0 1 0  0 0\n"
    "1 0 0  0 1 0  1 0\n"
    "0 0 1  0 1 0  0 1\n"
    "0 1 2\n"
    "LABEL sail\n"
    "TEXTURE 2\n"
    "FLAG 0x14\n"
    "NONORMAL\n"
    "FLIP\n"
    "GEOM 4 2\n"
    "-5 2 -5 0 0\n"
    "5 2 -5 1 0\n"
    "5 2 5 1 1\n"
    "-5 2 5 0 1\n"
    "0 1 2\n"
    "0 2 3\n"
    "MATERIALS 1\n"
    "white\n"
    "MATERIAL white\n"
    "1 1 1 1\n1 1 1 1\n0 0 0 1\n0 0 0 1\n"
    "TEXTURES 2\n"
    "plate.dds\n"
    "sail.dds\n";

class MeshGroups : public SamplesWorld {
protected:
    void SetUp() override {
        tree.Write("Meshes/SampleSail.msh", kSailMesh);
        SamplesWorld::SetUp();
    }
};

TEST_F(MeshGroups, GroupsComeFromTheFileWithItsHeaderAndComputedNormals) {
    MESHHANDLE mesh = oapiLoadMesh("SampleSail");
    ASSERT_EQ(oapiMeshGroupCount(mesh), 2u);
    MESHGROUP* plate = oapiMeshGroup(mesh, 0);
    MESHGROUP* sail = oapiMeshGroup(mesh, 1);
    ASSERT_NE(plate, nullptr);
    ASSERT_NE(sail, nullptr);
    EXPECT_EQ(oapiMeshGroup(mesh, 2), nullptr);
    EXPECT_EQ(plate->nVtx, 3u);
    EXPECT_EQ(plate->nIdx, 3u);
    EXPECT_EQ(plate->MtrlIdx, 0u);
    EXPECT_EQ(plate->TexIdx, DWORD(-1));
    EXPECT_FLOAT_EQ(plate->Vtx[1].x, 1.0f);
    EXPECT_FLOAT_EQ(plate->Vtx[2].tv, 1.0f);
    // The sail inherits the plate's material and has its own texture and flag.
    EXPECT_EQ(sail->MtrlIdx, 0u);
    EXPECT_EQ(sail->TexIdx, 1u);
    EXPECT_EQ(sail->UsrFlag, 0x14u);
    ASSERT_EQ(sail->nVtx, 4u);
    ASSERT_EQ(sail->nIdx, 6u);
    // FLIP swaps each triangle's second and third index.
    EXPECT_EQ(sail->Idx[1], 2);
    EXPECT_EQ(sail->Idx[2], 1);
    // Without normals in the file each is its flipped triangles' face normal: up.
    for (DWORD i = 0; i < sail->nVtx; ++i) {
        EXPECT_NEAR(sail->Vtx[i].ny, 1.0f, 1e-6) << i;
        EXPECT_NEAR(sail->Vtx[i].nx, 0.0f, 1e-6) << i;
    }
    EXPECT_FLOAT_EQ(sail->Vtx[2].tu, 1.0f);
    oapiDeleteMesh(mesh);
}

TEST_F(MeshGroups, EditsReplaceAddOrKeepEachComponentAndTheUserFlag) {
    MESHHANDLE mesh = oapiLoadMesh("SampleSail");
    NTVERTEX delta[2] = {{10, 20, 30, 0, 0, 0, 0.5f, 0.5f}, {1, 1, 1, 0, 0, 0, 0, 0}};
    WORD targets[2] = {2, 7};  // the second lies past the group's end and is skipped
    GROUPEDITSPEC ges = {
        GRPEDIT_VTXCRDX | GRPEDIT_VTXCRDADDY | GRPEDIT_VTXTEXU | GRPEDIT_ADDUSERFLAG, 0x01, delta,
        2, targets};
    EXPECT_EQ(oapiEditMeshGroup(mesh, 1, &ges), 0);
    const NTVERTEX& v = oapiMeshGroup(mesh, 1)->Vtx[2];
    EXPECT_FLOAT_EQ(v.x, 10.0f);  // replaced
    EXPECT_FLOAT_EQ(v.y, 22.0f);  // added to
    EXPECT_FLOAT_EQ(v.z, 5.0f);   // kept
    EXPECT_FLOAT_EQ(v.tu, 0.5f);
    EXPECT_FLOAT_EQ(v.tv, 1.0f);
    EXPECT_EQ(oapiMeshGroup(mesh, 1)->UsrFlag, 0x15u);
    GROUPEDITSPEC clear = {GRPEDIT_DELUSERFLAG, 0x10, nullptr, 0, nullptr};
    EXPECT_EQ(oapiEditMeshGroup(mesh, 1, &clear), 0);
    EXPECT_EQ(oapiMeshGroup(mesh, 1)->UsrFlag, 0x05u);
    EXPECT_EQ(oapiEditMeshGroup(mesh, 2, &clear), 1);
    oapiDeleteMesh(mesh);
}

TEST_F(MeshGroups, MadeMeshesCopyTheirGroupsAndBlocksShiftTheirIndices) {
    NTVERTEX vtx[3] = {
        {0, 0, 0, 0, 1, 0, 0, 0}, {1, 0, 0, 0, 1, 0, 0, 0}, {0, 0, 1, 0, 1, 0, 0, 0}};
    WORD idx[3] = {0, 1, 2};
    MESHGROUP grp = {vtx, idx, 3, 3, 4, 5, 0x2, 7, 0};
    MESHHANDLE mesh = oapiCreateMesh(1, &grp);
    vtx[0].x = 99;  // the mesh holds copies
    MESHGROUP* g = oapiMeshGroup(mesh, 0);
    ASSERT_NE(g, nullptr);
    EXPECT_FLOAT_EQ(g->Vtx[0].x, 0.0f);
    EXPECT_EQ(g->MtrlIdx, 4u);
    EXPECT_EQ(g->TexIdx, 5u);
    EXPECT_EQ(g->zBias, 7);
    EXPECT_EQ(g->UsrFlag, 0u);  // not taken, as in the simulator
    EXPECT_TRUE(oapiAddMeshGroupBlock(mesh, 0, vtx, 3, idx, 3));
    g = oapiMeshGroup(mesh, 0);
    EXPECT_EQ(g->nVtx, 6u);
    EXPECT_EQ(g->nIdx, 6u);
    EXPECT_EQ(g->Idx[3], 3);
    EXPECT_EQ(g->Idx[5], 5);
    EXPECT_FALSE(oapiAddMeshGroupBlock(mesh, 1, vtx, 3, idx, 3));
    EXPECT_EQ(oapiAddMeshGroup(mesh, &grp), 1u);
    EXPECT_EQ(oapiMeshGroupCount(mesh), 2u);
    EXPECT_NE(oapiMeshGroup(mesh, 1), nullptr);
    oapiDeleteMesh(mesh);
    EXPECT_EQ(oapiMeshGroup(mesh, 0), nullptr);
}

TEST_F(MeshGroups, MissingFilesAndDeviceMeshesHaveNoGroups) {
    MESHHANDLE none = oapiLoadMesh("NoSuchMesh");
    EXPECT_EQ(oapiMeshGroup(none, 0), nullptr);
    EXPECT_EQ(oapiMeshGroup(static_cast<MESHHANDLE>(nullptr), 0), nullptr);
    GROUPEDITSPEC ges = {GRPEDIT_VTXCRDX, 0, nullptr, 0, nullptr};
    EXPECT_EQ(oapiEditMeshGroup(none, 0, &ges), 1);
    int dummy = 0;
    DEVMESHHANDLE device = &dummy;
    EXPECT_EQ(oapiMeshGroup(device, 0), nullptr);
    EXPECT_EQ(oapiEditMeshGroup(device, 0, &ges), -1);
    GROUPREQUESTSPEC grs{};
    EXPECT_EQ(oapiGetMeshGroup(device, 0, &grs), -1);
}

// A group whose counts run past the end of its file is dropped, as the simulator drops it, and
// is read only as far as the file goes: counts of two thousand million lines cost no memory.
TEST_F(MeshGroups, CountsPastTheFilesEndDropTheGroupAndReserveNothing) {
    const char* const kept = "GEOM 3 1\n0 0 0\n1 0 0\n0 0 1\n0 1 2\n";
    for (const char* cut :
         {"GEOM 2147483647 1\n0 0 0\n1 0 0\n", "GEOM 3 2147483647\n0 0 0\n1 0 0\n0 0 1\n0 1 2\n"}) {
        SCOPED_TRACE(cut);
        tree.Write("Meshes/Cut.msh", std::string("MSHX1\nGROUPS 2\n") + kept + cut);
        MESHHANDLE mesh = oapiLoadMesh("Cut");
        EXPECT_EQ(oapiMeshGroupCount(mesh), 1u);
        ASSERT_NE(oapiMeshGroup(mesh, 0), nullptr);
        EXPECT_EQ(oapiMeshGroup(mesh, 0)->nVtx, 3u);
        oapiDeleteMesh(mesh);
    }
}

// A vertex index no 16-bit index holds reads as 0, as a missing one does, and a mesh file larger
// than the host reads is refused with a line, as its other text files are.
TEST_F(MeshGroups, OutOfRangeIndicesReadAsZeroAndHugeFilesAreRefused) {
    tree.Write("Meshes/Odd.msh",
               "MSHX1\nGROUPS 1\nGEOM 3 2\n0 0 0\n1 0 0\n0 0 1\n"
               "-1 65536 1e300\n2 65535 -0.5\n");
    MESHHANDLE odd = oapiLoadMesh("Odd");
    MESHGROUP* g = oapiMeshGroup(odd, 0);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->nIdx, 6u);
    const WORD expected[6] = {0, 0, 0, 2, 65535, 0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(g->Idx[i], expected[i]) << i;
    }
    oapiDeleteMesh(odd);

    tree.Write("Meshes/Huge.msh", std::string("MSHX1\nGROUPS 1\n") + "GEOM 3 1\n");
    fs::resize_file(tree.Path() + "/Meshes/Huge.msh", (std::uintmax_t(64) << 20) + 1);
    MESHHANDLE huge = oapiLoadMesh("Huge");
    EXPECT_EQ(oapiMeshGroup(huge, 0), nullptr);
    EXPECT_TRUE(
        LogHas("Host: oapiLoadMesh: mesh file Meshes/Huge.msh cannot be read: larger than 64 MiB"));
    oapiDeleteMesh(huge);
}

// A material's colour as a module builds it: channels from and to the packed 8-bit forms,
// clamped, and the colour as the SSE register the graphics client takes.
TEST_F(MeshGroups, MaterialColoursConvertAsTheGraphicsClientReadsThem) {
    const oapi::FVECTOR4 packed(static_cast<DWORD>(0x80FF4000));  // a, b, g, r
    EXPECT_FLOAT_EQ(packed.r, 0.0f);
    EXPECT_FLOAT_EQ(packed.g, 64.0f / 255.0f);
    EXPECT_FLOAT_EQ(packed.b, 1.0f);
    EXPECT_FLOAT_EQ(packed.a, 128.0f / 255.0f);
    EXPECT_EQ(packed.dword_abgr(), 0x80FF4000u);
    EXPECT_EQ(packed.dword_argb(), 0x800040FFu);
    const oapi::FVECTOR4 over(2.0f, -1.0f, 0.5f, 1.0f);
    EXPECT_EQ(over.dword_abgr(), 0xFF8000FFu);
    const oapi::FVECTOR4 lit(oapi::FVECTOR3(0.25f, 0.5f, 0.75f) * 2.0f, 1.0f);
    EXPECT_FLOAT_EQ(lit.MaxRGB(), 1.5f);
    EXPECT_FLOAT_EQ(lit.xyz.xy.y, 1.0f);
    const COLOUR4 c = (lit - 0.5f).Colour4();
    EXPECT_FLOAT_EQ(c.b, 1.0f);
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    EXPECT_EQ(alignof(oapi::FVECTOR4), 16u);
    EXPECT_EQ(sizeof(oapi::FVECTOR4), 16u);
}

TEST_F(MeshGroups, SailModuleReadsItsGroupAtLoadAndEditsItEveryStep) {
    ASSERT_NE(Make("Sail", "SailMesh"), nullptr);
    const std::vector<std::string> made = Events("sail");
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0], "sail load groups=2 vertices=4 indices=6 y=2.000");
    EXPECT_EQ(made[1], "sail rotor vertices=6 indices=6 last=5");
    host::Step(1.0);
    host::Step(1.0);
    EXPECT_EQ(Events("sail"), (std::vector<std::string>{"sail edit=0 device=-1 y=-0.250",
                                                        "sail edit=0 device=-1 y=-0.500"}));
}

}  // namespace
