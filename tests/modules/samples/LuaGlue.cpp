// A vessel with script glue, as the simulator's samples have: given the script engine's Lua
// state through clbkGeneric, it registers "sample_mass" (the vessel's mass) and "sample_name".
// While it is made it also starts an interpreter of its own and sends it a command, as an
// autopilot written in script would.
#define ORBITER_MODULE
#include "Orbitersdk.h"

namespace {

const char* const GLUE_TABLE = "sample";

class LuaGlue final : public VESSEL3 {
public:
    LuaGlue(OBJHANDLE hVessel, int fmodel) : VESSEL3(hVessel, fmodel) {
        hInterp = oapiCreateInterpreter();
        scriptRan = oapiExecScriptCmd(hInterp, "run('sample/autopilot')");
    }

    ~LuaGlue() { oapiDelInterpreter(hInterp); }

    void clbkSetClassCaps(FILEHANDLE /*cfg*/) override {
        SetSize(3.0);
        SetEmptyMass(scriptRan ? 1.0 : 750.0);  // a script that ran would show in the mass
    }

    int clbkGeneric(int msgid, int /*prm*/, void* context) override {
        if (msgid != VMSG_LUAINTERPRETER || context == NULL) {
            return 0;
        }
        lua_State* L = static_cast<lua_State*>(context);
        lua_newtable(L);
        lua_pushlightuserdata(L, this);
        lua_pushcclosure(L, Mass, 1);
        lua_setfield(L, -2, "mass");
        lua_pushlightuserdata(L, this);
        lua_pushcclosure(L, Name, 1);
        lua_setfield(L, -2, "name");
        lua_setglobal(L, GLUE_TABLE);
        return 1;
    }

private:
    static LuaGlue* Self(lua_State* L) {
        return static_cast<LuaGlue*>(lua_touserdata(L, lua_upvalueindex(1)));
    }
    static int Mass(lua_State* L) {
        lua_pushnumber(L, Self(L)->GetMass());
        return 1;
    }
    static int Name(lua_State* L) {
        lua_pushstring(L, Self(L)->GetName());
        return 1;
    }

    INTERPRETERHANDLE hInterp = NULL;
    bool scriptRan = false;
};

}  // namespace

DLLCLBK VESSEL* ovcInit(OBJHANDLE hvessel, int flightmodel) {
    return new LuaGlue(hvessel, flightmodel);
}

DLLCLBK void ovcExit(VESSEL* vessel) {
    delete static_cast<LuaGlue*>(vessel);
}
