// SPDX-License-Identifier: MIT
// Part of OrbiterAPI.h: navigation radio transmitters and what a receiver reads of them. The
// headless world has the vessels' transponders and instrument docking systems; no surface
// beacon (VOR, VTOL pad, ILS) transmits.
#pragma once

#define TRANSMITTER_NONE 0
#define TRANSMITTER_VOR 1
#define TRANSMITTER_VTOL 2
#define TRANSMITTER_ILS 3
#define TRANSMITTER_IDS 4
#define TRANSMITTER_XPDR 5

// Navigation mode bits of GetNavmodeState's mask.
#define NAVBIT_KILLROT 0x01
#define NAVBIT_HLEVEL 0x02
#define NAVBIT_PROGRADE 0x04
#define NAVBIT_RETROGRADE 0x08
#define NAVBIT_NORMAL 0x10
#define NAVBIT_ANTINORMAL 0x20
#define NAVBIT_HOLDALT 0x40

typedef struct {
    DWORD type;  // TRANSMITTER_*
    DWORD ch;    // channel
    double power;
    const char* descr;
    union {
        struct {
            OBJHANDLE hPlanet;
            double lng, lat;
        } vor;
        struct {
            OBJHANDLE hBase;
            int npad;
        } vtol;
        struct {
            OBJHANDLE hBase;
            double appdir;
        } ils;
        struct {
            OBJHANDLE hVessel;
            DOCKHANDLE hDock;
        } ids;
        struct {
            OBJHANDLE hVessel;
        } xpdr;
    };
} NAVDATA;

// TRANSMITTER_NONE for a handle that is no transmitter.
OAPIFUNC DWORD oapiGetNavType(NAVHANDLE hNav);
// 0 when filled in, 1 for a handle that is no transmitter.
OAPIFUNC int oapiGetNavData(NAVHANDLE hNav, NAVDATA* data);
// The transmitter's global position; the origin for a handle that is no transmitter.
OAPIFUNC void oapiGetNavPos(NAVHANDLE hNav, VECTOR3* gpos);
// The channel's frequency [MHz]; 0 for one that is no transmitter.
OAPIFUNC float oapiGetNavFreq(NAVHANDLE hNav);
