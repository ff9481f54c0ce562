// The demo's guided tour, tools/demo.txt, on the demo scenario QERN/Demo: it runs to its end
// whichever cargo the catalogue lists first (the tour adds that one, and the listing order of
// the catalogue's folder differs between machines), prints README's excerpt of its output in
// order, draws its two pictures, flies its hop to land 100 m on, and the scenario it saves loads
// again to the vessels it left.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/E2eTree.h"
#include "tests/support/FileText.h"
#include "tests/support/RunSim.h"
#include "tests/support/TempTree.h"

namespace {

namespace fs = std::filesystem;

using Lines = std::vector<std::string>;

const std::string kTour = QERN_SOURCE_DIR "/tools/demo.txt";
const std::string kExcerptMarker = "tests/e2e/TourTest.cpp";  // named in README above the excerpt
const std::string kElision = "...";

// The cargo classes of the demo's catalogue.
Lines DemoCatalogue() {
    Lines names;
    for (const auto& entry :
         fs::directory_iterator(fs::path(QERN_BUILD_ROOT) / "Config/Vessels/QERN")) {
        names.push_back(entry.path().stem().string());
    }
    return names;
}

// README's excerpt of the tour's output: the indented block below the line naming this test,
// without its "..." lines.
Lines ReadmeExcerpt() {
    const Lines readme = SplitLines(ReadFileText(QERN_SOURCE_DIR "/README.md"));
    Lines excerpt;
    size_t i = 0;
    while (i < readme.size() && readme[i].find(kExcerptMarker) == std::string::npos) {
        ++i;
    }
    for (++i; i < readme.size() && (readme[i].empty() || readme[i].rfind("    ", 0) == 0); ++i) {
        const std::string line = readme[i].empty() ? "" : readme[i].substr(4);
        if (!line.empty() && line != kElision) {
            excerpt.push_back(line);
        }
    }
    return excerpt;
}

// The first line of `wanted` that `lines` do not hold in this order after the ones before it;
// "" when they hold them all.
std::string FirstMissing(const Lines& lines, const Lines& wanted) {
    size_t at = 0;
    for (const std::string& line : wanted) {
        while (at < lines.size() && lines[at] != line) {
            ++at;
        }
        if (at == lines.size()) {
            return line;
        }
        ++at;
    }
    return "";
}

bool IsPng(const std::string& path) {
    return ReadFileText(path).compare(0, 8, "\x89PNG\r\n\x1a\n") == 0;
}

// The demo tree with the catalogue `catalogue`, and the tour's run folder below it.
void BuildDemoTree(const TempTree& tree, const Lines& catalogue) {
    BuildE2eTree(tree, catalogue);
    tree.Link("Scenarios/QERN/Demo.scn");
    fs::create_directories(tree.Path() + "/run");
}

SimRun RunIn(const TempTree& tree, const std::string& scenario, const std::string& script) {
    return RunSim(tree.Path() + "/run", {"--root", tree.Path(), scenario}, script);
}

TEST(Tour, RunsWhicheverCargoTheCatalogueListsFirst) {
    const Lines excerpt = ReadmeExcerpt();
    ASSERT_GT(excerpt.size(), 10u) << "no excerpt below a line naming " << kExcerptMarker;
    std::vector<Lines> catalogues;
    for (const std::string& name : DemoCatalogue()) {
        catalogues.push_back({name});
    }
    catalogues.push_back(DemoCatalogue());  // the whole, as the folder lists it here
    for (const Lines& catalogue : catalogues) {
        SCOPED_TRACE("catalogue " + catalogue.front() + (catalogue.size() > 1 ? " ..." : ""));
        TempTree tree;
        BuildDemoTree(tree, catalogue);
        const SimRun run = RunIn(tree, "QERN/Demo", ReadFileText(kTour));
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(FirstMissing(run.OutLines(), excerpt), "") << run.out;
        EXPECT_TRUE(IsPng(tree.Path() + "/run/demo-map.png"));
        EXPECT_TRUE(IsPng(tree.Path() + "/run/demo-hud.png"));
    }
}

// A `vessels` line: the vessel's state, parent and position in the focus vessel's frame.
struct Listed {
    std::string state;
    std::string parent;
    double x = NAN, y = NAN, z = NAN;
};

Listed FindListed(const Lines& lines, size_t from, const std::string& name) {
    Listed listed;
    const std::string start = "vessel ";
    for (size_t i = from; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        char vesselName[64], cls[64], state[16], parent[64];
        int index = 0;
        double mass = 0;
        if (line.rfind(start, 0) == 0 &&
            std::sscanf(line.c_str(),
                        "vessel %d %63s %63s %15s parent=%63s mass=%lf pos=%lf,%lf,%lf", &index,
                        vesselName, cls, state, parent, &mass, &listed.x, &listed.y,
                        &listed.z) == 9 &&
            name == vesselName) {
            listed.state = state;
            listed.parent = parent;
            return listed;
        }
    }
    return Listed();
}

// The hop: the XR-2 takes the rack and the container 100 m forward, lands, and the container
// stands on the ground beside the rack there. How far it flies and where it comes down depend
// on the flight model, so these are ranges: a tenth of the hop, and the release grid's reach.
TEST(Tour, TheHopLandsTheContainer100mOn) {
    TempTree tree;
    BuildDemoTree(tree, DemoCatalogue());
    const SimRun run = RunIn(tree, "QERN/Demo", ReadFileText(kTour));
    ASSERT_EQ(run.status, 0) << run.err;
    const Lines lines = run.OutLines();
    size_t release = 0;
    while (release < lines.size() && lines[release].rfind("echo == Back on the rack", 0) != 0) {
        ++release;
    }
    ASSERT_LT(release, lines.size()) << run.out;

    const Listed xr2 = FindListed(lines, release, "XR2");
    EXPECT_EQ(xr2.state, "landed") << run.out;
    EXPECT_EQ(FindListed(lines, release, "Rack").parent, "XR2");
    // The station stood 18 m to starboard and 24 m ahead of the rack before the hop.
    const Listed station = FindListed(lines, release, "FuelStation");
    EXPECT_NEAR(station.z, 24.0 - 100.0, 10.0) << "the hop went 100 m forward";
    EXPECT_NEAR(station.x, 18.0, 5.0) << "and kept its line";
    const Listed container = FindListed(lines, release, "Container1");
    EXPECT_EQ(container.state, "landed");
    EXPECT_EQ(container.parent, "-");
    EXPECT_LT(std::hypot(container.x, container.z), 6.0) << "set down beside the rack";
}

TEST(Tour, SavedSceneLoadsAgainToTheVesselsItLeft) {
    TempTree tree;
    BuildDemoTree(tree, DemoCatalogue());
    const std::string mark = "after the save";
    const SimRun tour =
        RunIn(tree, "QERN/Demo", ReadFileText(kTour) + "echo " + mark + "\nvessels\n");
    ASSERT_EQ(tour.status, 0) << tour.err;
    const Lines lines = tour.OutLines();
    Lines left;
    for (size_t i = lines.size(); i > 0 && lines[i - 1] != "echo " + mark; --i) {
        left.insert(left.begin(), lines[i - 1]);
    }
    ASSERT_GT(left.size(), 8u) << tour.out;

    const SimRun again = RunIn(tree, "QERN/DemoSaved", "vessels\n");
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.OutLines(), left);
}

}  // namespace
