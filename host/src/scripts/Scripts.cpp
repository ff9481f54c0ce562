// The script interpreter calls. The headless host has none of the simulator's script engine:
// a module gets a handle, and what it sends there does not run; the log says so once for each
// interpreter.
#include <memory>
#include <vector>

#include "OrbiterAPI.h"
#include "host/src/files/Log.h"

using namespace host::detail;

namespace {

struct Interpreter {
    bool told = false;  // the log has said that its commands do not run
};

std::vector<std::unique_ptr<Interpreter>>& Interpreters() {
    static std::vector<std::unique_ptr<Interpreter>> interpreters;
    return interpreters;
}

Interpreter* Find(INTERPRETERHANDLE h) {
    for (const auto& i : Interpreters()) {
        if (i.get() == h) {
            return i.get();
        }
    }
    return nullptr;
}

bool NotRun(INTERPRETERHANDLE h, const char* call, const char* cmd) {
    Interpreter* i = Find(h);
    if (i == nullptr) {
        WriteLog(std::string("Host: ") + call + ": invalid interpreter handle");
    } else if (!i->told) {
        i->told = true;
        WriteLog(std::string("Host: ") + call + ": no script interpreter headless; \"" +
                 (cmd != nullptr ? cmd : "") + "\" and the commands after it do not run");
    }
    return false;
}

}  // namespace

INTERPRETERHANDLE oapiCreateInterpreter() {
    Interpreters().push_back(std::make_unique<Interpreter>());
    return Interpreters().back().get();
}

int oapiDelInterpreter(INTERPRETERHANDLE hInterp) {
    auto& all = Interpreters();
    for (auto it = all.begin(); it != all.end(); ++it) {
        if (it->get() == hInterp) {
            all.erase(it);
            return 0;
        }
    }
    WriteLog("Host: oapiDelInterpreter: invalid interpreter handle");
    return 1;
}

bool oapiExecScriptCmd(INTERPRETERHANDLE hInterp, const char* cmd) {
    return NotRun(hInterp, "oapiExecScriptCmd", cmd);
}

bool oapiAsyncScriptCmd(INTERPRETERHANDLE hInterp, const char* cmd) {
    return NotRun(hInterp, "oapiAsyncScriptCmd", cmd);
}

lua_State* oapiGetLua(INTERPRETERHANDLE) {
    return nullptr;
}
