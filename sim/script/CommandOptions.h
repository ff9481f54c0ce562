// The "--NAME VALUE" options of a script command ("map --slot 2 --png map.png"), and the path of
// a file a command writes.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "sim/script/Command.h"

namespace sim {

// The options of `line` by name ("--png"), each allowed once. Throws CommandError with the
// command's usage for a word that is not one of `names`, a repeated option or a missing value.
std::map<std::string, std::string> ParseCommandOptions(const ScriptLine& line,
                                                       const std::vector<std::string>& names);

// A file path as the user meant it: a relative path is taken from the folder the runner was
// started in, not from the tree it works in.
std::string UserPath(const Options& options, const std::string& path);

// The ending of a scenario file's name.
inline constexpr char kScenarioSuffix[] = ".scn";

// Whether the name ends in ".scn", in any case, after at least one other character.
bool EndsInScenarioSuffix(const std::string& name);

// Whether a scenario argument names a file, an absolute path or one ending in ".scn", rather
// than a scenario of the tree named as the simulator names it ("QERN/Demo").
bool NamesScenarioFile(const std::string& scenario);

// The file `save NAME` writes, as a full path: a file named as a path, by UserPath; a scenario
// named as the simulator names it, Scenarios/NAME.scn of the tree (the working folder).
std::string ScenarioFileToWrite(const Options& options, const std::string& name);

}  // namespace sim
