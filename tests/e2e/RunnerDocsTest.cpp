// The runner's manual against the runner: docs/runner.md's table of script commands names every
// command of the runner's command table, and its table of the api command every operation the
// command dispatches, and neither names one the runner lacks.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "sim/commands/ApiCommand.h"
#include "sim/script/Command.h"
#include "tests/support/FileText.h"

namespace {

using Names = std::set<std::string>;

// The first words of the code spans in the first cell of every table row of the section under
// the heading line HEADING, up to the next heading: "`hud --png FILE`" gives "hud".
Names FirstCellNames(const std::string& document, const std::string& heading) {
    Names names;
    bool inSection = false;
    for (const std::string& line : SplitLines(document)) {
        if (line.rfind('#', 0) == 0) {
            inSection = line == heading;
            continue;
        }
        if (!inSection || line.rfind("| ", 0) != 0) {
            continue;
        }
        const std::string cell = line.substr(2, line.find(" |", 1) - 2);
        for (size_t open = cell.find('`'); open != std::string::npos;) {
            const size_t close = cell.find('`', open + 1);
            if (close == std::string::npos) {
                break;
            }
            const std::string span = cell.substr(open + 1, close - open - 1);
            names.insert(span.substr(0, span.find(' ')));
            open = cell.find('`', close + 1);
        }
    }
    return names;
}

const std::string kManual = std::string(QERN_SOURCE_DIR) + "/docs/runner.md";

TEST(RunnerDocs, CommandTableListsEveryCommandOfTheRunner) {
    const std::string manual = ReadFileText(kManual);
    ASSERT_FALSE(manual.empty()) << "cannot read " << kManual;
    Names commands;
    for (const sim::Command* command : sim::AllCommands()) {
        commands.insert(command->name);
    }
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(FirstCellNames(manual, "## Scripts"), commands);
}

TEST(RunnerDocs, ApiTableListsEveryOperationOfTheApiCommand) {
    const std::string manual = ReadFileText(kManual);
    ASSERT_FALSE(manual.empty()) << "cannot read " << kManual;
    const std::vector<std::string> operations = sim::ApiOperationNames();
    ASSERT_FALSE(operations.empty());
    EXPECT_EQ(FirstCellNames(manual, "### The `api` command"),
              Names(operations.begin(), operations.end()));
}

}  // namespace
