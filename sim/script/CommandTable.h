// Every command of the runner. Adding a command: write its function in a file of its own,
// sim/commands/<Name>Command.cpp, list that file under "One file per command" in
// sim/CMakeLists.txt, declare the function here and add one entry to the table in
// CommandTable.cpp (its place there is its place in the usage text), and give it a row of the
// table of script commands in docs/runner.md, which a test holds to this table.
#pragma once

#include "sim/script/Command.h"

namespace sim {

void RunStep(CommandContext& context, const ScriptLine& line);
void RunKey(CommandContext& context, const ScriptLine& line);
void RunFocus(CommandContext& context, const ScriptLine& line);
void RunHud(CommandContext& context, const ScriptLine& line);
void RunMap(CommandContext& context, const ScriptLine& line);
void RunVessels(CommandContext& context, const ScriptLine& line);
void RunPos(CommandContext& context, const ScriptLine& line);
void RunState(CommandContext& context, const ScriptLine& line);
void RunSave(CommandContext& context, const ScriptLine& line);
void RunLog(CommandContext& context, const ScriptLine& line);
void RunEcho(CommandContext& context, const ScriptLine& line);
void RunApi(CommandContext& context, const ScriptLine& line);
void RunThrust(CommandContext& context, const ScriptLine& line);

}  // namespace sim
