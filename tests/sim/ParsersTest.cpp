// The runner's parsers, without a simulation: command line, script lines, quoted words, key
// names, numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/script/Command.h"
#include "sim/script/CommandLine.h"
#include "sim/script/KeyNames.h"
#include "sim/script/Numbers.h"
#include "sim/script/QuotedWords.h"
#include "sim/script/ScriptLine.h"

namespace {

using Args = std::vector<std::string>;

// Options stand first here, and the two words left over are taken by position: the first becomes
// the scenario, the second the script. The size is one argument split at its "x", so "800x600"
// gives 800 and 600.
TEST(CommandLine, ReadsOptionsAndPositionals) {
    sim::Options options;
    std::string error;
    ASSERT_TRUE(sim::ParseCommandLine(
        {"--root", "tree", "--hud", "800x600", "--dt", "0.05", "QERN/Demo", "tour.txt"}, options,
        error))
        << error;
    EXPECT_EQ(options.root, "tree");
    EXPECT_EQ(options.hudWidth, 800);
    EXPECT_EQ(options.hudHeight, 600);
    EXPECT_DOUBLE_EQ(options.dt, 0.05);
    EXPECT_EQ(options.scenario, "QERN/Demo");
    EXPECT_EQ(options.script, "tour.txt");
}

// A lone "-" starts like an option but has to pass as a positional, and it is kept as it stands in
// `script`.
TEST(CommandLine, DefaultsAndStandardInput) {
    sim::Options options;
    std::string error;
    ASSERT_TRUE(sim::ParseCommandLine({"QERN/Demo", "-"}, options, error)) << error;
    EXPECT_EQ(options.root, "");
    EXPECT_EQ(options.hudWidth, 1920);
    EXPECT_EQ(options.hudHeight, 1080);
    EXPECT_DOUBLE_EQ(options.dt, 0.1);
    EXPECT_EQ(options.script, "-");

    // The same `options` object is parsed into again and still holds "-" from the call above, so
    // the empty script also shows that a parse does not let an earlier result through.
    ASSERT_TRUE(sim::ParseCommandLine({"QERN/Demo"}, options, error)) << error;
    EXPECT_EQ(options.script, "");  // the caller tells the user a script is needed
}

// Most rows end in the valid positionals "a" and "-", so that the option under test is the only
// thing wrong. An empty --root value is refused although an empty root is the default, 99999999999
// does not fit a 32-bit int, and "nan" would slip past a plain `dt <= 0` check because comparisons
// with it are false.
TEST(CommandLine, RefusesBadInputWithAMessage) {
    const struct {
        Args args;
        const char* messagePart;
    } cases[] = {
        {{}, "no scenario"},
        {{"-"}, "scenario"},
        {{"a", "b", "c"}, "too many"},
        {{"--root"}, "--root needs a value"},
        {{"--root", "", "a", "-"}, "--root"},
        {{"--hud", "800", "a", "-"}, "--hud"},
        {{"--hud", "800x", "a", "-"}, "--hud"},
        {{"--hud", "0x600", "a", "-"}, "--hud"},
        {{"--hud", "-800x600", "a", "-"}, "--hud"},
        {{"--hud", "800x600x2", "a", "-"}, "--hud"},
        {{"--hud", "99999999999x1", "a", "-"}, "--hud"},
        {{"--dt", "0", "a", "-"}, "--dt"},
        {{"--dt", "-1", "a", "-"}, "--dt"},
        {{"--dt", "fast", "a", "-"}, "--dt"},
        {{"--dt", "nan", "a", "-"}, "--dt"},
        {{"--dt"}, "--dt needs a value"},
        {{"--speed", "2", "a", "-"}, "unknown option --speed"},
    };
    for (const auto& c : cases) {
        sim::Options options;
        std::string error;
        EXPECT_FALSE(sim::ParseCommandLine(c.args, options, error)) << c.messagePart;
        EXPECT_NE(error.find(c.messagePart), std::string::npos)
            << "message \"" << error << "\" lacks \"" << c.messagePart << "\"";
    }
}

// `args` holds the separate words, while `text` is the stretch from the first argument to the last
// with its inner blanks untouched: here the tab between 10 and 0.5 stays, and the comment and the
// blanks before it go.
TEST(ScriptLines, SplitsCommandArgumentsAndText) {
    sim::ScriptLine line;
    ASSERT_TRUE(sim::ParseScriptLine("  step  10\t0.5   # ten half seconds", 7, line));
    EXPECT_EQ(line.number, 7);
    EXPECT_EQ(line.command, "step");
    EXPECT_EQ(line.args, (Args{"10", "0.5"}));
    EXPECT_EQ(line.text, "10\t0.5");

    // The "\r" is what a script with Windows line endings leaves at the end of a line; it must not
    // become part of the last word.
    ASSERT_TRUE(sim::ParseScriptLine("echo  hello   world  \r", 1, line));
    EXPECT_EQ(line.command, "echo");
    EXPECT_EQ(line.text, "hello   world");
    EXPECT_EQ(line.args, (Args{"hello", "world"}));

    // `line` still holds "hello" and "world" from the parse before, so a command without arguments
    // has to clear both `args` and `text`.
    ASSERT_TRUE(sim::ParseScriptLine("vessels", 2, line));
    EXPECT_EQ(line.command, "vessels");
    EXPECT_TRUE(line.args.empty());
    EXPECT_EQ(line.text, "");
}

// A quote does not end a word, it only changes how blanks are read: ram"jet fu"el is one word, and
// "" alone still counts as an empty one.
TEST(QuotedWords, QuotesKeepBlanksAndJoinTheirWord) {
    const struct {
        const char* text;
        Args words;
    } cases[] = {
        {"Rack DrainNearbyResource \"ramjet fuel\" 100",
         {"Rack", "DrainNearbyResource", "ramjet fuel", "100"}},
        {"  a\t b  ", {"a", "b"}},
        {"\"\" x", {"", "x"}},
        {"ram\"jet fu\"el", {"ramjet fuel"}},
        {"\"a\"\"b\"", {"ab"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sim::SplitQuotedWords(c.text), c.words) << c.text;
    }
    // A quote left open throws instead of taking the rest of the line as a word.
    EXPECT_THROW(sim::SplitQuotedWords("Rack DrainNearbyResource \"ramjet fuel 100"),
                 sim::CommandError);
}

TEST(ScriptLines, BlankAndCommentLinesHaveNoCommand) {
    sim::ScriptLine line;
    for (const char* text : {"", "   ", "\t\r", "# a comment", "   # indented comment", "#"}) {
        EXPECT_FALSE(sim::ParseScriptLine(text, 1, line)) << '"' << text << '"';
    }
}

// Names and modifiers are matched without regard to case, and modifiers combine as bits, so
// Ctrl+Shift+S gives the same mask whichever comes first.
TEST(KeyNames, LettersDigitsNamesAndModifiers) {
    const struct {
        const char* text;
        DWORD code;
        unsigned modifiers;
    } cases[] = {
        {"A", OAPI_KEY_A, host::MOD_NONE},
        {"g", OAPI_KEY_G, host::MOD_NONE},
        {"Z", OAPI_KEY_Z, host::MOD_NONE},
        {"0", OAPI_KEY_0, host::MOD_NONE},
        {"7", OAPI_KEY_7, host::MOD_NONE},
        {"Space", OAPI_KEY_SPACE, host::MOD_NONE},
        {"return", OAPI_KEY_RETURN, host::MOD_NONE},
        {"Escape", OAPI_KEY_ESCAPE, host::MOD_NONE},
        {"F1", OAPI_KEY_F1, host::MOD_NONE},
        {"F10", OAPI_KEY_F10, host::MOD_NONE},
        {"F11", OAPI_KEY_F11, host::MOD_NONE},
        {"F12", OAPI_KEY_F12, host::MOD_NONE},
        {"Left", OAPI_KEY_LEFT, host::MOD_NONE},
        {"Right", OAPI_KEY_RIGHT, host::MOD_NONE},
        {"Up", OAPI_KEY_UP, host::MOD_NONE},
        {"DOWN", OAPI_KEY_DOWN, host::MOD_NONE},
        {"Shift+G", OAPI_KEY_G, host::MOD_SHIFT},
        {"shift+r", OAPI_KEY_R, host::MOD_SHIFT},
        {"Ctrl+B", OAPI_KEY_B, host::MOD_CTRL},
        {"Alt+F4", OAPI_KEY_F4, host::MOD_ALT},
        {"Shift+Ctrl+Alt+D", OAPI_KEY_D, host::MOD_SHIFT | host::MOD_CTRL | host::MOD_ALT},
        {"Ctrl+Shift+S", OAPI_KEY_S, host::MOD_SHIFT | host::MOD_CTRL},
    };
    for (const auto& c : cases) {
        // A fresh `key` for each row keeps a code or modifier of the row before from passing as
        // this one's.
        sim::KeyPress key;
        ASSERT_TRUE(sim::ParseKey(c.text, key)) << c.text;
        EXPECT_EQ(key.code, c.code) << c.text;
        EXPECT_EQ(key.modifiers, c.modifiers) << c.text;
    }
}

TEST(KeyNames, RefusesUnknownKeysAndPrefixes) {
    for (const char* text : {"", "Shift+", "Shift", "+", "F13", "F0", "Spacebar", "AB",
                             "Shift+Shift+G", "Meta+G", "Shift-G", "Shift+Ctrl+", "é", "Ctrl++"}) {
        sim::KeyPress key;
        // A marker value is set first, so that a parser storing its result before it has checked
        // the whole text is caught.
        key.code = 0x99;
        EXPECT_FALSE(sim::ParseKey(text, key)) << '"' << text << '"';
        EXPECT_EQ(key.code, 0x99u) << "a refused key leaves the result alone: " << text;
    }
}

TEST(Numbers, WholeTextMustBeTheNumber) {
    long n = 0;
    EXPECT_TRUE(sim::ParseInteger("42", n));
    EXPECT_EQ(n, 42);
    EXPECT_TRUE(sim::ParseInteger("-3", n));
    EXPECT_EQ(n, -3);
    // strtol alone would take " 4", and would stop early at "4x" or "1.5" and still return a
    // number; the parser must also reject these and the value beyond the range of long.
    for (const char* text : {"", " 4", "4 ", "4x", "1.5", "x", "99999999999999999999999"}) {
        EXPECT_FALSE(sim::ParseInteger(text, n)) << '"' << text << '"';
    }
    double d = 0;
    EXPECT_TRUE(sim::ParseReal("0.25", d));
    EXPECT_DOUBLE_EQ(d, 0.25);
    EXPECT_TRUE(sim::ParseReal("-1e3", d));
    EXPECT_DOUBLE_EQ(d, -1000);
    // strtod accepts "inf", "nan" and "0x10", and turns 1e999 into infinity, so success there is
    // not enough.
    for (const char* text : {"", " 1", "1,5", "inf", "nan", "0x10", "1e999", "--1", "."}) {
        EXPECT_FALSE(sim::ParseReal(text, d)) << '"' << text << '"';
    }
    // Too near zero to be held at full precision (below about 2.2e-308), or too large.
    for (const char* text : {"1e-308", "-1e-320", "1e-400"}) {
        // 1e-308 and -1e-320 still exist as doubles with fewer digits, while 1e-400 becomes 0; all
        // three are refused alike.
        EXPECT_FALSE(sim::ParseReal(text, d)) << text;
        EXPECT_EQ(sim::QuotedReal(text),
                  "\"" + std::string(text) + "\" (too near zero to be held as a number)");
    }
    // Just above the smallest full-precision double, about 2.225e-308, a value is accepted again.
    EXPECT_TRUE(sim::ParseReal("2.3e-308", d));
    EXPECT_EQ(sim::QuotedReal("1e999"), "\"1e999\" (too large to be held as a number)");
    // The reason in brackets is added only when the text is a number out of range; other text is
    // merely quoted, as is "1.5" for a whole number.
    EXPECT_EQ(sim::QuotedReal("fast"), "\"fast\"");
    EXPECT_EQ(sim::QuotedInteger("99999999999999999999999"),
              "\"99999999999999999999999\" (too large to be held as a whole number)");
    EXPECT_EQ(sim::QuotedInteger("1.5"), "\"1.5\"");
    // Zero itself is not positive, so it is refused along with negative values.
    EXPECT_FALSE(sim::ParsePositiveReal("0", d));
    EXPECT_FALSE(sim::ParsePositiveReal("-0.1", d));
    EXPECT_TRUE(sim::ParsePositiveReal("1e-3", d));
    EXPECT_DOUBLE_EQ(d, 1e-3);
}

}  // namespace
