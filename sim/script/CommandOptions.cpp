/*
 * Reads a command's name and value pairs and settles which file a name or path stands for.
 * Relative paths are resolved against the start folder, scenario names through the host's own path
 * rule.
 */
#include "sim/script/CommandOptions.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "common/TextCompare.h"
#include "host/Control.h"

namespace sim {

std::map<std::string, std::string> ParseCommandOptions(const ScriptLine& line,
                                                       const std::vector<std::string>& names) {
    std::map<std::string, std::string> options;
    // Words are taken in pairs, so a value is never checked as a name: "--png --slot" gives --png
    // the value "--slot".
    for (size_t i = 0; i < line.args.size(); i += 2) {
        const std::string& name = line.args[i];
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            throw CommandError("unknown option \"" + name + "\"; " + UsageOf(line));
        }
        if (options.count(name) != 0) {
            throw CommandError("option " + name + " given twice; " + UsageOf(line));
        }
        if (i + 1 >= line.args.size()) {
            throw CommandError("option " + name + " needs a value; " + UsageOf(line));
        }
        options[name] = line.args[i + 1];
    }
    return options;
}

std::string UserPath(const Options& options, const std::string& path) {
    const std::filesystem::path given(path);
    // With no start folder known, the path is returned as given.
    if (given.is_absolute() || options.startFolder.empty()) {
        return path;
    }
    return (std::filesystem::path(options.startFolder) / given).string();
}

bool EndsInScenarioSuffix(const std::string& name) {
    const std::string_view suffix = kScenarioSuffix;
    // Strictly longer, so ".scn" alone fails and the subtraction below cannot wrap.
    return name.size() > suffix.size() &&
           QERN::internal::EqualsIgnoringCase(
               std::string_view(name).substr(name.size() - suffix.size()), suffix);
}

bool NamesScenarioFile(const std::string& scenario) {
    return std::filesystem::path(scenario).is_absolute() || EndsInScenarioSuffix(scenario);
}

std::string ScenarioFileToWrite(const Options& options, const std::string& name) {
    if (NamesScenarioFile(name)) {
        return UserPath(options, name);
    }
    std::error_code ec;
    const std::filesystem::path inTree = std::filesystem::absolute(host::ScenarioPath(name), ec);
    // If no absolute path can be formed, the host's path is returned as it is instead of throwing.
    return ec ? host::ScenarioPath(name) : inTree.string();
}

}  // namespace sim
