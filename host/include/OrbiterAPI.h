// SPDX-License-Identifier: MIT
// The headless host's simulator interface: types, constants and global functions.
// Names, argument types, defaults and const-ness follow the simulator's own SDK so that vessel
// modules written against this header build unchanged against the real one.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

// What the simulator's SDK header brings its users besides itself: modules call these without
// including them.
#include <float.h>
#include <math.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "WindowsTypes.h"

#if defined(_WIN32)
#define DLLCLBK extern "C" __declspec(dllexport)
#define OAPIFUNC
#else
#define DLLCLBK extern "C" __attribute__((visibility("default")))
#define OAPIFUNC __attribute__((visibility("default")))
#endif

// What a module marks for use by another module that links it.
#if defined(_WIN32)
#define DLLEXPORT __declspec(dllexport)
#define DLLIMPORT __declspec(dllimport)
#else
#define DLLEXPORT __attribute__((visibility("default")))
#define DLLIMPORT
#endif

typedef uint32_t DWORD;
typedef unsigned int UINT;

typedef void* OBJHANDLE;
typedef void* ATTACHMENTHANDLE;
typedef void* FILEHANDLE;
typedef void* PROPELLANT_HANDLE;
typedef void* THRUSTER_HANDLE;
typedef void* THGROUP_HANDLE;
typedef void* DOCKHANDLE;
typedef void* PSTREAM_HANDLE;
typedef void* AIRFOILHANDLE;
typedef void* CTRLSURFHANDLE;
typedef void* ANIMATIONCOMPONENT_HANDLE;
typedef void* NAVHANDLE;
typedef void* MESHHANDLE;
typedef void* SURFHANDLE;
typedef void* VISHANDLE;
typedef void* PANELHANDLE;

const double PI = 3.14159265358979323846;
const double PI05 = 1.57079632679489661923;
const double PI2 = 6.28318530717958647693;
const double RAD = PI / 180.0;
const double DEG = 180.0 / PI;
const double GGRAV = 6.67259e-11;  // gravitational constant [m^3 kg^-1 s^-2]
const double G = 9.81;             // gravitational acceleration at Earth's surface [m/s^2]
const double AU = 149597870691.0;  // astronomical unit [m]
const double ATMP = 101.4e3;       // atmospheric pressure at Earth's sea level [Pa]
const double ATMD = 1.293;         // atmospheric density at Earth's sea level [kg/m^3]

// ---------------------------------------------------------------------------------------------
// Vectors and matrices
// ---------------------------------------------------------------------------------------------

typedef union {
    double data[3];
    struct {
        double x, y, z;
    };
} VECTOR3;

typedef union {
    double data[9];
    struct {
        double m11, m12, m13, m21, m22, m23, m31, m32, m33;
    };
} MATRIX3;

inline VECTOR3 _V(double x, double y, double z) {
    VECTOR3 v;
    v.x = x;
    v.y = y;
    v.z = z;
    return v;
}

inline MATRIX3 _M(double m11, double m12, double m13, double m21, double m22, double m23,
                  double m31, double m32, double m33) {
    MATRIX3 m;
    m.m11 = m11, m.m12 = m12, m.m13 = m13;
    m.m21 = m21, m.m22 = m22, m.m23 = m23;
    m.m31 = m31, m.m32 = m32, m.m33 = m33;
    return m;
}

inline VECTOR3 operator+(const VECTOR3& a, const VECTOR3& b) {
    return _V(a.x + b.x, a.y + b.y, a.z + b.z);
}
inline VECTOR3 operator-(const VECTOR3& a, const VECTOR3& b) {
    return _V(a.x - b.x, a.y - b.y, a.z - b.z);
}
inline VECTOR3 operator*(const VECTOR3& a, double f) {
    return _V(a.x * f, a.y * f, a.z * f);
}
inline VECTOR3 operator/(const VECTOR3& a, double f) {
    return _V(a.x / f, a.y / f, a.z / f);
}
inline VECTOR3 operator-(const VECTOR3& a) {
    return _V(-a.x, -a.y, -a.z);
}
inline VECTOR3& operator+=(VECTOR3& a, const VECTOR3& b) {
    a.x += b.x, a.y += b.y, a.z += b.z;
    return a;
}
inline VECTOR3& operator-=(VECTOR3& a, const VECTOR3& b) {
    a.x -= b.x, a.y -= b.y, a.z -= b.z;
    return a;
}
inline VECTOR3& operator*=(VECTOR3& a, double f) {
    a.x *= f, a.y *= f, a.z *= f;
    return a;
}
inline VECTOR3& operator/=(VECTOR3& a, double f) {
    a.x /= f, a.y /= f, a.z /= f;
    return a;
}
inline double dotp(const VECTOR3& a, const VECTOR3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline VECTOR3 crossp(const VECTOR3& a, const VECTOR3& b) {
    return _V(a.y * b.z - b.y * a.z, a.z * b.x - b.z * a.x, a.x * b.y - b.x * a.y);
}
inline double length(const VECTOR3& a) {
    return std::sqrt(dotp(a, a));
}
inline double dist(const VECTOR3& a, const VECTOR3& b) {
    return length(a - b);
}
inline VECTOR3 unit(const VECTOR3& a) {
    return a / length(a);
}
inline void normalise(VECTOR3& a) {
    a /= length(a);
}

inline MATRIX3 mul(const MATRIX3& A, const MATRIX3& B) {
    return _M(A.m11 * B.m11 + A.m12 * B.m21 + A.m13 * B.m31,
              A.m11 * B.m12 + A.m12 * B.m22 + A.m13 * B.m32,
              A.m11 * B.m13 + A.m12 * B.m23 + A.m13 * B.m33,
              A.m21 * B.m11 + A.m22 * B.m21 + A.m23 * B.m31,
              A.m21 * B.m12 + A.m22 * B.m22 + A.m23 * B.m32,
              A.m21 * B.m13 + A.m22 * B.m23 + A.m23 * B.m33,
              A.m31 * B.m11 + A.m32 * B.m21 + A.m33 * B.m31,
              A.m31 * B.m12 + A.m32 * B.m22 + A.m33 * B.m32,
              A.m31 * B.m13 + A.m32 * B.m23 + A.m33 * B.m33);
}
inline VECTOR3 mul(const MATRIX3& A, const VECTOR3& b) {
    return _V(A.m11 * b.x + A.m12 * b.y + A.m13 * b.z, A.m21 * b.x + A.m22 * b.y + A.m23 * b.z,
              A.m31 * b.x + A.m32 * b.y + A.m33 * b.z);
}
// Transpose times vector: the inverse rotation.
inline VECTOR3 tmul(const MATRIX3& A, const VECTOR3& b) {
    return _V(A.m11 * b.x + A.m21 * b.y + A.m31 * b.z, A.m12 * b.x + A.m22 * b.y + A.m32 * b.z,
              A.m13 * b.x + A.m23 * b.y + A.m33 * b.z);
}

typedef struct {
    float r, g, b, a;
} COLOUR4;

inline RECT _R(int left, int top, int right, int bottom) {
    RECT r;
    r.left = left, r.top = top, r.right = right, r.bottom = bottom;
    return r;
}

// ---------------------------------------------------------------------------------------------
// Records
// ---------------------------------------------------------------------------------------------

typedef struct {
    DWORD version;  // 2
    DWORD flag;
    OBJHANDLE rbody;
    OBJHANDLE base;
    int port;
    int status;  // 0 flying, 1 landed
    VECTOR3 rpos;
    VECTOR3 rvel;
    VECTOR3 vrot;  // landed: x holds the elevation
    VECTOR3 arot;
    double surf_lng;
    double surf_lat;
    double surf_hdg;
    DWORD nfuel;
    struct FUELSPEC {
        DWORD idx;
        double level;
    } * fuel;
    DWORD nthruster;
    struct THRUSTSPEC {
        DWORD idx;
        double level;
    } * thruster;
    DWORD ndockinfo;
    struct DOCKINFOSPEC {
        DWORD idx;
        DWORD ridx;
        OBJHANDLE rvessel;
    } * dockinfo;
    DWORD xpdr;
} VESSELSTATUS2;

// VESSELSTATUS2 flag bits: what DefSetStateEx does besides the state itself.
#define VS_FUELRESET 0x00000001     // empty every tank first
#define VS_FUELLIST 0x00000002      // set the tanks of the fuel list
#define VS_THRUSTRESET 0x00000004   // switch every thruster off first
#define VS_THRUSTLIST 0x00000008    // set the thrusters of the thruster list
#define VS_DOCKINFOLIST 0x00000010  // dock the vessels of the dock list

typedef struct {
    VECTOR3 pos;
    double stiffness;
    double damping;
    double mu;
    double mu_lng;
} TOUCHDOWNVTX;

#define BEACONSHAPE_COMPACT 0
#define BEACONSHAPE_DIFFUSE 1
#define BEACONSHAPE_STAR 2

typedef struct {
    DWORD shape;
    VECTOR3* pos;
    VECTOR3* col;
    double size;
    double falloff;
    double period;
    double duration;
    double tofs;
    bool active;
} BEACONLIGHTSPEC;

typedef struct {
    int W, H;
    int CX, CY;
    double Scale;
    int Markersize;
} HUDPAINTSPEC;

#define HUD_NONE 0
#define HUD_ORBIT 1
#define HUD_SURFACE 2
#define HUD_DOCKING 3

enum FileAccessMode { FILE_IN, FILE_OUT, FILE_APP, FILE_IN_ZEROONFAIL };
enum PathRoot { ROOT, CONFIG, SCENARIOS, TEXTURES, TEXTURES2, MESHES, MODULES };

// ---------------------------------------------------------------------------------------------
// Thrusters and their exhaust
// ---------------------------------------------------------------------------------------------

// The groups a vessel's thrusters are bound into; the simulator's controls drive the standard
// ones, a module its own user groups.
typedef enum {
    THGROUP_MAIN,
    THGROUP_RETRO,
    THGROUP_HOVER,
    THGROUP_ATT_PITCHUP,
    THGROUP_ATT_PITCHDOWN,
    THGROUP_ATT_YAWLEFT,
    THGROUP_ATT_YAWRIGHT,
    THGROUP_ATT_BANKLEFT,
    THGROUP_ATT_BANKRIGHT,
    THGROUP_ATT_RIGHT,
    THGROUP_ATT_LEFT,
    THGROUP_ATT_UP,
    THGROUP_ATT_DOWN,
    THGROUP_ATT_FORWARD,
    THGROUP_ATT_BACK,
    THGROUP_USER = 0x40
} THGROUP_TYPE;

// Attitude control modes of the reaction control system.
#define RCS_NONE 0
#define RCS_ROT 1
#define RCS_LIN 2

// What GetManualControlLevel reads.
#define MANCTRL_ATTMODE 0
#define MANCTRL_REVMODE 1
#define MANCTRL_ROTMODE 2
#define MANCTRL_LINMODE 3
#define MANCTRL_ANYDEVICE 0
#define MANCTRL_KEYBOARD 1
#define MANCTRL_JOYSTICK 2

// An exhaust flame; the headless host keeps it and draws nothing.
typedef struct {
    THRUSTER_HANDLE th;  // the thruster it belongs to, or null with `level` given
    double* level;       // its level when not the thruster's
    VECTOR3* lpos;       // its position in the vessel frame, null for the thruster's
    VECTOR3* ldir;       // its direction, null for the opposite of the thruster's
    double lsize, wsize;
    double lofs;
    double modulate;
    SURFHANDLE tex;
    DWORD flags;
    UINT id;
} EXHAUSTSPEC;

#define EXHAUST_CONSTANTLEVEL 0x0001
#define EXHAUST_CONSTANTPOS 0x0002
#define EXHAUST_CONSTANTDIR 0x0004

// A particle stream (exhaust contrail, reentry glow); kept, never drawn.
struct PARTICLESTREAMSPEC {
    DWORD flags;
    double srcsize;
    double srcrate;
    double v0;
    double srcspread;
    double lifetime;
    double growthrate;
    double atmslowdown;
    enum LTYPE { EMISSIVE, DIFFUSE } ltype;
    enum LEVELMAP { LVL_FLAT, LVL_LIN, LVL_SQRT, LVL_PLIN, LVL_PSQRT } levelmap;
    double lmin, lmax;
    enum ATMSMAP { ATM_FLAT, ATM_PLIN, ATM_PLOG } atmsmap;
    double amin, amax;
    SURFHANDLE tex;
};

// The level a stream follows from now on; a stream is never drawn, so the level is not read.
OAPIFUNC void oapiParticleSetLevelRef(PSTREAM_HANDLE ph, double* lvl);

// ---------------------------------------------------------------------------------------------
// Aerodynamics: the air's loads in a body's atmosphere
// ---------------------------------------------------------------------------------------------

typedef enum { LIFT_VERTICAL, LIFT_HORIZONTAL } AIRFOIL_ORIENTATION;

typedef enum {
    AIRCTRL_ELEVATOR,
    AIRCTRL_RUDDER,
    AIRCTRL_AILERON,
    AIRCTRL_FLAP,
    AIRCTRL_ELEVATORTRIM,
    AIRCTRL_RUDDERTRIM
} AIRCTRL_TYPE;

// The axis a control surface turns the vessel about.
#define AIRCTRL_AXIS_AUTO 0
#define AIRCTRL_AXIS_YPOS 1
#define AIRCTRL_AXIS_YNEG 2
#define AIRCTRL_AXIS_XPOS 3
#define AIRCTRL_AXIS_XNEG 4

// Which parameters EditAirfoil changes.
#define AIRFOIL_REF 0x01
#define AIRFOIL_FUNC 0x02
#define AIRFOIL_CHORD 0x04
#define AIRFOIL_AREA 0x08
#define AIRFOIL_ASPECT 0x10

class VESSEL;

// Lift, moment and drag coefficients of an airfoil at an angle of attack aoa [rad], Mach number
// M and Reynolds number Re.
typedef void (*AirfoilCoeffFunc)(double aoa, double M, double Re, double* cl, double* cm,
                                 double* cd);
typedef void (*AirfoilCoeffFuncEx)(VESSEL* v, double aoa, double M, double Re, void* context,
                                   double* cl, double* cm, double* cd);
// The legacy flight model's lift coefficient at an angle of attack aoa [rad].
typedef double (*LiftCoeffFunc)(double aoa);

// The axes a vessel's velocity or airspeed vector is given in: global, the vessel's own, its
// reference body's own (turning with it), or the local horizon (east, up, north).
typedef enum { FRAME_GLOBAL, FRAME_LOCAL, FRAME_REFLOCAL, FRAME_HORIZON } REFFRAME;

// What GetAltitude measures from: the body's mean radius, or the ground (the host has no
// terrain: the same).
enum AltitudeMode { ALTMODE_MEANRAD, ALTMODE_GROUND };

// ---------------------------------------------------------------------------------------------
// Meshes and animations: kept as state, no mesh is moved
// ---------------------------------------------------------------------------------------------

// When a vessel's mesh is drawn.
#define MESHVIS_NEVER 0x00
#define MESHVIS_EXTERNAL 0x01
#define MESHVIS_COCKPIT 0x02
#define MESHVIS_ALWAYS (MESHVIS_EXTERNAL | MESHVIS_COCKPIT)
#define MESHVIS_VC 0x04
#define MESHVIS_EXTPASS 0x10

// An animation component's mesh index when it moves a list of local vertices instead of mesh
// groups.
#define LOCALVERTEXLIST ((UINT)(-1))
#define MAKEGROUPARRAY(x) ((UINT*)x)

// What an animation component does to mesh groups `grp` (ngrp of them) of mesh `mesh`. The
// vessel keeps the pointer: the object must live as long as the animation.
class MGROUP_TRANSFORM {
public:
    enum TYPE { NULLTRANSFORM, ROTATE, TRANSLATE, SCALE };

    MGROUP_TRANSFORM() : mesh(0), grp(0), ngrp(0) {}
    MGROUP_TRANSFORM(UINT _mesh, UINT* _grp, UINT _ngrp) : mesh(_mesh), grp(_grp), ngrp(_ngrp) {}
    virtual ~MGROUP_TRANSFORM() {}
    virtual TYPE Type() const { return NULLTRANSFORM; }

    UINT mesh;
    UINT* grp;
    UINT ngrp;
};

// A rotation by `angle` [rad] about `axis` through `ref`, at the full state.
class MGROUP_ROTATE : public MGROUP_TRANSFORM {
public:
    MGROUP_ROTATE(UINT _mesh, UINT* _grp, UINT _ngrp, const VECTOR3& _ref, const VECTOR3& _axis,
                  float _angle)
        : MGROUP_TRANSFORM(_mesh, _grp, _ngrp), ref(_ref), axis(_axis), angle(_angle) {}
    TYPE Type() const { return ROTATE; }

    VECTOR3 ref;
    VECTOR3 axis;
    float angle;
};

// A shift by `shift` [m], at the full state.
class MGROUP_TRANSLATE : public MGROUP_TRANSFORM {
public:
    MGROUP_TRANSLATE(UINT _mesh, UINT* _grp, UINT _ngrp, const VECTOR3& _shift)
        : MGROUP_TRANSFORM(_mesh, _grp, _ngrp), shift(_shift) {}
    TYPE Type() const { return TRANSLATE; }

    VECTOR3 shift;
};

// A scaling by `scale` about `ref`, at the full state.
class MGROUP_SCALE : public MGROUP_TRANSFORM {
public:
    MGROUP_SCALE(UINT _mesh, UINT* _grp, UINT _ngrp, const VECTOR3& _ref, const VECTOR3& _scale)
        : MGROUP_TRANSFORM(_mesh, _grp, _ngrp), ref(_ref), scale(_scale) {}
    TYPE Type() const { return SCALE; }

    VECTOR3 ref;
    VECTOR3 scale;
};

// ---------------------------------------------------------------------------------------------
// Docking and navigation
// ---------------------------------------------------------------------------------------------

// Undock's dock index for every dock at once.
#define ALLDOCKS ((UINT)(-1))

// Navigation modes of the autopilot; the headless host runs none.
#define NAVMODE_KILLROT 1
#define NAVMODE_HLEVEL 2
#define NAVMODE_PROGRADE 3
#define NAVMODE_RETROGRADE 4
#define NAVMODE_NORMAL 5
#define NAVMODE_ANTINORMAL 6
#define NAVMODE_HOLDALT 7

// ---------------------------------------------------------------------------------------------
// Cockpit: panels, virtual cockpits, MFDs. Declared so that modules build; headless, nothing is
// ever shown.
// ---------------------------------------------------------------------------------------------

#define COCKPIT_GENERIC 1
#define COCKPIT_PANELS 2
#define COCKPIT_VIRTUAL 3

#define MAXMFD 12
#define MFD_LEFT 0
#define MFD_RIGHT 1
#define MFD_USER1 2
#define MFD_USER2 3

#define MFD_NONE 0
#define MFD_ORBIT 1
#define MFD_SURFACE 2
#define MFD_MAP 3
#define MFD_HSI 4
#define MFD_LANDING 5
#define MFD_DOCKING 6
#define MFD_OPLANEALIGN 7
#define MFD_OSYNC 8
#define MFD_TRANSFER 9
#define MFD_COMMS 10
#define MFD_USERTYPE 64
#define BUILTIN_MFD_MODES 10

#define MFD_SHOWMODELABELS 0x0001

typedef struct {
    RECT pos;
    int nbt_left, nbt_right;
    int bt_yofs, bt_ydist;
} MFDSPEC;

typedef struct {
    RECT pos;
    DWORD nmesh, ngroup;
    DWORD flag;
    int nbt_left, nbt_right;
    int bt_yofs, bt_ydist;
} EXTMFDSPEC;

typedef struct {
    DWORD nmesh, ngroup;
} VCMFDSPEC;

typedef struct {
    DWORD nmesh, ngroup;
    VECTOR3 hudcnt;
    double size;
} VCHUDSPEC;

#define PANEL_ATTACH_BOTTOM 0x0001
#define PANEL_ATTACH_TOP 0x0002
#define PANEL_ATTACH_LEFT 0x0004
#define PANEL_ATTACH_RIGHT 0x0008
#define PANEL_MOVEOUT_BOTTOM 0x0010
#define PANEL_MOVEOUT_TOP 0x0020
#define PANEL_MOVEOUT_LEFT 0x0040
#define PANEL_MOVEOUT_RIGHT 0x0080

#define PANEL_REDRAW_NEVER 0x00
#define PANEL_REDRAW_ALWAYS 0x01
#define PANEL_REDRAW_MOUSE 0x02
#define PANEL_REDRAW_INIT 0x03
#define PANEL_REDRAW_USER 0x04

#define PANEL_MOUSE_IGNORE 0x00
#define PANEL_MOUSE_LBDOWN 0x01
#define PANEL_MOUSE_RBDOWN 0x02
#define PANEL_MOUSE_LBUP 0x04
#define PANEL_MOUSE_RBUP 0x08
#define PANEL_MOUSE_LBPRESSED 0x10
#define PANEL_MOUSE_RBPRESSED 0x20
#define PANEL_MOUSE_DOWN 0x03
#define PANEL_MOUSE_UP 0x0C
#define PANEL_MOUSE_PRESSED 0x30
#define PANEL_MOUSE_ONREPLAY 0x40

#define PANEL_MAP_NONE 0x00
#define PANEL_MAP_BACKGROUND 0x01
#define PANEL_MAP_CURRENT 0x02
#define PANEL_MAP_BGONREQUEST 0x03
#define PANEL_MAP_DIRECT 0x04

// A blit's colour key when the source has none.
#define SURF_NO_CK 0xFFFFFFFF

// ---------------------------------------------------------------------------------------------
// Lights
// ---------------------------------------------------------------------------------------------

// Where a light shines: outside views, the cockpit, or both.
enum VISIBILITY { VIS_EXTERNAL = 1, VIS_COCKPIT = 2, VIS_ALWAYS = 3 };

// A light source owned by the host; vessels only switch it and read it back.
class OAPIFUNC LightEmitter {
public:
    enum TYPE { LT_NONE, LT_POINT, LT_SPOT, LT_DIRECTIONAL };

    LightEmitter();
    virtual ~LightEmitter();

    TYPE GetType() const { return ltype; }
    void Activate(bool act);
    bool IsActive() const;

    const VECTOR3& GetPosition() const { return pos; }
    const VECTOR3& GetDirection() const { return dir; }
    double GetRange() const { return range; }
    void GetAttenuation(double& a0, double& a1, double& a2) const {
        a0 = att0, a1 = att1, a2 = att2;
    }
    double GetUmbra() const { return umbra; }
    double GetPenumbra() const { return penumbra; }
    COLOUR4 GetDiffuseColour() const { return col_diff; }
    COLOUR4 GetSpecularColour() const { return col_spec; }
    COLOUR4 GetAmbientColour() const { return col_ambi; }

    // Intensity from 0 to 1, or read each time from *pin when a reference is set.
    void SetIntensity(double in);
    double GetIntensity() const;
    void SetIntensityRef(double* pin);
    void SetVisibility(VISIBILITY vis);
    VISIBILITY GetVisibility() const { return visibility; }

protected:
    friend class VESSEL;
    TYPE ltype;
    bool active;
    double intensity = 1.0;
    double* intensityRef = nullptr;
    VISIBILITY visibility = VIS_EXTERNAL;
    VECTOR3 pos;
    VECTOR3 dir;
    double range;
    double att0, att1, att2;
    double umbra, penumbra;
    COLOUR4 col_diff, col_spec, col_ambi;
};

// The lights a vessel's AddPointLight and AddSpotLight make, whose parameters a module changes.
class OAPIFUNC PointLight : public LightEmitter {
public:
    PointLight(OBJHANDLE hObj, const VECTOR3& _pos, double _range, double att0, double att1,
               double att2);
    PointLight(OBJHANDLE hObj, const VECTOR3& _pos, double _range, double att0, double att1,
               double att2, COLOUR4 diffuse, COLOUR4 specular, COLOUR4 ambient);
    void SetRange(double _range);
    const double* GetAttenuation() const { return att; }
    void SetAttenuation(double att0, double att1, double att2);

protected:
    double att[3];
};

class OAPIFUNC SpotLight : public PointLight {
public:
    SpotLight(OBJHANDLE hObj, const VECTOR3& _pos, const VECTOR3& _dir, double _range, double att0,
              double att1, double att2, double _umbra, double _penumbra);
    SpotLight(OBJHANDLE hObj, const VECTOR3& _pos, const VECTOR3& _dir, double _range, double att0,
              double att1, double att2, double _umbra, double _penumbra, COLOUR4 diffuse,
              COLOUR4 specular, COLOUR4 ambient);
    void SetAperture(double _umbra, double _penumbra);
};

// ---------------------------------------------------------------------------------------------
// Keyboard: scan codes of the simulator's buffered key interface
// ---------------------------------------------------------------------------------------------

#define KEYDOWN(buf, key) (buf[key] & 0x80)
#define RESETKEY(buf, key) (buf[key] = 0)

// Modifier keys held in a key state buffer, either side.
#define KEYMOD_LSHIFT(buf) (KEYDOWN(buf, OAPI_KEY_LSHIFT))
#define KEYMOD_RSHIFT(buf) (KEYDOWN(buf, OAPI_KEY_RSHIFT))
#define KEYMOD_SHIFT(buf) (KEYMOD_LSHIFT(buf) || KEYMOD_RSHIFT(buf))
#define KEYMOD_LCONTROL(buf) (KEYDOWN(buf, OAPI_KEY_LCONTROL))
#define KEYMOD_RCONTROL(buf) (KEYDOWN(buf, OAPI_KEY_RCONTROL))
#define KEYMOD_CONTROL(buf) (KEYMOD_LCONTROL(buf) || KEYMOD_RCONTROL(buf))
#define KEYMOD_LALT(buf) (KEYDOWN(buf, OAPI_KEY_LALT))
#define KEYMOD_RALT(buf) (KEYDOWN(buf, OAPI_KEY_RALT))
#define KEYMOD_ALT(buf) (KEYMOD_LALT(buf) || KEYMOD_RALT(buf))

#define OAPI_KEY_ESCAPE 0x01
#define OAPI_KEY_1 0x02
#define OAPI_KEY_2 0x03
#define OAPI_KEY_3 0x04
#define OAPI_KEY_4 0x05
#define OAPI_KEY_5 0x06
#define OAPI_KEY_6 0x07
#define OAPI_KEY_7 0x08
#define OAPI_KEY_8 0x09
#define OAPI_KEY_9 0x0A
#define OAPI_KEY_0 0x0B
#define OAPI_KEY_MINUS 0x0C
#define OAPI_KEY_EQUALS 0x0D
#define OAPI_KEY_BACK 0x0E
#define OAPI_KEY_TAB 0x0F
#define OAPI_KEY_Q 0x10
#define OAPI_KEY_W 0x11
#define OAPI_KEY_E 0x12
#define OAPI_KEY_R 0x13
#define OAPI_KEY_T 0x14
#define OAPI_KEY_Y 0x15
#define OAPI_KEY_U 0x16
#define OAPI_KEY_I 0x17
#define OAPI_KEY_O 0x18
#define OAPI_KEY_P 0x19
#define OAPI_KEY_LBRACKET 0x1A
#define OAPI_KEY_RBRACKET 0x1B
#define OAPI_KEY_RETURN 0x1C
#define OAPI_KEY_LCONTROL 0x1D
#define OAPI_KEY_A 0x1E
#define OAPI_KEY_S 0x1F
#define OAPI_KEY_D 0x20
#define OAPI_KEY_F 0x21
#define OAPI_KEY_G 0x22
#define OAPI_KEY_H 0x23
#define OAPI_KEY_J 0x24
#define OAPI_KEY_K 0x25
#define OAPI_KEY_L 0x26
#define OAPI_KEY_SEMICOLON 0x27
#define OAPI_KEY_APOSTROPHE 0x28
#define OAPI_KEY_GRAVE 0x29
#define OAPI_KEY_LSHIFT 0x2A
#define OAPI_KEY_BACKSLASH 0x2B
#define OAPI_KEY_Z 0x2C
#define OAPI_KEY_X 0x2D
#define OAPI_KEY_C 0x2E
#define OAPI_KEY_V 0x2F
#define OAPI_KEY_B 0x30
#define OAPI_KEY_N 0x31
#define OAPI_KEY_M 0x32
#define OAPI_KEY_COMMA 0x33
#define OAPI_KEY_PERIOD 0x34
#define OAPI_KEY_SLASH 0x35
#define OAPI_KEY_RSHIFT 0x36
#define OAPI_KEY_MULTIPLY 0x37
#define OAPI_KEY_LALT 0x38
#define OAPI_KEY_SPACE 0x39
#define OAPI_KEY_CAPITAL 0x3A
#define OAPI_KEY_F1 0x3B
#define OAPI_KEY_F2 0x3C
#define OAPI_KEY_F3 0x3D
#define OAPI_KEY_F4 0x3E
#define OAPI_KEY_F5 0x3F
#define OAPI_KEY_F6 0x40
#define OAPI_KEY_F7 0x41
#define OAPI_KEY_F8 0x42
#define OAPI_KEY_F9 0x43
#define OAPI_KEY_F10 0x44
#define OAPI_KEY_NUMLOCK 0x45
#define OAPI_KEY_SCROLL 0x46
#define OAPI_KEY_NUMPAD7 0x47
#define OAPI_KEY_NUMPAD8 0x48
#define OAPI_KEY_NUMPAD9 0x49
#define OAPI_KEY_SUBTRACT 0x4A
#define OAPI_KEY_NUMPAD4 0x4B
#define OAPI_KEY_NUMPAD5 0x4C
#define OAPI_KEY_NUMPAD6 0x4D
#define OAPI_KEY_ADD 0x4E
#define OAPI_KEY_NUMPAD1 0x4F
#define OAPI_KEY_NUMPAD2 0x50
#define OAPI_KEY_NUMPAD3 0x51
#define OAPI_KEY_NUMPAD0 0x52
#define OAPI_KEY_DECIMAL 0x53
#define OAPI_KEY_OEM_102 0x56
#define OAPI_KEY_F11 0x57
#define OAPI_KEY_F12 0x58
#define OAPI_KEY_NUMPADENTER 0x9C
#define OAPI_KEY_RCONTROL 0x9D
#define OAPI_KEY_DIVIDE 0xB5
#define OAPI_KEY_SYSRQ 0xB7
#define OAPI_KEY_RALT 0xB8
#define OAPI_KEY_PAUSE 0xC5
#define OAPI_KEY_HOME 0xC7
#define OAPI_KEY_UP 0xC8
#define OAPI_KEY_PRIOR 0xC9
#define OAPI_KEY_LEFT 0xCB
#define OAPI_KEY_RIGHT 0xCD
#define OAPI_KEY_END 0xCF
#define OAPI_KEY_DOWN 0xD0
#define OAPI_KEY_NEXT 0xD1
#define OAPI_KEY_INSERT 0xD2
#define OAPI_KEY_DELETE 0xD3
#define OAPI_KEY_LWIN 0xDB
#define OAPI_KEY_RWIN 0xDC
#define OAPI_KEY_APPS 0xDD

// ---------------------------------------------------------------------------------------------
// Global functions
// ---------------------------------------------------------------------------------------------

namespace oapi {
class Sketchpad;
class Font;
class Pen;
class Brush;
}  // namespace oapi

// Vessels
OAPIFUNC DWORD oapiGetVesselCount();
OAPIFUNC OBJHANDLE oapiGetVesselByIndex(int index);
OAPIFUNC OBJHANDLE oapiGetVesselByName(char* name);
OAPIFUNC VESSEL* oapiGetVesselInterface(OBJHANDLE hVessel);
OAPIFUNC bool oapiIsVessel(OBJHANDLE hVessel);
OAPIFUNC OBJHANDLE oapiGetFocusObject();
OAPIFUNC VESSEL* oapiGetFocusInterface();
OAPIFUNC OBJHANDLE oapiSetFocusObject(OBJHANDLE hVessel);
OAPIFUNC OBJHANDLE oapiCreateVesselEx(const char* name, const char* classname, const void* status);
OAPIFUNC bool oapiDeleteVessel(OBJHANDLE hVessel, OBJHANDLE hAlternativeCameraTarget = 0);

// Objects: vessels and celestial bodies
OAPIFUNC OBJHANDLE oapiGetObjectByName(char* name);
OAPIFUNC OBJHANDLE oapiGetGbodyByName(char* name);
OAPIFUNC DWORD oapiGetGbodyCount();
OAPIFUNC OBJHANDLE oapiGetGbodyByIndex(int index);
OAPIFUNC void oapiGetObjectName(OBJHANDLE hObj, char* name, int n);
OAPIFUNC double oapiGetMass(OBJHANDLE hObj);
OAPIFUNC double oapiGetSize(OBJHANDLE hObj);
OAPIFUNC void oapiGetGlobalPos(OBJHANDLE hObj, VECTOR3* pos);
OAPIFUNC void oapiGetGlobalVel(OBJHANDLE hObj, VECTOR3* vel);
// A celestial body's rotation matrix (its axes turn with it; a vessel's is its orientation), and
// the conversion between global positions and its equatorial coordinates (longitude, latitude
// [rad] and the distance from its centre [m]).
OAPIFUNC void oapiGetRotationMatrix(OBJHANDLE hObj, MATRIX3* mat);
OAPIFUNC void oapiGlobalToEqu(OBJHANDLE hObj, const VECTOR3& glob, double* lng, double* lat,
                              double* rad);
OAPIFUNC void oapiEquToGlobal(OBJHANDLE hObj, double lng, double lat, double rad, VECTOR3* glob);

// Time
OAPIFUNC double oapiGetSimTime();
OAPIFUNC double oapiGetSimStep();
OAPIFUNC double oapiGetSimMJD();

// Files and items
OAPIFUNC FILEHANDLE oapiOpenFile(const char* fname, FileAccessMode mode, PathRoot root = ROOT);
OAPIFUNC void oapiCloseFile(FILEHANDLE f, FileAccessMode mode);
OAPIFUNC bool oapiReadItem_string(FILEHANDLE f, char* item, char* string);
OAPIFUNC bool oapiReadItem_float(FILEHANDLE f, char* item, double& val);
OAPIFUNC bool oapiReadItem_int(FILEHANDLE f, char* item, int& val);
OAPIFUNC bool oapiReadItem_bool(FILEHANDLE f, char* item, bool& val);
OAPIFUNC bool oapiReadItem_vec(FILEHANDLE f, char* item, VECTOR3& val);
OAPIFUNC void oapiWriteItem_string(FILEHANDLE f, char* item, char* string);
OAPIFUNC void oapiWriteItem_float(FILEHANDLE f, char* item, double val);
OAPIFUNC void oapiWriteItem_int(FILEHANDLE f, char* item, int val);
OAPIFUNC void oapiWriteItem_bool(FILEHANDLE f, char* item, bool val);
OAPIFUNC void oapiWriteItem_vec(FILEHANDLE f, char* item, const VECTOR3& val);
OAPIFUNC void oapiWriteLine(FILEHANDLE f, char* line);

// Scenarios
OAPIFUNC bool oapiReadScenario_nextline(FILEHANDLE scn, char*& line);
OAPIFUNC void oapiWriteScenario_string(FILEHANDLE scn, char* item, char* string);
OAPIFUNC void oapiWriteScenario_int(FILEHANDLE scn, char* item, int i);
OAPIFUNC void oapiWriteScenario_float(FILEHANDLE scn, char* item, double d);
OAPIFUNC void oapiWriteScenario_vec(FILEHANDLE scn, char* item, const VECTOR3& vec);

// Log
OAPIFUNC void oapiWriteLog(char* line);
OAPIFUNC void oapiWriteLogV(const char* format, ...);

// Aerodynamic helpers for airfoil coefficient functions
// The induced drag coefficient cl^2 / (pi A e) of a wing of aspect ratio A and efficiency e.
OAPIFUNC double oapiGetInducedDrag(double cl, double A, double e);
// A wave drag coefficient at Mach number M: 0 up to M1, rising linearly to cmax at M2, cmax up
// to M3, then falling as cmax sqrt((M3^2 - 1) / (M^2 - 1)).
OAPIFUNC double oapiGetWaveDrag(double M, double M1, double M2, double M3, double cmax);

// Meshes: loaded by name (Meshes/<name>.msh); a vessel given a handle records the mesh's name.
OAPIFUNC MESHHANDLE oapiLoadMesh(const char* fname);
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wignored-qualifiers"
#endif
OAPIFUNC const MESHHANDLE oapiLoadMeshGlobal(const char* fname);
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
OAPIFUNC void oapiDeleteMesh(MESHHANDLE hMesh);
// The mesh's groups: those read from its file (none without a readable file) or made by the
// module.
OAPIFUNC DWORD oapiMeshGroupCount(MESHHANDLE hMesh);

// Docks
OAPIFUNC DOCKHANDLE oapiGetDockHandle(OBJHANDLE hVessel, UINT n);
OAPIFUNC OBJHANDLE oapiGetDockStatus(DOCKHANDLE dock);

// Cockpit, HUD and MFDs: headless, the camera is outside and nothing is shown. Queries answer
// false, null or zero; registrations are accepted and do nothing.
OAPIFUNC bool oapiCameraInternal();
OAPIFUNC int oapiCockpitMode();
OAPIFUNC int oapiGetHUDMode();
OAPIFUNC bool oapiSetHUDMode(int mode);
OAPIFUNC void oapiRegisterMFD(int mfd, const MFDSPEC& spec);
OAPIFUNC void oapiRegisterMFD(int mfd, const EXTMFDSPEC* spec);
OAPIFUNC void oapiOpenMFD(int mode, int mfd);
OAPIFUNC void oapiToggleMFD_on(int mfd);
OAPIFUNC int oapiGetMFDMode(int mfd);
OAPIFUNC int oapiSendMFDKey(int mfd, DWORD key);
OAPIFUNC void oapiRefreshMFDButtons(int mfd, OBJHANDLE hVessel = 0);
OAPIFUNC bool oapiProcessMFDButton(int mfd, int bt, int event);
OAPIFUNC const char* oapiMFDButtonLabel(int mfd, int bt);
OAPIFUNC void oapiRegisterPanelBackground(HBITMAP hBmp,
                                          DWORD flag = PANEL_ATTACH_BOTTOM | PANEL_MOVEOUT_BOTTOM,
                                          DWORD ck = (DWORD)-1);
OAPIFUNC void oapiRegisterPanelArea(int aid, const RECT& pos, int draw_event = PANEL_REDRAW_NEVER,
                                    int mouse_event = PANEL_MOUSE_IGNORE,
                                    int bkmode = PANEL_MAP_NONE);
OAPIFUNC void oapiSetPanelNeighbours(int left, int right, int top, int bottom);
OAPIFUNC void oapiTriggerPanelRedrawArea(int panel_id, int area_id);
OAPIFUNC void oapiTriggerRedrawArea(int panel_id, int vc_id, int area_id);
OAPIFUNC void oapiVCRegisterArea(int id, const RECT& tgtrect, int draw_event, int mouse_event,
                                 int bkmode, SURFHANDLE tgt);
OAPIFUNC void oapiVCRegisterArea(int id, int draw_event, int mouse_event);
OAPIFUNC void oapiVCSetAreaClickmode_Spherical(int id, const VECTOR3& cnt, double rad);
OAPIFUNC void oapiVCSetAreaClickmode_Quadrilateral(int id, const VECTOR3& p1, const VECTOR3& p2,
                                                   const VECTOR3& p3, const VECTOR3& p4);
OAPIFUNC void oapiVCRegisterMFD(int mfd, const VCMFDSPEC* spec);
OAPIFUNC void oapiVCRegisterHUD(const VCHUDSPEC* spec);
OAPIFUNC void oapiVCTriggerRedrawArea(int vc_id, int area_id);

// Surfaces, textures and drawing resources of the graphics client: there is none headless, so
// every handle answered is null.
enum FontStyle { FONT_NORMAL = 0, FONT_BOLD = 1, FONT_ITALIC = 2, FONT_UNDERLINE = 4 };
OAPIFUNC SURFHANDLE oapiCreateSurface(int width, int height);
OAPIFUNC SURFHANDLE oapiCreateSurface(HBITMAP hBmp, bool release_bmp = true);
OAPIFUNC void oapiDestroySurface(SURFHANDLE surf);
OAPIFUNC void oapiClearSurface(SURFHANDLE surf, DWORD col = 0);
OAPIFUNC void oapiBlt(SURFHANDLE tgt, SURFHANDLE src, int tgtx, int tgty, int srcx, int srcy, int w,
                      int h, DWORD ck = SURF_NO_CK);
OAPIFUNC oapi::Sketchpad* oapiGetSketchpad(SURFHANDLE surf);
OAPIFUNC void oapiReleaseSketchpad(oapi::Sketchpad* skp);
OAPIFUNC oapi::Font* oapiCreateFont(int height, bool prop, const char* face,
                                    FontStyle style = FONT_NORMAL);
OAPIFUNC oapi::Font* oapiCreateFont(int height, bool prop, const char* face, FontStyle style,
                                    int orientation);
OAPIFUNC void oapiReleaseFont(oapi::Font* font);
OAPIFUNC oapi::Pen* oapiCreatePen(int style, int width, DWORD col);
OAPIFUNC void oapiReleasePen(oapi::Pen* pen);
OAPIFUNC oapi::Brush* oapiCreateBrush(DWORD col);
OAPIFUNC void oapiReleaseBrush(oapi::Brush* brush);
OAPIFUNC DWORD oapiGetColour(DWORD red, DWORD green, DWORD blue);
OAPIFUNC SURFHANDLE oapiGetTextureHandle(MESHHANDLE hMesh, DWORD texidx);
OAPIFUNC SURFHANDLE oapiLoadTexture(const char* fname, bool dynamic = false);
OAPIFUNC void oapiReleaseTexture(SURFHANDLE hTex);
OAPIFUNC SURFHANDLE oapiRegisterExhaustTexture(char* name);
OAPIFUNC SURFHANDLE oapiRegisterReentryTexture(char* name);
OAPIFUNC SURFHANDLE oapiRegisterParticleTexture(char* name);

// The rest of the interface, by concern.
#include "sdk/Dialogs.h"
#include "sdk/Meshes.h"
#include "sdk/Navigation.h"
#include "sdk/Orbits.h"
#include "sdk/Scripts.h"
