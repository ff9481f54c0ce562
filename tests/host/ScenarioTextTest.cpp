// Scenario files and the scenario line functions vessels use in their load and save callbacks.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Orbitersdk.h"
#include "host/Control.h"
#include "host/src/files/LineHandles.h"
#include "host/src/files/Log.h"
#include "host/src/scenarios/ScenarioFile.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempTree.h"

namespace {

using host::detail::ScenarioFile;
using host::detail::ShipBlock;

// The SDK's scenario and item functions take char* for names they only read, so a literal has to
// lose its const here. Writing through the result would be undefined behaviour; don't pass it for
// an output argument.
char* Cs(const char* text) {
    return const_cast<char*>(text);
}

std::vector<std::string> Names(const ScenarioFile& scenario) {
    std::vector<std::string> names;
    for (const ShipBlock& ship : scenario.ships) {
        names.emplace_back(ship.name);
    }
    return names;
}

// The lines a vessel reads from its block, as oapiReadScenario_nextline hands them out.
std::vector<std::string> LinesOf(const ScenarioFile& scenario, const ShipBlock& ship) {
    // The reader gets a start index into the file's lines and a count, not a copy made by the
    // test, so a wrong firstLine or lineCount shows up here as lines of a neighbouring block or as
    // missing ones.
    FILEHANDLE scn = host::detail::OpenBlockReader(scenario.text, ship.firstLine, ship.lineCount);
    std::vector<std::string> lines;
    char* line = nullptr;
    while (oapiReadScenario_nextline(scn, line)) {
        // The text is copied before the next call, so the result does not depend on how long the
        // pointer handed out stays valid.
        lines.emplace_back(line);
    }
    host::detail::CloseLineReader(scn);
    return lines;
}

// Each test gets its own fixture object and so its own tree. The tests count on the host working
// inside that tree: a file opened under ROOT as "Out" is read back from PathOf("Out"), and a save
// named "Mine" from Scenarios/Mine.scn.
class ScenarioTextTest : public ::testing::Test {
protected:
    void SetUp() override { tree.Open(); }

    std::string PathOf(const std::string& relative) const { return tree.Path() + "/" + relative; }

    // The names in a folder of the tree, sorted.
    std::vector<std::string> FilesIn(const std::string& folder) const {
        std::vector<std::string> names;
        // The iterator gives entries in no fixed order, hence the sort below. It also gives names
        // that start with a dot, folders and links, which the tests need to notice temporary files
        // left by a save.
        for (const auto& entry : std::filesystem::directory_iterator(PathOf(folder))) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string TextOf(const std::string& relative) const {
        // Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty
        // string, not a failure, so a check on the text should look for something that is not
        // empty.
        std::ifstream in(PathOf(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Writes CONTENT as a scenario file and reads it.
    ScenarioFile Load(const std::string& content) {
        // The same path is overwritten by each call, so a test may load many contents in turn and
        // expect the same path in the log lines.
        tree.Write("Scenarios/T.scn", content);
        ScenarioFile scenario;
        // ASSERT_TRUE cannot be used in a function that returns a value, since it leaves with a
        // plain return. A failed read is recorded and the caller goes on with whatever the
        // scenario holds.
        EXPECT_TRUE(host::detail::ReadScenarioFile(PathOf("Scenarios/T.scn"), scenario));
        return scenario;
    }

    TempTree tree;
};

TEST_F(ScenarioTextTest, NextlineStripsCommentsAndBlanksAndStopsAtEnd) {
    // Six lines give two: the first loses its indent and comment, the blank and the comment-only
    // line are skipped, the tab and the carriage return are trimmed from "Unpacked 1", and "end"
    // closes the block in lower case too, so "After the block" is not delivered.
    FILEHANDLE scn = host::detail::OpenLineReader({"  STATUS Landed Earth   ; where it stands", "",
                                                   "; only a comment", "\tUnpacked 1\r", "end",
                                                   "After the block"});
    char* line = nullptr;
    ASSERT_TRUE(oapiReadScenario_nextline(scn, line));
    EXPECT_STREQ(line, "STATUS Landed Earth");
    line[0] = 'X';  // the caller's copy is writable and does not change the block
    ASSERT_TRUE(oapiReadScenario_nextline(scn, line));
    EXPECT_STREQ(line, "Unpacked 1");
    EXPECT_FALSE(oapiReadScenario_nextline(scn, line));
    EXPECT_FALSE(oapiReadScenario_nextline(scn, line));  // the block stays ended
    // Items are searched in the whole block whatever the position.
    char value[512] = "";
    // An item is written NAME = value. "STATUS Landed Earth" has no equals sign, so the lookup
    // fails although a line starts with that word.
    EXPECT_FALSE(oapiReadItem_string(scn, Cs("STATUS"), value));
    host::detail::CloseLineReader(scn);
    // A closed handle must be answered with false, so the reader functions have to tell an open
    // handle from one that is no longer open.
    EXPECT_FALSE(oapiReadScenario_nextline(scn, line));

    FILEHANDLE empty = host::detail::OpenLineReader({});
    EXPECT_FALSE(oapiReadScenario_nextline(empty, line));
    host::detail::CloseLineReader(empty);

    // A block read where it stands in the file's lines: its own lines only, whose items are
    // found wherever the reading is.
    const host::detail::TextLines file(std::vector<std::string>{
        "Before = 1", "  Inside = 2 ; an item", "", "  STATUS Landed Earth", "After = 3"});
    // The start counts from 0: index 1 and three lines cover "Inside", the blank line and
    // "STATUS". "Before" at 0 and "After" at 4 stay outside.
    FILEHANDLE block = host::detail::OpenBlockReader(file, 1, 3);
    ASSERT_TRUE(oapiReadScenario_nextline(block, line));
    EXPECT_STREQ(line, "Inside = 2");
    ASSERT_TRUE(oapiReadScenario_nextline(block, line));
    EXPECT_STREQ(line, "STATUS Landed Earth");
    EXPECT_FALSE(oapiReadScenario_nextline(block, line));
    int number = 0;
    // The reading has already reached the end of the block here, and the value still comes back
    // without its trailing comment.
    EXPECT_TRUE(oapiReadItem_int(block, Cs("Inside"), number));
    EXPECT_EQ(number, 2);
    // Both items exist in the file's lines, so these two fail only if the search is held to the
    // block's range.
    EXPECT_FALSE(oapiReadItem_int(block, Cs("Before"), number));
    EXPECT_FALSE(oapiReadItem_int(block, Cs("After"), number));
    host::detail::CloseLineReader(block);
}

TEST_F(ScenarioTextTest, ScenarioWritesIndentTheItemAndItsValue) {
    host::detail::TextLines written;
    FILEHANDLE scn = host::detail::OpenLineWriter(written);
    oapiWriteScenario_int(scn, Cs("Unpacked"), 1);
    oapiWriteScenario_int(scn, Cs("Count"), -42);
    oapiWriteScenario_string(scn, Cs("NAME"), Cs("two words"));
    // Numbers are expected in short form, 0.1 and not its long binary expansion, and 1e-7 with a
    // two-digit exponent as 1e-07.
    oapiWriteScenario_float(scn, Cs("F"), 0.1);
    oapiWriteScenario_vec(scn, Cs("V"), _V(1, -2.5, 1e-7));
    // A null value or a null item name writes no line at all, not even an indent: seven calls
    // leave five lines.
    oapiWriteScenario_string(scn, Cs("Skipped"), nullptr);
    oapiWriteScenario_int(scn, nullptr, 3);
    host::detail::CloseLineWriter(scn);
    EXPECT_EQ(written.Copies(),
              (std::vector<std::string>{"  Unpacked 1", "  Count -42", "  NAME two words",
                                        "  F 0.1", "  V 1 -2.5 1e-07"}));

    // The same write functions must also work on a handle from oapiOpenFile. The file is closed
    // before it is read so that buffered text has reached it, and the comparison includes the
    // newline that ends the line.
    FILEHANDLE out = oapiOpenFile("Out", FILE_OUT, ROOT);
    ASSERT_NE(out, nullptr);
    oapiWriteScenario_int(out, Cs("Unpacked"), 0);
    oapiCloseFile(out, FILE_OUT);
    std::ifstream in(PathOf("Out"), std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str(), "  Unpacked 0\n");
}

TEST_F(ScenarioTextTest, WrittenScenarioReadsBackTheSame) {
    ScenarioFile saved;
    saved.focus = "XR2-01";
    // The loaded value is compared exactly, so the writer needs enough digits to restore the same
    // double; six significant digits would give 60000.1 and fail.
    saved.mjd = 60000.123456789;
    for (const char* line :
         {"  STATUS Landed Earth", "  POS -80.6 28.5", "", "ATTACHED 0:0,XR2-01"}) {
        saved.text.Add(line);
    }
    // All ships share one list of lines, and each names its own stretch by start and count: 0 to 2
    // for the first, 3 for "Rack", and none for "Bare", whose start 4 is just past the end.
    saved.ships.push_back({"XR2-01", "XR2Ravenstar", 0, 3, 0});
    saved.ships.push_back({"Rack", "PayloadRack", 3, 1, 0});
    saved.ships.push_back({"Bare", "QERN/Container", 4, 0, 0});
    std::string path = PathOf("Scenarios/Saved.scn");
    // The writer does not create the folder it saves into, as the last checks of this test show.
    std::filesystem::create_directories(PathOf("Scenarios"));
    ASSERT_TRUE(host::detail::WriteScenarioFile(path, saved));

    ScenarioFile loaded;
    ASSERT_TRUE(host::detail::ReadScenarioFile(path, loaded));
    EXPECT_EQ(loaded.focus, saved.focus);
    EXPECT_EQ(loaded.mjd, saved.mjd);
    // The sizes must agree before the loop indexes both lists.
    ASSERT_EQ(loaded.ships.size(), saved.ships.size());
    for (size_t i = 0; i < saved.ships.size(); ++i) {
        EXPECT_EQ(loaded.ships[i].name, saved.ships[i].name);
        EXPECT_EQ(loaded.ships[i].className, saved.ships[i].className);
        // Blocks are compared as a vessel would read them, so indentation, blank lines and the
        // position in the file may differ between the two.
        EXPECT_EQ(LinesOf(loaded, loaded.ships[i]), LinesOf(saved, saved.ships[i]));
    }
    EXPECT_TRUE(host::detail::LogLines().empty());
    EXPECT_EQ(FilesIn("Scenarios"), std::vector<std::string>{"Saved.scn"}) << "nothing left beside";

    // A save that cannot be written fails and leaves nothing behind.
    EXPECT_FALSE(host::detail::WriteScenarioFile(PathOf("NoFolder/x.scn"), saved));
    EXPECT_FALSE(std::filesystem::exists(PathOf("NoFolder")));
}

// A save replaces the file whole or leaves it as it was: it never takes another file for its
// own (a user's "Mine.scn.tmp" used to be consumed), writes through a symbolic link to the file
// it names, and says why it failed.
TEST_F(ScenarioTextTest, ASaveReplacesTheFileWholeTakesNoOtherAndSaysWhyItFailed) {
    namespace fs = std::filesystem;
    tree.Write("Scenarios/Mine.scn", "an earlier save\n");
    // These names look like ones a save might choose for its temporary file. They belong to the
    // user and must survive with their text unchanged.
    tree.Write("Scenarios/Mine.scn.tmp", "the user's own\n");
    tree.Write("Scenarios/.scenario-1.tmp", "the user's too\n");
    tree.Write("Elsewhere/Target.scn", "the link's file\n");
    // A relative link target is resolved from the folder that holds the link, so this reaches
    // Elsewhere beside Scenarios.
    fs::create_symlink("../Elsewhere/Target.scn", PathOf("Scenarios/Link.scn"));
    std::string why;
    ASSERT_TRUE(host::SaveScenario("Mine", &why)) << why;
    ASSERT_TRUE(host::SaveScenario("Link", &why)) << why;
    EXPECT_NE(TextOf("Scenarios/Mine.scn").find("BEGIN_SHIPS"), std::string::npos);
    EXPECT_EQ(TextOf("Scenarios/Mine.scn.tmp"), "the user's own\n");
    EXPECT_EQ(TextOf("Scenarios/.scenario-1.tmp"), "the user's too\n");
    // Renaming a new file over the link would turn it into a plain file and leave the target old.
    // The save has to follow the link first and replace what it points to.
    EXPECT_TRUE(fs::is_symlink(PathOf("Scenarios/Link.scn")));
    EXPECT_NE(TextOf("Elsewhere/Target.scn").find("BEGIN_SHIPS"), std::string::npos);
    EXPECT_EQ(FilesIn("Scenarios"), (std::vector<std::string>{".scenario-1.tmp", "Link.scn",
                                                              "Mine.scn", "Mine.scn.tmp"}));
    EXPECT_EQ(FilesIn("Elsewhere"), std::vector<std::string>{"Target.scn"});

    // A file inside makes Folder.scn a folder, standing exactly where the save named "Folder"
    // would go.
    tree.Write("Scenarios/Folder.scn/inside", "");
    // The second name is longer than the 255 bytes common file systems allow for one name, and the
    // third uses a plain file as if it were a folder. Their reasons are the system's own error
    // texts, while the folder case has a text of the host's.
    const struct {
        std::string name;
        const char* reason;
    } refused[] = {
        {"Folder", "a folder is in the way"},
        {std::string(300, 'n'), "File name too long"},
        {"Mine.scn.tmp/Below", "Not a directory"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        // Clearing the reason keeps one left by the previous case from passing for this one.
        why.clear();
        EXPECT_FALSE(host::SaveScenario(c.name, &why));
        EXPECT_EQ(why, c.reason);
    }
    if (geteuid() != 0) {  // a folder without write permission holds nobody back but root
        fs::permissions(PathOf("Elsewhere"), fs::perms::owner_write, fs::perm_options::remove);
        EXPECT_FALSE(host::SaveScenario(PathOf("Elsewhere/New.scn"), &why));
        EXPECT_EQ(why, "Permission denied");
        // Write permission comes back because without it nothing in that folder could be created
        // or deleted afterwards.
        fs::permissions(PathOf("Elsewhere"), fs::perms::owner_write, fs::perm_options::add);
    }
    // A write cut short (here by a file size limit, as by a full disk) leaves the earlier file.
    const std::string before = TextOf("Scenarios/Mine.scn");
    {
        // Sixteen bytes are too few for any save, as BEGIN_SHIPS and END_SHIPS alone take 20. The
        // inner block confines the limit object to this one save.
        const FileSizeLimit limit(16);
        ASSERT_TRUE(limit.Set());
        EXPECT_FALSE(host::SaveScenario("Mine", &why));
    }
    EXPECT_EQ(why, "File too large");
    EXPECT_EQ(TextOf("Scenarios/Mine.scn"), before);
    EXPECT_EQ(FilesIn("Scenarios"),
              (std::vector<std::string>{".scenario-1.tmp", "Folder.scn", "Link.scn", "Mine.scn",
                                        "Mine.scn.tmp"}));
}

// A save keeps the file's mode (a 600 scenario used to become 644), and clears what a save killed
// before its rename left of that scenario (it used to stay for ever).
TEST_F(ScenarioTextTest, ASaveKeepsTheModeAndClearsWhatAKilledSaveOfThatScenarioLeft) {
    namespace fs = std::filesystem;
    // The child exits at once and is waited for, which yields a process id that no longer belongs
    // to a running process. Without the wait it would linger as a zombie and its id would still
    // count as in use.
    const pid_t killed = fork();
    // _exit skips the exit handlers and the flushing of output buffers the child copied from the
    // test, which could otherwise print twice.
    if (killed == 0) {
        _exit(0);
    }
    ASSERT_GT(killed, 0);
    waitpid(killed, nullptr, 0);
    // The name is spelled out by hand: a dot, the scenario's file name, ".partial-", the process
    // id and a number. If the save changes how it names its partial files, this has to change with
    // it.
    const std::string leftover = ".Mine.scn.partial-" + std::to_string(killed) + "-1";
    tree.Write("Scenarios/Mine.scn", "an earlier save\n");
    tree.Write("Scenarios/" + leftover, "half a save\n");
    // It carries the same dead process id but another scenario's name, so clearing by process id
    // alone would wrongly remove it.
    tree.Write("Scenarios/.Other.scn.partial-" + std::to_string(killed) + "-1", "another's\n");
    const fs::perms mine = fs::perms::owner_read | fs::perms::owner_write;
    fs::permissions(PathOf("Scenarios/Mine.scn"), mine);
    std::string why;
    ASSERT_TRUE(host::SaveScenario("Mine", &why)) << why;
    EXPECT_NE(TextOf("Scenarios/Mine.scn").find("BEGIN_SHIPS"), std::string::npos);
    // A save that puts a new file in the old one's place loses the mode unless it is carried over,
    // so the check is for exactly owner read and write.
    EXPECT_EQ(fs::status(PathOf("Scenarios/Mine.scn")).permissions(), mine);
    EXPECT_EQ(FilesIn("Scenarios"),
              (std::vector<std::string>{".Other.scn.partial-" + std::to_string(killed) + "-1",
                                        "Mine.scn"}));
}

TEST_F(ScenarioTextTest, ReadsTheSimulatorsFormatInAnyCase) {
    // The description holds "ships:", END and BEGIN_SHIPS in running text, which must not open or
    // close anything. Section and block keywords come in both cases.
    ScenarioFile scenario = Load(
        "BEGIN_DESC\n"
        "A text with ships: and END and BEGIN_SHIPS in it\n"
        "END_DESC\n"
        "\n"
        "begin_environment\n"
        "  System Sol\n"
        "  Date MJD 51982.5\n"
        "END_ENVIRONMENT\n"
        "BEGIN_FOCUS ; who has it\n"
        "  Ship GL-01\n"
        "end_focus\n"
        "BEGIN_CAMERA\n"
        "  TARGET GL-01\n"
        "END_CAMERA\n"
        "BEGIN_MFD Left\n"
        "  TYPE Orbit\n"
        "END_MFD\n"
        "BEGIN_SHIPS\n"
        "GL-01:DeltaGlider\n"
        "  STATUS Landed Earth ; comment\n"
        "\n"
        "  POS -80.6 28.5\n"
        "END\n"
        "  Crate 1 : QERN/Container  \n"
        "end\n"
        "DeltaGlider ; a name alone: the class of that name\n"
        "END\n"
        "end_ships\n");
    EXPECT_EQ(scenario.focus, "GL-01");
    EXPECT_EQ(scenario.mjd, 51982.5);
    ASSERT_EQ(scenario.ships.size(), 3u);
    // A header without a colon serves as both name and class, once its comment is cut off.
    EXPECT_EQ(scenario.ships[2].name, "DeltaGlider");
    EXPECT_EQ(scenario.ships[2].className, "DeltaGlider");
    EXPECT_EQ(scenario.ships[0].className, "DeltaGlider");
    EXPECT_EQ(scenario.ships[0].lineNumber, 19);
    EXPECT_EQ(LinesOf(scenario, scenario.ships[0]),
              (std::vector<std::string>{"STATUS Landed Earth", "POS -80.6 28.5"}));
    // Spaces around the colon and at the end are trimmed, but the one inside the name stays.
    EXPECT_EQ(scenario.ships[1].name, "Crate 1");
    EXPECT_EQ(scenario.ships[1].className, "QERN/Container");
    EXPECT_TRUE(LinesOf(scenario, scenario.ships[1]).empty());
    // The camera and MFD sections are passed over without a message; only real problems are
    // logged.
    EXPECT_TRUE(host::detail::LogLines().empty());

    ScenarioFile missing;
    EXPECT_FALSE(host::detail::ReadScenarioFile(PathOf("Scenarios/None.scn"), missing));
}

TEST_F(ScenarioTextTest, BadInputLoadsTheRestAndLogsOneLinePerProblem) {
    struct Case {
        const char* what;
        std::string content;
        std::vector<std::string> ships;
        const char* logged;  // the expected log line after "Host: scenario <path> "
    };
    const std::string good = "A:Plain\n  STATUS Landed Earth\nEND\n";
    // For something left unclosed the log names the line where it began, not the end of the file.
    // A skipped block takes its END along, which would otherwise log a second line as a stray END.
    // The overlong line costs only its tail, so both ships load.
    const Case cases[] = {
        {"unknown top line",
         "Garbage here\nBEGIN_SHIPS\n" + good + "END_SHIPS\n",
         {"A"},
         "line 1: unknown line \"Garbage here\", ignored"},
        {"empty name",
         "BEGIN_SHIPS\n :Plain\nEND\n" + good + "END_SHIPS\n",
         {"A"},
         "line 2: vessel header \":Plain\" has an empty vessel name, block skipped"},
        {"empty class",
         "BEGIN_SHIPS\nB: \nEND\n" + good + "END_SHIPS\n",
         {"A"},
         "line 2: vessel header \"B:\" has an empty class name, block skipped"},
        {"file ends in a block",
         "BEGIN_SHIPS\n" + good + "B:Plain\n  STATUS Landed Earth\n",
         {"A"},
         "line 5: the file ends inside vessel block \"B\", block dropped"},
        {"END_SHIPS missing",
         "BEGIN_SHIPS\n" + good,
         {"A"},
         "line 1: BEGIN_SHIPS has no END_SHIPS, the complete blocks are kept"},
        {"block closed by END_SHIPS",
         "BEGIN_SHIPS\n" + good + "B:Plain\nEND_SHIPS\n",
         {"A"},
         "line 5: vessel block \"B\" has no END before END_SHIPS, block dropped"},
        {"stray END",
         "BEGIN_SHIPS\nEND\n" + good + "END_SHIPS\n",
         {"A"},
         "line 2: END outside a vessel block, ignored"},
        {"unknown focus line",
         "BEGIN_FOCUS\n  Camera 1\nEND_FOCUS\nBEGIN_SHIPS\n" + good + "END_SHIPS\n",
         {"A"},
         "line 2: unknown focus line \"Camera 1\", ignored"},
        {"unclosed section",
         "BEGIN_SHIPS\n" + good + "END_SHIPS\nBEGIN_HUD\n  TYPE Orbit\n",
         {"A"},
         "line 6: the section has no END_HUD"},
        {"long line",
         "BEGIN_SHIPS\n" + good + "B:Plain\n  POS " + std::string(600, '1') + "\nEND\nEND_SHIPS\n",
         {"A", "B"},
         "line 6: longer than 511 characters, the rest of the line is dropped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScenarioFile scenario = Load(c.content);
        EXPECT_EQ(Names(scenario), c.ships);
        // Taking the new lines leaves none for the next case, so each case sees its own messages
        // only.
        std::vector<std::string> log = host::detail::TakeNewLogLines();
        // This has to stop the test, because the next check reads log[0].
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0], "Host: scenario " + PathOf("Scenarios/T.scn") + " " + c.logged);
    }
}

TEST_F(ScenarioTextTest, AnyBytesLoadWithoutHarm) {
    // The fixed seed makes a failing round come back on the next run.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> byte(0, 255);
    // Random bytes would hardly ever spell a keyword, so these pieces bring the parser into blocks
    // and out again. The NUL is built by count, since a "\0" literal would make an empty string,
    // and the run of 3000 goes well past the 511-character limit.
    const std::string pieces[] = {"BEGIN_SHIPS\n",
                                  "END\n",
                                  "END_SHIPS\n",
                                  "A:B\n",
                                  ";",
                                  ":",
                                  "\n",
                                  std::string(1, '\0'),
                                  std::string(3000, 'z')};
    for (int round = 0; round < 50; ++round) {
        std::string content;
        for (int i = 0; i < 200; ++i) {
            // Positions 0, 7 and so on to 196 take a piece, which makes 29 pieces and 171 random
            // bytes a round.
            if (i % 7 == 0) {
                content += pieces[random() % std::size(pieces)];
            } else {
                content += static_cast<char>(byte(random));
            }
        }
        ScenarioFile scenario = Load(content);
        for (const ShipBlock& ship : scenario.ships) {
            EXPECT_FALSE(ship.name.empty());
            EXPECT_FALSE(ship.className.empty());
            // Readers index the text by this range, so a block must not reach past the last line,
            // however broken the file.
            EXPECT_LE(ship.firstLine + ship.lineCount, scenario.text.Size());
            for (const std::string& line : LinesOf(scenario, ship)) {
                // With its closing NUL such a line still fits a buffer of 512 characters.
                EXPECT_LE(line.size(), 511u);
                EXPECT_EQ(line.find('\0'), std::string::npos);
            }
        }
        for (const std::string& line : host::detail::TakeNewLogLines()) {
            EXPECT_LT(line.size(), 400u) << "log lines quote a short excerpt only";
        }
    }
    // A NUL ends its line, as for any C string; the rest of that line is dropped.
    static const char withNul[] = "BEGIN_SHIPS\nA:B\n  POS 1 2\0 junk\nEND\nEND_SHIPS\n";
    // The length is passed because a string built from the pointer alone would stop at the NUL
    // inside. The 1 taken off is the literal's own terminator.
    ScenarioFile scenario = Load(std::string(withNul, sizeof withNul - 1));
    ASSERT_EQ(scenario.ships.size(), 1u);
    // The END on the next line still closes the block, so the NUL cuts only its own line and not
    // the rest of the file.
    EXPECT_EQ(LinesOf(scenario, scenario.ships[0]), std::vector<std::string>{"POS 1 2"});
}

}  // namespace
