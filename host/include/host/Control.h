// SPDX-License-Identifier: MIT
// Control of the headless host for tests and the runner. Not part of the simulator's interface:
// vessel modules never include this header.
#pragma once

#include <string>
#include <vector>

#include "Orbitersdk.h"

namespace host {

// ---- Landed states ----

// A landed VESSELSTATUS2 whose arot.x is at most this is an explicit pose: the orientation comes
// from arot and the elevation from vrot.x. Above it, DefSetStateEx stands the vessel level on its
// touchdown points with heading surf_hdg, as the simulator does.
constexpr double kExplicitPoseMaxArot = 4.0;

// The arot.x that asks for the level stand.
constexpr double kStandLevelArot = 10.0;

// ---- Tree, scenarios, time ----

// Makes DIR the working folder of the simulation (Config/, Scenarios/, Modules/ below it) and
// resets the simulation. False when DIR is not a folder.
bool OpenTree(const std::string& dir);

// Ends every vessel (ovcExit), releases modules, clears the log, time, focus, refusals and events.
// The working folder stays.
void Reset();

// The scenario file a name stands for: an absolute path, or one ending in ".scn" that exists,
// as it is; otherwise "Scenarios/<name>.scn". Backslashes are separators and a name in another
// case than on disk is found, as on Windows.
std::string ScenarioPath(const std::string& name);

// Loads a scenario into the (reset) simulation. False when the file does not open or is refused,
// being no regular file or larger than 1024 MiB, with the reason in `why` when given ("not a
// regular file"); problems inside the file are written to the log and what can be loaded is
// loaded.
bool LoadScenario(const std::string& name, std::string* why = nullptr);

// Writes the current simulation as a scenario file named as for LoadScenario. False when it
// cannot, with the reason in `why` when given ("No space left on device", "a folder is in the
// way"); a file of that name is then left as it was, and no other file is ever taken.
bool SaveScenario(const std::string& name, std::string* why = nullptr);

// One frame of DT seconds: every vessel's clbkPreStep, motion, clbkPostStep, then the frame ends.
void Step(double dt);

// Ends the current frame: deferred deletions take effect. Step, PressKey and DrawHud do it
// themselves; the runner calls it after each of its commands.
void EndFrame();

double SimTime();

// ---- Focus, keys, HUD ----

bool SetFocus(const std::string& vesselName);
OBJHANDLE Focus();

// MOD_SHIFT, MOD_CTRL and MOD_ALT hold the left-hand keys.
enum KeyModifier : unsigned {
    MOD_NONE = 0,
    MOD_SHIFT = 1,
    MOD_CTRL = 2,
    MOD_ALT = 4,
    MOD_RSHIFT = 8,
    MOD_RCTRL = 16,
    MOD_RALT = 32
};

// Presses KEY (an OAPI_KEY_ code) on the focus vessel: a down and an up event through
// clbkConsumeBufferedKey, with the modifiers held in the key state. True when the down event
// was consumed; false without a focus vessel.
bool PressKey(DWORD key, unsigned modifiers = MOD_NONE);

struct HudText {
    int x;
    int y;
    std::string text;
};

// Draws the focus vessel's HUD on a W x H area and returns every text drawn, in order.
std::vector<HudText> DrawHud(int width, int height, int mode = HUD_SURFACE);

// The HUDPAINTSPEC that DrawHud hands the vessel for a W x H area.
HUDPAINTSPEC HudPaintSpec(int width, int height);

// ---- Log and events ----

// Every log line written since the last Reset, and the lines since the last TakeLog.
const std::vector<std::string>& Log();
std::vector<std::string> TakeLog();

// Lines that stand-in modules report for the runner to print ("sound 6 FILE"), since the last
// TakeEvents.
void PostEvent(const std::string& line);
std::vector<std::string> TakeEvents();

// ---- Refusal injection ----

enum class Refusal { AttachChild, DetachChild, CreateVessel, DeleteVessel };

// Makes the operation refuse (answer false or null) for a vessel or class name: AttachChild and
// DetachChild by the child's name, CreateVessel by vessel name or class name, DeleteVessel by
// vessel name.
void Refuse(Refusal operation, const std::string& name);
void ClearRefusals();

// ---- Inspection (what a test or the runner reads back) ----

struct VesselInfo {
    std::string name;
    std::string className;
    bool landed;
    bool groundContact;
    bool deleted;        // marked for deletion in the current frame
    std::string parent;  // empty when free
    double mass;
    double size;
    VECTOR3 globalPos;
    double longitude;  // radians
    double latitude;   // radians
    double heading;    // radians, 0 to 2 pi
    double altitude;   // height of the centre above the surface, m
    std::string body;
};

bool Inspect(OBJHANDLE vessel, VesselInfo& info);
std::vector<std::string> Meshes(OBJHANDLE vessel);  // mesh names by index, "" for a free index

// The file a mesh name stands for, Meshes/<name>.msh found as the simulator finds it on Windows
// (backslashes, another case); empty when there is none.
std::string MeshFile(const std::string& meshName);
std::vector<const LightEmitter*> Lights(OBJHANDLE vessel);
std::vector<const BEACONLIGHTSPEC*> Beacons(OBJHANDLE vessel);

}  // namespace host
