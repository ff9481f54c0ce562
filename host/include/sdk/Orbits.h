// SPDX-License-Identifier: MIT
// Part of OrbiterAPI.h: reference frames, orbital elements and the queries about bodies and
// their frames, answered from the headless world's state.
#pragma once

typedef union {
    double data[4];
    struct {
        double x, y, z, w;
    };
} VECTOR4;

// REFFRAME and AltitudeMode stand beside the flight queries in OrbiterAPI.h.

// The frame of orbital elements: the ecliptic, or the reference body's equator.
#define FRAME_ECL 0
#define FRAME_EQU 1

// Osculating elements: semi-major axis [m], eccentricity, inclination, longitude of the
// ascending node, longitude of the periapsis, mean longitude at the epoch [rad].
typedef struct {
    double a;
    double e;
    double i;
    double theta;
    double omegab;
    double L;
} ELEMENTS;

// What follows from the elements: semi-minor axis, periapsis and apoapsis distances [m],
// anomalies and longitudes [rad], the period and the times to periapsis and apoapsis [s].
typedef struct {
    double SMi;
    double PeD;
    double ApD;
    double MnA;
    double TrA;
    double MnL;
    double TrL;
    double EcA;
    double Lec;
    double T;
    double PeT;
    double ApT;
} ORBITPARAM;

// A planet's atmosphere.
typedef struct {
    double p0;
    double rho0;
    double R;
    double gamma;
    double C;
    double O2pp;
    double altlimit;
    double radlimit;
    double horizonalt;
    VECTOR3 color0;
} ATMCONST;

// The first generation's vessel state.
typedef struct {
    VECTOR3 rpos;
    VECTOR3 rvel;
    VECTOR3 vrot;
    VECTOR3 arot;
    double fuel;
    double eng_main;
    double eng_hovr;
    OBJHANDLE rbody;
    OBJHANDLE base;
    int port;
    int status;
    VECTOR3 vdata[10];
    double fdata[10];
    DWORD flag[10];
} VESSELSTATUS;

#define OBJTP_INVALID 0
#define OBJTP_GENERIC 1
#define OBJTP_CBODY 2
#define OBJTP_STAR 3
#define OBJTP_PLANET 4
#define OBJTP_VESSEL 10
#define OBJTP_SURFBASE 20

// An angle brought into [0, 2 pi).
inline double posangle(double angle) {
    double a = std::fmod(angle, PI2);
    return a >= 0.0 ? a : a + PI2;
}

// The rotation by ANGLE [rad] about the unit vector AXIS.
inline MATRIX3 rotm(const VECTOR3& axis, double angle) {
    const double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
    const double x = axis.x, y = axis.y, z = axis.z;
    return _M(t * x * x + c, t * x * y - z * s, t * x * z + y * s, t * x * y + z * s, t * y * y + c,
              t * y * z - x * s, t * x * z - y * s, t * y * z + x * s, t * z * z + c);
}

OAPIFUNC int oapiGetObjectType(OBJHANDLE hObj);
OAPIFUNC OBJHANDLE oapiGetGbodyParent(OBJHANDLE hBody);
OAPIFUNC double oapiGetEmptyMass(OBJHANDLE hVessel);
OAPIFUNC void oapiGetRelativePos(OBJHANDLE hObj, OBJHANDLE hRef, VECTOR3* pos);
OAPIFUNC void oapiGetRelativeVel(OBJHANDLE hObj, OBJHANDLE hRef, VECTOR3* vel);
OAPIFUNC void oapiGetRotationMatrix(OBJHANDLE hObj, MATRIX3* mat);
// The tilt of a body's axis against the ecliptic, and its sidereal period of turning [s].
OAPIFUNC void oapiGetPlanetObliquityMatrix(OBJHANDLE hPlanet, MATRIX3* mat);
OAPIFUNC double oapiGetPlanetPeriod(OBJHANDLE hPlanet);
// A body's atmosphere as its file gives it; null for a body without air.
OAPIFUNC const ATMCONST* oapiGetPlanetAtmConstants(OBJHANDLE hPlanet);
// The vessel's heading [rad] over its surface reference; FALSE for an object that is no vessel.
OAPIFUNC BOOL oapiGetHeading(OBJHANDLE hVessel, double* heading);
OAPIFUNC void oapiGlobalToLocal(OBJHANDLE hObj, const VECTOR3* glob, VECTOR3* loc);
OAPIFUNC void oapiGlobalToEqu(OBJHANDLE hObj, const VECTOR3& glob, double* lng, double* lat,
                              double* rad);
OAPIFUNC void oapiLocalToEqu(OBJHANDLE hObj, const VECTOR3& loc, double* lng, double* lat,
                             double* rad);
// A vessel of the class from the first generation's state; its module is loaded as the class
// file names it.
OAPIFUNC OBJHANDLE oapiCreateVessel(const char* name, const char* classname,
                                    const VESSELSTATUS& status);

// Time of the machine: seconds since the simulation started, and the last step's length.
OAPIFUNC double oapiGetSysTime();
OAPIFUNC double oapiGetSysStep();
// A pseudo-random number in [0, 1].
OAPIFUNC double oapiRand();
// F written with PRECISION significant digits and a unit prefix (k, M, G...), in N characters.
OAPIFUNC void FormatValue(char* cbuf, int n, double f, int precision = 4);
