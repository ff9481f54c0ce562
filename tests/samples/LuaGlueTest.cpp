// Script glue: a module's functions registered in a Lua state the script engine hands it, and
// the interpreter calls, which answer that the script did not run.
#include "lua/lauxlib.h"
#include "lua/lualib.h"
#include "tests/samples/SamplesWorld.h"

namespace {

using LuaGlue = SamplesWorld;

TEST_F(LuaGlue, InterpreterCommandsDoNotRunAndSayWhy) {
    OBJHANDLE h = Make("Glue", "LuaGlue");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(oapiGetMass(h), 750.0);  // the module saw its command not run
    EXPECT_TRUE(
        LogHas("Host: oapiExecScriptCmd: no script interpreter headless; "
               "\"run('sample/autopilot')\" and the commands after it do not run"));
    INTERPRETERHANDLE interp = oapiCreateInterpreter();
    EXPECT_NE(interp, nullptr);
    EXPECT_EQ(oapiGetLua(interp), nullptr);
    EXPECT_FALSE(oapiAsyncScriptCmd(interp, "x = 1"));
    EXPECT_EQ(oapiDelInterpreter(interp), 0);
    EXPECT_EQ(oapiDelInterpreter(interp), 1);
    EXPECT_FALSE(oapiExecScriptCmd(interp, "x = 1"));
    EXPECT_TRUE(LogHas("Host: oapiExecScriptCmd: invalid interpreter handle"));
}

TEST_F(LuaGlue, GlueAnswersFromTheVesselInTheEnginesLuaState) {
    OBJHANDLE h = Make("Glue", "LuaGlue");
    VESSEL* plain = oapiGetVesselInterface(h);
    ASSERT_NE(plain, nullptr);
    ASSERT_GE(plain->Version(), 2);  // a VESSEL3 or later, as the engine checks
    auto* v = static_cast<VESSEL3*>(plain);
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    EXPECT_EQ(v->clbkGeneric(VMSG_LUAINTERPRETER, 0, L), 1);
    ASSERT_EQ(luaL_dostring(L, "return sample.mass(), sample.name()"), 0) << lua_tostring(L, -1);
    EXPECT_EQ(lua_tonumber(L, -2), 750.0);
    EXPECT_STREQ(lua_tostring(L, -1), "Glue");
    lua_close(L);
}

}  // namespace
