/*
 * Fills a temporary tree with the module link, three class files and the one scenario that names
 * those classes, ready to be given to the runner as its root.
 */
#include "tests/sim/ProbeTree.h"

#include <string>

void WriteProbeTree(const TempTree& tree, bool boxOnPoint1) {
    tree.Link("Modules/Tests/RunnerProbe.so");
    tree.Write("Config/Vessels/Probe.cfg",
               "Module = Tests/RunnerProbe\nSize = 2\nMass = 10\nBEGIN_ATTACHMENT\n"
               "C  1 0 2   0 1 0  0 0 1  S0\nC  -1 0 -2  0 1 0  0 0 1  S1\nEND_ATTACHMENT\n");
    tree.Write("Config/Vessels/Rock.cfg", "Size = 1.5\nMass = 900\n");
    tree.Write("Config/Vessels/Box.cfg",
               "Size = 0.5\nMass = 20\nBEGIN_ATTACHMENT\nP  0 0 0  0 -1 0  0 0 1  BOX\n"
               "END_ATTACHMENT\n");
    // 0:1,P1 joins the box's own point 0 to P1's point 1, the second C line above.
    const std::string box = boxOnPoint1 ? "B1:Box\n  STATUS Landed Earth\n  POS -80.675 28.52\n"
                                          "  HEADING 0\n  ATTACHED 0:1,P1\nEND\n"
                                        : "";
    // R1 is 0.00008 degrees north (about 8.9 m) and 0.00005 degrees east (about 4.9 m) of P1.
    tree.Write("Scenarios/Probes.scn",
               "BEGIN_FOCUS\n  Ship P1\nEND_FOCUS\nBEGIN_SHIPS\n"
               "P1:Probe\n  STATUS Landed Earth\n  POS -80.675 28.52\n  HEADING 0\nEND\n"
               "R1:Rock\n  STATUS Landed Earth\n  POS -80.67495 28.52008\n  HEADING 0\nEND\n" +
                   box + "END_SHIPS\n");
}
