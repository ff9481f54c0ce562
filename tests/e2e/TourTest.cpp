// The demo's guided tour, tools/demo.txt, on the demo scenario QERN/Demo: it runs to its end
// whichever cargo the catalogue lists first (the tour adds that one, and the listing order of
// the catalogue's folder differs between machines), prints README's excerpt of its output in
// order, draws its two pictures, and the scenario it saves loads again to the vessels it left.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "E2eTree.h"
#include "FileText.h"
#include "RunSim.h"
#include "TempTree.h"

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
