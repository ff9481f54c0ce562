// A vessel that animates, built as the simulator's space telescope sample is: a hatch that swings
// open on 1, an antenna whose dish turns out after its boom on 2 (the dish a child of the boom),
// solar arrays that slide out and unfold on 3; Ctrl with a key is left to the simulator. Each
// part moves at its own speed over the steps, and its state is saved on a line of its own after
// the default state and read back with the rest.
#define ORBITER_MODULE
#include <cstdio>
#include <cstring>

#include "OrbiterSDK.h"

namespace {

const double HATCH_SPEED = 0.25;  // of the whole swing a second
const double ANTENNA_SPEED = 0.5;
const double ARRAY_SPEED = 0.1;

enum Status { CLOSED, OPEN, CLOSING, OPENING };

struct Part {
    const char* item;  // its scenario line
    double speed;
    UINT anim;
    Status status;
    double proc;  // 0 closed to 1 open
};

class AnimatedHatch final : public VESSEL4 {
public:
    AnimatedHatch(OBJHANDLE hVessel, int fmodel)
        : VESSEL4(hVessel, fmodel),
          parts{{"HATCH", HATCH_SPEED, 0, CLOSED, 0.0},
                {"ANTENNA", ANTENNA_SPEED, 0, CLOSED, 0.0},
                {"ARRAY", ARRAY_SPEED, 0, CLOSED, 0.0}} {}

    void clbkSetClassCaps(FILEHANDLE) override {
        SetSize(4.0);
        SetEmptyMass(1200.0);
        SetPMI(_V(3.0, 3.0, 1.5));
        AddMesh("AnimatedHatch");
        DefineAnimations();
    }

    void clbkPostCreation() override {
        for (Part& p : parts) {
            SetAnimation(p.anim, p.proc);
        }
    }

    int clbkConsumeBufferedKey(DWORD key, bool down, char* kstate) override {
        if (!down || KEYMOD_CONTROL(kstate)) {
            return 0;
        }
        switch (key) {
            case OAPI_KEY_1:
                Toggle(parts[0]);
                return 1;
            case OAPI_KEY_2:
                Toggle(parts[1]);
                return 1;
            case OAPI_KEY_3:
                Toggle(parts[2]);
                return 1;
        }
        return 0;
    }

    void clbkPostStep(double, double simdt, double) override {
        for (Part& p : parts) {
            if (p.status != OPENING && p.status != CLOSING) {
                continue;
            }
            double da = simdt * p.speed;
            if (p.status == OPENING) {
                p.proc = p.proc + da < 1.0 ? p.proc + da : 1.0;
                p.status = p.proc >= 1.0 ? OPEN : OPENING;
            } else {
                p.proc = p.proc - da > 0.0 ? p.proc - da : 0.0;
                p.status = p.proc <= 0.0 ? CLOSED : CLOSING;
            }
            SetAnimation(p.anim, p.proc);
        }
    }

    void clbkLoadStateEx(FILEHANDLE scn, void* status) override {
        char* line;
        while (oapiReadScenario_nextline(scn, line)) {
            bool mine = false;
            for (Part& p : parts) {
                size_t n = std::strlen(p.item);
                int s = 0;
                if (!_strnicmp(line, p.item, n) &&
                    std::sscanf(line + n, "%d%lf", &s, &p.proc) == 2) {
                    p.status = static_cast<Status>(s);
                    mine = true;
                }
            }
            if (!mine) {
                ParseScenarioLineEx(line, status);
            }
        }
    }

    void clbkSaveState(FILEHANDLE scn) override {
        SaveDefaultState(scn);
        for (const Part& p : parts) {
            char item[16], cbuf[64];
            std::snprintf(item, sizeof item, "%s", p.item);
            std::snprintf(cbuf, sizeof cbuf, "%d %0.4f", p.status, p.proc);
            oapiWriteScenario_string(scn, item, cbuf);
        }
    }

    int clbkGeneric(int msgid, int prm, void* context) override {
        switch (msgid) {
            case VMSG_LUAINTERPRETER:
            case VMSG_LUAINSTANCE:
                return 0;  // this vessel offers scripts nothing
        }
        return VESSEL4::clbkGeneric(msgid, prm, context);
    }

private:
    void DefineAnimations() {
        static UINT HatchGrp[1] = {0};
        static MGROUP_ROTATE Hatch(0, HatchGrp, 1, _V(0, 1, 1), _V(1, 0, 0), float(-120 * RAD));
        parts[0].anim = CreateAnimation(0.0);
        AddAnimationComponent(parts[0].anim, 0, 1, &Hatch);

        static UINT BoomGrp[1] = {1}, DishGrp[1] = {2};
        static MGROUP_ROTATE Boom(0, BoomGrp, 1, _V(0, -1, 0), _V(0, 0, 1), float(90 * RAD));
        static MGROUP_ROTATE Dish(0, DishGrp, 1, _V(0, -2, 0), _V(1, 0, 0), float(45 * RAD));
        parts[1].anim = CreateAnimation(0.0);
        ANIMATIONCOMPONENT_HANDLE boom = AddAnimationComponent(parts[1].anim, 0, 0.5, &Boom);
        AddAnimationComponent(parts[1].anim, 0.5, 1, &Dish, boom);

        static UINT ArrayGrp[1] = {3};
        static MGROUP_TRANSLATE Slide(0, ArrayGrp, 1, _V(0, 0, 0.5));
        static MGROUP_SCALE Unfold(0, ArrayGrp, 1, _V(0, 0, 0.5), _V(1, 1, 4));
        parts[2].anim = CreateAnimation(0.0);
        AddAnimationComponent(parts[2].anim, 0, 0.6, &Slide);
        AddAnimationComponent(parts[2].anim, 0.4, 1, &Unfold);
    }

    static void Toggle(Part& p) {
        p.status = p.status == CLOSED || p.status == CLOSING ? OPENING : CLOSING;
    }

    Part parts[3];
};

}  // namespace

DLLCLBK VESSEL* ovcInit(OBJHANDLE hvessel, int flightmodel) {
    return new AnimatedHatch(hvessel, flightmodel);
}

DLLCLBK void ovcExit(VESSEL* vessel) {
    delete static_cast<AnimatedHatch*>(vessel);
}
