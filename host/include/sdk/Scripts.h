// SPDX-License-Identifier: MIT
// Part of OrbiterAPI.h: the script interpreter. The headless host has none of the simulator's
// own: a handle is given, and a command sent to it does not run (a log line says so).
#pragma once

// Lua 5.1, as the SDK offers it, when the machine has it; a module that calls Lua links it
// (the kit's QernCargo::lua).
#if defined(__has_include)
#if __has_include(<lua5.1/lua.h>)
#include "lua/lua.h"
#endif
#endif
struct lua_State;

typedef void* INTERPRETERHANDLE;

OAPIFUNC INTERPRETERHANDLE oapiCreateInterpreter();
OAPIFUNC int oapiDelInterpreter(INTERPRETERHANDLE hInterp);
// False: the command did not run.
OAPIFUNC bool oapiExecScriptCmd(INTERPRETERHANDLE hInterp, const char* cmd);
OAPIFUNC bool oapiAsyncScriptCmd(INTERPRETERHANDLE hInterp, const char* cmd);
// Null: there is no interpreter state headless.
OAPIFUNC lua_State* oapiGetLua(INTERPRETERHANDLE hInterp);
