// The simulator tree of the end-to-end cases: the build's modules, sounds and vessel classes,
// a cargo catalogue of the case's choosing, the scenarios of tests/e2e/Scenarios as E2E/... and
// the classes of tests/e2e/Classes.
#pragma once

#include <string>
#include <vector>

#include "tests/support/TempTree.h"

// The folder of the cases and their expected files in the source tree.
std::string E2eFolder();

// Fills `tree` with links to the build's Modules/, XRSound/ and vessel class files, its cargo
// classes in Config/QERN/ (where the host finds a class that Config/Vessels/ lacks), the
// catalogue entries `catalogue` in Config/Vessels/QERN/, copies of the e2e scenarios in
// Scenarios/E2E/ and of the e2e classes in Config/Vessels/. The catalogue lists its folder in the
// order the file system gives, which differs between machines, so a case that shows the catalogue
// offers it one entry.
void BuildE2eTree(const TempTree& tree, const std::vector<std::string>& catalogue);
