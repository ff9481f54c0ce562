// What the map shows: the vessels around the focus vessel seen from above, in the focus
// vessel's frame (x starboard, z forward), with their attachments and the release grid of one
// of the focus vessel's child-side points.
#pragma once

#include <string>
#include <vector>

namespace sim {

struct GroundPoint {
    double x = 0;  // metres to starboard of the focus vessel's centre
    double z = 0;  // metres forward
};

struct MapVessel {
    int index = 0;  // in the host's vessel list
    std::string name;
    bool focus = false;
    bool landed = false;
    GroundPoint centre;
    double size = 0;                       // mean radius, m
    GroundPoint forward;                   // unit direction of the vessel's nose, seen from above
    std::string parent;                    // empty when free
    int parentPoint = -1;                  // the parent's child-side point it hangs from
    std::vector<GroundPoint> childPoints;  // its child-side points, by index
};

// A vessel the map cannot draw, and why.
struct LeftOutVessel {
    std::string name;
    std::string why;  // "its position is not finite", "its size is not finite"
};

struct MapScene {
    std::vector<MapVessel> vessels;        // in list order, the focus vessel among them
    std::vector<LeftOutVessel> leftOut;    // in list order
    int fartherCount = 0;                  // vessels left out for being beyond `reach`
    double reach = 0;                      // how far from the focus vessel vessels are shown, m
    int slot = -1;                         // the focus vessel's child-side point of the grid, or -1
    int releaseAreaLength = 0;             // the length of that grid's area, m
    std::vector<GroundPoint> releaseGrid;  // that point's ground release grid, in order
};

// Why the map cannot draw a vessel of this centre and size: "its position is not finite" or "its
// size is not finite"; null when it can.
const char* WhyNotDrawn(GroundPoint centre, double size);

// The focus vessel's number of child-side points; 0 without a focus vessel.
int FocusChildPointCount();

// Reads the scene from the host: the vessels whose centre lies within `reach` metres of the
// focus vessel's (measured across the ground), and the release grid of the focus vessel's
// child-side point `slot` (-1 for none) for an area `releaseAreaLength` metres long, its rows
// as far as `reach`. A vessel at a position or of a size that is not finite is left out, in
// `leftOut`. The focus vessel must exist and `slot` be below FocusChildPointCount().
MapScene ReadMapScene(double reach, int slot, int releaseAreaLength);

}  // namespace sim
