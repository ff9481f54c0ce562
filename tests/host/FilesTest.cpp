// oapiOpenFile roots and modes, and the items of configuration files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Orbitersdk.h"
#include "host/src/files/Log.h"
#include "host/src/files/TextFile.h"
#include "tests/support/TempTree.h"

namespace {

// The item functions take a plain char* even for text they only read, so literals need this cast.
// It is fit for item names and text to be written, never for a buffer that a call fills, since
// writing into a string literal is undefined.
char* Cs(const char* text) {
    return const_cast<char*>(text);
}

// Reads in binary so that line ends are compared byte for byte. A file that cannot be opened gives
// an empty string, the same as an empty file, so a comparison with "" does not prove that the file
// exists.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// GoogleTest builds a new fixture object for each test, so the tree is never shared between tests
// and each test writes the files it needs.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override { tree.Open(); }

    // Opens CONTENT written as Config/Test.cfg for reading.
    FILEHANDLE OpenConfig(const std::string& content) {
        tree.Write("Config/Test.cfg", content);
        FILEHANDLE f = oapiOpenFile("Test.cfg", FILE_IN_ZEROONFAIL, CONFIG);
        // An EXPECT, because ASSERT_NE returns without a value and so does not compile in a
        // function that returns a handle. The test goes on after a failure here, which is why
        // callers assert the handle again before using it. They also close it.
        EXPECT_NE(f, nullptr);
        return f;
    }

    TempTree tree;
};

TEST_F(FilesTest, RootsPlaceTheFileAndScenariosGetTheirExtension) {
    struct Case {
        PathRoot root;
        const char* fname;
        const char* file;
    };
    // Either slash separates folders, and names match in any case. The two rows in a different
    // case reach the same files as the rows for Back.cfg and Fwd.cfg, so those files are simply
    // written again with the same text.
    const Case cases[] = {
        {ROOT, "Top.cfg", "Top.cfg"},
        {CONFIG, "Vessels\\Sub\\Back.cfg", "Config/Vessels/Sub/Back.cfg"},
        {CONFIG, "Vessels/Fwd.cfg", "Config/Vessels/Fwd.cfg"},
        {CONFIG, "VESSELS\\sub\\BACK.CFG", "Config/Vessels/Sub/Back.cfg"},  // as on Windows
        {ROOT, "config/vessels/fwd.cfg", "Config/Vessels/Fwd.cfg"},
        {SCENARIOS, "QERN/Demo", "Scenarios/QERN/Demo.scn"},
        {TEXTURES, "t.txt", "Textures/t.txt"},
        {TEXTURES2, "t.txt", "Textures2/t.txt"},
        {MESHES, "m.msh", "Meshes/m.msh"},
        {MODULES, "x.cfg", "Modules/x.cfg"},
    };
    for (const Case& c : cases) {
        // Each file holds its own path, so the value read back tells which file was opened. A
        // handle alone would prove nothing, as FILE_IN gives one even when there is no such file.
        tree.Write(c.file, std::string("Where = ") + c.file + "\n");
        FILEHANDLE f = oapiOpenFile(c.fname, FILE_IN, c.root);
        ASSERT_NE(f, nullptr) << c.fname;
        char value[512] = "";
        EXPECT_TRUE(oapiReadItem_string(f, Cs("Where"), value)) << c.fname;
        EXPECT_STREQ(value, c.file);
        oapiCloseFile(f, FILE_IN);
    }
    // The extension is always added: a file named exactly as given is not a scenario.
    tree.Write("Scenarios/Bare", "x = 1\n");
    // The name becomes Scenarios/Bare.scn, which does not exist. FILE_IN_ZEROONFAIL is needed to
    // see that, because FILE_IN would answer with a handle that reads nothing.
    EXPECT_EQ(oapiOpenFile("Bare", FILE_IN_ZEROONFAIL, SCENARIOS), nullptr);
}

TEST_F(FilesTest, MissingFilesReadAsEmptyOrGiveNull) {
    EXPECT_EQ(oapiOpenFile("Vessels/None.cfg", FILE_IN_ZEROONFAIL, CONFIG), nullptr);
    EXPECT_EQ(oapiOpenFile("Vessels", FILE_IN_ZEROONFAIL, CONFIG), nullptr);  // a folder
    // A null name gives null even with FILE_IN, unlike the empty name in the loop below, which
    // gets a handle that reads as an empty file.
    EXPECT_EQ(oapiOpenFile(nullptr, FILE_IN, ROOT), nullptr);
    EXPECT_EQ(oapiOpenFile("", FILE_OUT, ROOT), nullptr);
    // Opening for writing does not create folders, so a path through a folder that is not there
    // fails.
    EXPECT_EQ(oapiOpenFile("NoFolder/x.cfg", FILE_OUT, ROOT), nullptr);
    // FILE_IN gives a handle that reads nothing, as the simulator does.
    for (const char* name : {"Vessels/None.cfg", ""}) {
        FILEHANDLE f = oapiOpenFile(name, FILE_IN, CONFIG);
        ASSERT_NE(f, nullptr) << name;
        char value[512] = "unchanged";
        char* line = nullptr;
        EXPECT_FALSE(oapiReadItem_string(f, Cs("Anything"), value));
        EXPECT_FALSE(oapiReadScenario_nextline(f, line));
        EXPECT_STREQ(value, "unchanged");
        oapiCloseFile(f, FILE_IN);
    }
    // Failing to open a file is an ordinary answer for the caller to test, so none of the calls
    // above may leave a line in the log.
    EXPECT_TRUE(host::detail::TakeNewLogLines().empty());
}

TEST_F(FilesTest, OutTruncatesAppendAppendsAndItemsHaveTheirFormat) {
    tree.Write("Out.cfg", "old content\n");
    FILEHANDLE out = oapiOpenFile("Out.cfg", FILE_OUT);
    ASSERT_NE(out, nullptr);
    oapiWriteItem_string(out, Cs("Name"), Cs("two words"));
    oapiWriteItem_float(out, Cs("F"), 0.1);
    oapiWriteItem_int(out, Cs("I"), -3);
    oapiWriteItem_bool(out, Cs("B"), true);
    oapiWriteItem_vec(out, Cs("V"), _V(1, 2.5, -3));
    oapiCloseFile(out, FILE_OUT);
    FILEHANDLE app = oapiOpenFile("Out.cfg", FILE_APP);
    ASSERT_NE(app, nullptr);
    oapiWriteLine(app, Cs("; appended"));
    oapiCloseFile(app, FILE_APP);
    // One comparison of the whole file covers both modes: the old content is gone after FILE_OUT,
    // and FILE_APP kept the five items before its own line. It also fixes the formats: 0.1 without
    // spurious digits, TRUE in capitals, vector components parted by single spaces.
    EXPECT_EQ(Slurp(tree.Path() + "/Out.cfg"),
              "Name = two words\nF = 0.1\nI = -3\nB = TRUE\nV = 1 2.5 -3\n; appended\n");
}

TEST_F(FilesTest, WrittenNumbersReadBackExactly) {
    // Values that a short format would spoil: with six significant digits this one would come back
    // as 0.333333 and the y below as 6371010 without its fraction. The comparisons further down
    // are exact, so the writer must give enough digits, up to 17, to restore the same double.
    const double awkward = 1.0 / 3.0 + 1e-13;
    const VECTOR3 v = _V(-80.604143, 6371010.123456789, 1e-300);
    // FILE_OUT fails in a folder that does not exist, so this first write makes sure that Config
    // is there. Its empty content is then replaced.
    tree.Write("Config/Numbers.cfg", "");
    FILEHANDLE out = oapiOpenFile("Numbers.cfg", FILE_OUT, CONFIG);
    ASSERT_NE(out, nullptr);
    oapiWriteItem_float(out, Cs("F"), awkward);
    oapiWriteItem_vec(out, Cs("V"), v);
    oapiCloseFile(out, FILE_OUT);
    FILEHANDLE in = oapiOpenFile("Numbers.cfg", FILE_IN, CONFIG);
    ASSERT_NE(in, nullptr);
    double f = 0;
    VECTOR3 r = _V(0, 0, 0);
    EXPECT_TRUE(oapiReadItem_float(in, Cs("F"), f));
    EXPECT_TRUE(oapiReadItem_vec(in, Cs("V"), r));
    EXPECT_EQ(f, awkward);
    EXPECT_EQ(r.x, v.x);
    EXPECT_EQ(r.y, v.y);
    EXPECT_EQ(r.z, v.z);
    oapiCloseFile(in, FILE_IN);
}

TEST_F(FilesTest, LongLinesNeverOverflowTheCallersBuffer) {
    const std::string full(509, 'v');                              // "F=" + 509: a 511-char line
    const std::string cut = std::string(600, 'w') + "Hidden = 1";  // its rest must not be a line
    FILEHANDLE f = OpenConfig("F=" + full + "\nLong = " + cut + "\nAfter = 2\n");
    ASSERT_NE(f, nullptr);

    // Exactly the 512 bytes a caller must provide, so that the sanitizer sees any overrun.
    std::vector<char> buffer(512, '#');
    ASSERT_TRUE(oapiReadItem_string(f, Cs("F"), buffer.data()));
    EXPECT_EQ(std::string(buffer.data()), full);

    ASSERT_TRUE(oapiReadItem_string(f, Cs("Long"), buffer.data()));
    // A line keeps its first 511 characters, and "Long = " takes 7 of them, which leaves 504 of
    // the 600 w's. With the terminating null the value still fits the 512 bytes.
    EXPECT_EQ(std::string(buffer.data()), std::string(511 - 7, 'w'));

    EXPECT_FALSE(oapiReadItem_string(f, Cs("Hidden"), buffer.data()));
    int after = 0;
    // Finding the next item shows that the reader skipped the rest of the cut line up to its
    // newline and then went on with a whole line.
    EXPECT_TRUE(oapiReadItem_int(f, Cs("After"), after));
    EXPECT_EQ(after, 2);
    oapiCloseFile(f, FILE_IN);
}

// Text files are cut into lines as they are read, however the lines fall on the pieces read, and
// refused with the reason when they are no regular file (a FIFO used to wait for a writer,
// "/dev/zero" to fill the memory) or larger than the limit.
TEST_F(FilesTest, TextFilesAreCutAsTheyComeAndRefusedWhenNoRegularFileOrTooLarge) {
    using host::detail::ReadTextLines;
    const std::string longLine(70000, 'x');  // across the reader's pieces
    // Six lines, each with its own edge: one far over the limit, one of exactly 511 characters
    // before its "\r\n", a lone "\r" inside a line, null bytes, an empty line, and a last line
    // with no newline after it.
    const std::string text = longLine + "\r\n" + std::string(511, 'y') + "\r\n" + "a\rb\r\n" + "c" +
                             std::string(600, '\0') + "d\r\n\n" + std::string(70000, 'e') + "\0f";
    tree.Write("Lines.txt", text);
    std::vector<std::string> lines;
    std::vector<int> truncated;
    std::string why;
    ASSERT_TRUE(ReadTextLines(tree.Path() + "/Lines.txt", lines, &truncated, &why)) << why;
    // "\r" goes only where it stands before the newline, so "a\rb" keeps its own. A null byte ends
    // the text of its line, which leaves "c" of the fourth.
    EXPECT_EQ(lines, (std::vector<std::string>{std::string(511, 'x'), std::string(511, 'y'), "a\rb",
                                               "c", "", std::string(511, 'e')}));
    // Line numbers count from 1. The second line is not listed, since 511 characters fit and its
    // "\r" does not count. Nor is the fourth, whose 602 bytes come down to "c" at the first null
    // byte.
    EXPECT_EQ(truncated, (std::vector<int>{1, 6}));

    ASSERT_EQ(mkfifo((tree.Path() + "/Fifo").c_str(), 0600), 0);
    tree.Write("Folder/inside", "");
    tree.Write("Large.txt", "");
    // resize_file needs an existing file, hence the empty write before it. It sets the size
    // without the test having to build the content in memory. One byte over the limit is refused
    // here, while exactly the limit is accepted at the end of the test.
    std::filesystem::resize_file(tree.Path() + "/Large.txt", host::detail::kMaxTextFileBytes + 1);
    tree.Write("Largest.txt", "");
    std::filesystem::resize_file(tree.Path() + "/Largest.txt", host::detail::kMaxTextFileBytes);
    const struct {
        std::string path;
        const char* reason;
    } refused[] = {
        {tree.Path() + "/Fifo", "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {tree.Path() + "/Folder", "a folder"},
        {tree.Path() + "/Large.txt", "larger than 64 MiB"},
        {tree.Path() + "/None.txt", "No such file or directory"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.path);
        // Cleared so that a reason left by the previous case cannot pass for this one's.
        why.clear();
        EXPECT_FALSE(ReadTextLines(c.path, lines, nullptr, &why));
        EXPECT_EQ(why, c.reason);
    }
    EXPECT_TRUE(ReadTextLines(tree.Path() + "/Largest.txt", lines));
}

TEST_F(FilesTest, ItemsAreFoundByNameInAnyCaseFromTheTop) {
    // The first "Mass" wins over the later one, and its value ends before the semicolon, without
    // the space. Names match whole, so "MassExtra" is an item of its own. An item with nothing
    // after its equals sign counts as not found, and END_PARSE ends the search.
    FILEHANDLE f = OpenConfig(
        "; Commented = 1\n"
        "Mass = 100 ; kg\n"
        "  QERN_Resources  =  Fuel,Oxygen  \r\n"
        "Empty =\n"
        "Blank =    \n"
        "NoEquals here\n"
        "Mass = 200\n"
        "MassExtra = 5\n"
        "END_PARSE\n"
        "Hidden = 1\n");
    ASSERT_NE(f, nullptr);
    struct Case {
        const char* item;
        const char* value;  // null: missing
    };
    const Case cases[] = {
        {"Mass", "100"},       {"MASS", "100"},     {"qern_resources", "Fuel,Oxygen"},
        {"Empty", nullptr},    {"Blank", nullptr},  {"Commented", nullptr},
        {"NoEquals", nullptr}, {"Absent", nullptr}, {"MassExtra", "5"},
        {"Hidden", nullptr},  // after END_PARSE
    };
    for (int pass = 0; pass < 2; ++pass) {  // every read starts from the top again
        for (const Case& c : cases) {
            char value[512] = "unchanged";
            bool found = oapiReadItem_string(f, Cs(c.item), value);
            EXPECT_EQ(found, c.value != nullptr) << c.item;
            // A miss must leave the caller's buffer as it was, because callers put their default
            // there before reading.
            EXPECT_STREQ(value, c.value ? c.value : "unchanged") << c.item;
        }
    }
    oapiCloseFile(f, FILE_IN);
}

TEST_F(FilesTest, BooleansBeginWithTrueOrFalse) {
    // Only the beginning of the value counts, in any case: "True please" is true and "FALSEHOOD"
    // is false. "tru" is too short to match, and 1 and yes are not booleans here.
    FILEHANDLE f = OpenConfig(
        "A = TRUE\nB = false\nC = True please\nD = FALSEHOOD\nE = 1\nF = yes\nG = tru\n");
    ASSERT_NE(f, nullptr);
    struct Case {
        const char* item;
        bool found;
        bool value;  // expected value; a miss must leave the initial value
    };
    const Case cases[] = {{"A", true, true},   {"B", true, false},  {"C", true, true},
                          {"D", true, false},  {"E", false, false}, {"F", false, false},
                          {"G", false, false}, {"Z", false, false}};
    // Both starting values are tried, because a miss that wrongly wrote false would go unnoticed
    // if the variable already held false.
    for (bool initial : {false, true}) {
        for (const Case& c : cases) {
            bool value = initial;
            EXPECT_EQ(oapiReadItem_bool(f, Cs(c.item), value), c.found) << c.item;
            EXPECT_EQ(value, c.found ? c.value : initial) << c.item;
        }
    }
    oapiCloseFile(f, FILE_IN);
}

// Numbers read as sscanf reads them: from the start of the value, as far as a number goes.
TEST_F(FilesTest, NumbersReadAsSscanfAndGarbageLeavesTheVariable) {
    // Reading stops at the first character that cannot continue the number: "5.7" gives the int 5,
    // "12abc" gives 12, and "0x10" is hexadecimal, 16. Values out of range are refused, not
    // clamped: 1e999 overflows a double and 99999999999 an int of 32 bits.
    FILEHANDLE f = OpenConfig(
        "F1 = 3.5\nF2 = -1e3\nF3 = .25\nF4 = 100 kg\nF5 = 3.5kg\nF6 = 0x10\nF7 = 1 2\n"
        "G1 = abc\nG2 = nan\nG3 = inf\nG4 = 1e999\nG5 = kg 100\n"
        "I1 = 42\nI2 = -7\nI3 = +3\nI4 = 5.7\nI5 = 12abc\n"
        "J1 = 99999999999\nJ2 = +-1\nJ3 = x1\n"
        "V1 = 1 -2.5 3e2\nV2 = 1 2 3 4\nV3 = 4 5 6 m\n"
        "W1 = 1 2\nW2 = 1 x 3\n");
    ASSERT_NE(f, nullptr);
    const std::pair<const char*, double> floats[] = {
        {"F1", 3.5}, {"F2", -1000}, {"F3", 0.25}, {"F4", 100}, {"F5", 3.5}, {"F6", 16}, {"F7", 1}};
    for (const auto& [item, expected] : floats) {
        double value = 0;
        EXPECT_TRUE(oapiReadItem_float(f, Cs(item), value)) << item;
        EXPECT_EQ(value, expected) << item;
    }
    // Not a number, or not a finite one.
    for (const char* item : {"G1", "G2", "G3", "G4", "G5", "Missing"}) {
        double value = 9.0;
        EXPECT_FALSE(oapiReadItem_float(f, Cs(item), value)) << item;
        EXPECT_EQ(value, 9.0) << item;
    }
    const std::pair<const char*, int> ints[] = {
        {"I1", 42}, {"I2", -7}, {"I3", 3}, {"I4", 5}, {"I5", 12}};
    for (const auto& [item, expected] : ints) {
        int value = 0;
        EXPECT_TRUE(oapiReadItem_int(f, Cs(item), value)) << item;
        EXPECT_EQ(value, expected) << item;
    }
    for (const char* item : {"J1", "J2", "J3", "G1"}) {
        int value = 9;
        EXPECT_FALSE(oapiReadItem_int(f, Cs(item), value)) << item;
        EXPECT_EQ(value, 9) << item;
    }
    const std::pair<const char*, VECTOR3> vectors[] = {
        {"V1", _V(1, -2.5, 300)}, {"V2", _V(1, 2, 3)}, {"V3", _V(4, 5, 6)}};
    for (const auto& [item, expected] : vectors) {
        VECTOR3 v = _V(9, 9, 9);
        EXPECT_TRUE(oapiReadItem_vec(f, Cs(item), v)) << item;
        EXPECT_EQ(v.x, expected.x) << item;
        EXPECT_EQ(v.y, expected.y) << item;
        EXPECT_EQ(v.z, expected.z) << item;
    }
    for (const char* item : {"W1", "W2", "G1"}) {
        VECTOR3 w = _V(9, 9, 9);
        EXPECT_FALSE(oapiReadItem_vec(f, Cs(item), w)) << item;
        // All three components must keep their 9, which sums to 27. If "1 2" stored its two
        // numbers before failing on the third, the sum would be 1 + 2 + 9 = 12.
        EXPECT_EQ(w.x + w.y + w.z, 27) << item;
    }
    oapiCloseFile(f, FILE_IN);
}

TEST_F(FilesTest, NullAndDeadHandlesAnswerFalseAndAreLogged) {
    FILEHANDLE f = OpenConfig("A = 1\n");
    ASSERT_NE(f, nullptr);
    char value[512] = "unchanged";
    bool flag = false;
    EXPECT_FALSE(oapiReadItem_string(f, nullptr, value));
    EXPECT_FALSE(oapiReadItem_string(f, Cs("A"), nullptr));
    EXPECT_FALSE(oapiReadItem_string(nullptr, Cs("A"), value));
    oapiWriteItem_int(f, Cs("B"), 2);  // a read handle does not write
    EXPECT_FALSE(oapiReadItem_bool(f, Cs("B"), flag));
    oapiCloseFile(f, FILE_IN);
    // A closed handle is recognised, never used.
    EXPECT_FALSE(oapiReadItem_string(f, Cs("A"), value));
    // Closing a second time is harmless to the caller: the handle is no longer known, so the call
    // only logs.
    oapiCloseFile(f, FILE_IN);
    EXPECT_STREQ(value, "unchanged");

    std::vector<std::string> log = host::detail::TakeNewLogLines();
    // Only handle errors are logged: the null handle, the write to a handle open for reading, then
    // the read and the second close after closing. The null item name, the null buffer and the
    // item that is not found answer false without a line.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0], "Host: oapiReadItem_string: invalid file handle");
    EXPECT_EQ(log[1], "Host: oapiWriteItem_int: the file is not open for writing");
    EXPECT_EQ(log[2], "Host: oapiReadItem_string: invalid file handle");
    EXPECT_EQ(log[3], "Host: oapiCloseFile: invalid file handle");
}

TEST_F(FilesTest, LogGoesToTheFileAndToMemory) {
    oapiWriteLog(Cs("first"));
    oapiWriteLog(nullptr);
    oapiWriteLogV("second %d %s", 2, "two");
    oapiWriteLogV(nullptr);
    // Null text and a null format add no line, not even an empty one. Taking the new lines uses
    // them up, so the next call returns none, though LogLines still keeps them all, as the count
    // of 3 below shows.
    EXPECT_EQ(host::detail::TakeNewLogLines(), (std::vector<std::string>{"first", "second 2 two"}));
    EXPECT_TRUE(host::detail::TakeNewLogLines().empty());
    // Long enough to show that formatted text is not cut to a small fixed buffer. The temporary
    // string lives until the end of the full statement, so its c_str() stays valid during the
    // call.
    oapiWriteLogV("%s", std::string(2000, 'x').c_str());
    EXPECT_EQ(host::detail::TakeNewLogLines().at(0).size(), 2000u);
    EXPECT_EQ(host::detail::LogLines().size(), 3u);
    // The file is read while logging is still in use, so each line must have reached it by the
    // time the call that logged it returns.
    EXPECT_EQ(Slurp(tree.Path() + "/Orbiter.log"),
              "first\nsecond 2 two\n" + std::string(2000, 'x') + "\n");
    // Clearing empties the lines in memory and the file together, so the two keep the same
    // content.
    host::detail::ClearLog();
    EXPECT_TRUE(host::detail::LogLines().empty());
    EXPECT_EQ(Slurp(tree.Path() + "/Orbiter.log"), "");
}

}  // namespace
