// A map of a given range shows the square around the focus vessel out to its corners: a vessel
// standing in a corner, beyond the range but within the square, is drawn there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/sim/PngRead.h"
#include "tests/sim/ProbeTree.h"
#include "tests/support/RunSim.h"

namespace {

const double kPi = 3.14159265358979323846;
const int kMapSide = 1024;  // pixels
const double kEarthRadius = 6371010.0;

bool IsLanded(Rgb c) {
    return c.b > 180 && c.g > 130 && c.r < 150;
}

TEST(MapRange, AVesselInTheCornerOfTheSquareIsDrawnThere) {
    TempTree tree;
    WriteProbeTree(tree, false);
    // A rock 7 m to the right and 7 m ahead of the probe, which faces north: 9.9 m away, in the
    // upper right corner of a map of 8 m.
    const double lat = 28.52, lng = -80.675;
    char rock[64];
    std::snprintf(rock, sizeof rock, "%.12f %.12f",
                  lng + 7 / (kEarthRadius * std::cos(lat * kPi / 180)) * 180 / kPi,
                  lat + 7 / kEarthRadius * 180 / kPi);
    tree.Write("Scenarios/Corner.scn",
               "BEGIN_FOCUS\n  Ship P1\nEND_FOCUS\nBEGIN_SHIPS\n"
               "P1:Probe\n  STATUS Landed Earth\n  POS -80.675 28.52\n  HEADING 0\nEND\n"
               "R1:Rock\n  STATUS Landed Earth\n  POS " +
                   std::string(rock) + "\n  HEADING 0\nEND\nEND_SHIPS\n");
    const std::string dir = tree.Path() + "/run";
    std::filesystem::create_directories(dir);
    const SimRun run =
        RunSim(dir, {"--root", tree.Path(), "Corner"}, "vessels\nmap --range 8 --png map.png\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.Lines("map").size(), 0u) << run.out;
    double x = 0, y = 0, z = 0;
    const std::string listed = run.Lines("vessel").at(1);
    ASSERT_EQ(std::sscanf(listed.c_str() + listed.find("pos="), "pos=%lf,%lf,%lf", &x, &y, &z), 3)
        << listed;
    EXPECT_NEAR(x, 7, 0.01);
    EXPECT_NEAR(z, 7, 0.01);

    Picture map;
    ASSERT_TRUE(ReadPng(dir + "/map.png", map));
    ASSERT_EQ(map.width, kMapSide);
    // The rock's outline of 1.5 m where it lies within the picture: its lower left.
    const double perMetre = kMapSide / 2.0 / 8;
    int found = 0;
    for (double degrees : {190.0, 225.0, 260.0}) {
        const int px =
            static_cast<int>(kMapSide / 2 + (x + 1.5 * std::cos(degrees * kPi / 180)) * perMetre);
        const int py =
            static_cast<int>(kMapSide / 2 - (z + 1.5 * std::sin(degrees * kPi / 180)) * perMetre);
        found += map.Count(px - 2, py - 2, px + 3, py + 3, IsLanded) > 0;
    }
    EXPECT_EQ(found, 3);
}

}  // namespace
