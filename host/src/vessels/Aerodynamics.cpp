// Aerodynamic definitions of a vessel, kept and answered, and the air it flies in.
#include <algorithm>
#include <cmath>

#include "host/src/files/Log.h"
#include "host/src/vessels/VesselParts.h"
#include "host/src/world/Air.h"
#include "host/src/world/AirLoads.h"
#include "host/src/world/Frames.h"

using namespace host::detail;

namespace {

// Turns the vessel pointer into the set that holds its airfoils, control surfaces, drag elements
// and coefficients. The result is null when SelfRecord gives no record, so each caller tests it
// first; CALL is the name of the public method, passed on to SelfRecord.
AeroSet* AeroOf(void* vessel, const char* call) {
    VesselRecord* v = SelfRecord(vessel, call);
    return v != nullptr ? &PartsOf(*v).aero : nullptr;
}

// The one way an airfoil comes into being, shared by the three CreateAirfoil calls. Each of them
// fills either CF or CFEX and passes null for the other, so the two function types fit one record.
AIRFOILHANDLE MakeAirfoil(void* vessel, const char* call, AIRFOIL_ORIENTATION align,
                          const VECTOR3& ref, AirfoilCoeffFunc cf, AirfoilCoeffFuncEx cfEx,
                          void* context, double c, double S, double A) {
    VesselRecord* v = SelfRecord(vessel, call);
    if (v == nullptr) {
        return nullptr;
    }
    // The vessel's list holds plain pointers to records made by the shared store Parts().airfoils,
    // and the same pointer is the module's handle. The values in braces are matched by position,
    // so a change in the record's field order must be followed here.
    AirfoilRecord* a = Parts().airfoils.Make();
    *a = {v, align, ref, cf, cfEx, context, c, S, A, true};
    PartsOf(*v).aero.airfoils.push_back(a);
    return a;
}

// The lookup for calls that work on an existing airfoil; they go on only when it gives a record.
AirfoilRecord* OwnAirfoil(void* vessel, AIRFOILHANDLE h, const char* call) {
    return SelfPart(vessel, Parts().airfoils, h, call, "airfoil");
}

// Counterpart of MakeAirfoil for control surfaces. It stores the geometry only: the deflection is
// kept in the vessel's controlLevels, one for each type, so surfaces of the same type share a
// level.
CTRLSURFHANDLE MakeControlSurface(void* vessel, const char* call, AIRCTRL_TYPE type, double area,
                                  double dCl, const VECTOR3& ref, int axis, UINT anim) {
    VesselRecord* v = SelfRecord(vessel, call);
    if (v == nullptr) {
        return nullptr;
    }
    ControlSurfaceRecord* c = Parts().controlSurfaces.Make();
    *c = {v, type, area, dCl, ref, axis, anim, true};
    PartsOf(*v).aero.controlSurfaces.push_back(c);
    return c;
}

// Guards the index into controlLevels. It relies on the elevator being the first and the rudder
// trim the last of the enumeration's surface types.
bool IsControlType(AIRCTRL_TYPE type) {
    return type >= AIRCTRL_ELEVATOR && type <= AIRCTRL_RUDDERTRIM;
}

// Empties a list after marking each record dead. The records are not freed here, only flagged, so
// the marking must come before the clear, which drops the list's pointers to them.
template <typename T>
void Kill(std::vector<T*>& list) {
    for (T* item : list) {
        item->alive = false;
    }
    list.clear();
}

// Takes one record out of its list, leaving the others in their order, and marks it dead. The
// constant true lets a caller chain it behind a null test with && and return the result.
template <typename T>
bool Remove(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
    item->alive = false;
    return true;
}

}  // namespace

// cl² / (π·A·e), or 0 when the aspect ratio or the efficiency is not positive, which also keeps
// the divisor from being zero. With cl 0.5, A 4 and e 0.8 it gives 0.25 / 10.05, about 0.025.
double oapiGetInducedDrag(double cl, double A, double e) {
    return A > 0 && e > 0 ? cl * cl / (PI * A * e) : 0.0;
}

// Piecewise in the Mach number: zero below M1, a straight rise to cmax at M2, level up to M3, then
// a fall. With M1 0.75, M2 1.0, M3 1.1 and cmax 0.04, Mach 0.9 gives 0.04 · 0.15 / 0.25 = 0.024.
double oapiGetWaveDrag(double M, double M1, double M2, double M3, double cmax) {
    if (M < M1) {
        return 0.0;
    }
    if (M < M2) {
        return M2 > M1 ? cmax * (M - M1) / (M2 - M1) : cmax;
    }
    // An M3 of 1 or less holds cmax for good, because the root below needs M3² - 1 to be positive.
    if (M <= M3 || M3 <= 1.0) {
        return cmax;
    }
    // Here M is above M3 and M3 above 1, so the divisor is positive. The factor is 1 at M3, so the
    // curve has no jump there; with M3 1.1 and cmax 0.04, Mach 2 gives 0.04 · sqrt(0.21 / 3),
    // about 0.0106.
    return cmax * std::sqrt((M3 * M3 - 1.0) / (M * M - 1.0));
}

// The handle is dropped, as this form returns nothing; ClearAirfoilDefinitions still reaches the
// airfoil through the vessel's list.
void VESSEL::CreateAirfoil(AIRFOIL_ORIENTATION align, const VECTOR3& ref, AirfoilCoeffFunc cf,
                           double c, double S, double A) const {
    MakeAirfoil(vessel, "CreateAirfoil", align, ref, cf, nullptr, nullptr, c, S, A);
}

AIRFOILHANDLE VESSEL::CreateAirfoil2(AIRFOIL_ORIENTATION align, const VECTOR3& ref,
                                     AirfoilCoeffFunc cf, double c, double S, double A) const {
    return MakeAirfoil(vessel, "CreateAirfoil2", align, ref, cf, nullptr, nullptr, c, S, A);
}

// The function with a context goes into cfEx and the plain one stays null.
AIRFOILHANDLE VESSEL::CreateAirfoil3(AIRFOIL_ORIENTATION align, const VECTOR3& ref,
                                     AirfoilCoeffFuncEx cf, void* context, double c, double S,
                                     double A) const {
    return MakeAirfoil(vessel, "CreateAirfoil3", align, ref, nullptr, cf, context, c, S, A);
}

// Each output may be null and is then skipped. When the handle gives no airfoil, false is returned
// and no output is touched.
bool VESSEL::GetAirfoilParam(AIRFOILHANDLE hAirfoil, VECTOR3* ref, AirfoilCoeffFunc* cf,
                             void** context, double* c, double* S, double* A) const {
    AirfoilRecord* a = OwnAirfoil(vessel, hAirfoil, "GetAirfoilParam");
    if (a == nullptr) {
        return false;
    }
    if (ref != nullptr) {
        *ref = a->ref;
    }
    if (cf != nullptr) {
        *cf = a->cf;  // null for an airfoil of CreateAirfoil3, whose function takes more
    }
    if (context != nullptr) {
        *context = a->context;
    }
    if (c != nullptr) {
        *c = a->c;
    }
    if (S != nullptr) {
        *S = a->S;
    }
    if (A != nullptr) {
        *A = a->A;
    }
    return true;
}

// Only the values whose bit is set in FLAG are taken; the other arguments are ignored, whatever
// they hold.
void VESSEL::EditAirfoil(AIRFOILHANDLE hAirfoil, DWORD flag, const VECTOR3& ref,
                         AirfoilCoeffFunc cf, double c, double S, double A) const {
    AirfoilRecord* a = OwnAirfoil(vessel, hAirfoil, "EditAirfoil");
    if (a == nullptr) {
        return;
    }
    if (flag & AIRFOIL_REF) {
        a->ref = ref;
    }
    // The new function is of the plain type, so cfEx is cleared to leave one function in the
    // record. An airfoil of CreateAirfoil3 becomes a plain one this way.
    if (flag & AIRFOIL_FUNC) {
        a->cf = cf;
        a->cfEx = nullptr;
    }
    if (flag & AIRFOIL_CHORD) {
        a->c = c;
    }
    if (flag & AIRFOIL_AREA) {
        a->S = S;
    }
    if (flag & AIRFOIL_ASPECT) {
        a->A = A;
    }
}

// The owner is read from the record itself, and a null record stops at the && before it is used.
bool VESSEL::DelAirfoil(AIRFOILHANDLE hAirfoil) const {
    AirfoilRecord* a = OwnAirfoil(vessel, hAirfoil, "DelAirfoil");
    return a != nullptr && Remove(PartsOf(*a->owner).aero.airfoils, a);
}

void VESSEL::ClearAirfoilDefinitions() const {
    if (AeroSet* aero = AeroOf(vessel, "ClearAirfoilDefinitions")) {
        Kill(aero->airfoils);
    }
}

CTRLSURFHANDLE VESSEL::CreateControlSurface(AIRCTRL_TYPE type, double area, double dCl,
                                            const VECTOR3& ref, int axis, UINT anim) const {
    return MakeControlSurface(vessel, "CreateControlSurface", type, area, dCl, ref, axis, anim);
}

CTRLSURFHANDLE VESSEL::CreateControlSurface2(AIRCTRL_TYPE type, double area, double dCl,
                                             const VECTOR3& ref, int axis, UINT anim) const {
    return MakeControlSurface(vessel, "CreateControlSurface2", type, area, dCl, ref, axis, anim);
}

// The delay is not kept: SetControlSurfaceLevel stores a new level at once.
CTRLSURFHANDLE VESSEL::CreateControlSurface3(AIRCTRL_TYPE type, double area, double dCl,
                                             const VECTOR3& ref, int axis, double /*delay*/,
                                             UINT anim) const {
    return MakeControlSurface(vessel, "CreateControlSurface3", type, area, dCl, ref, axis, anim);
}

bool VESSEL::DelControlSurface(CTRLSURFHANDLE hCtrlSurface) const {
    ControlSurfaceRecord* c = SelfPart(vessel, Parts().controlSurfaces, hCtrlSurface,
                                       "DelControlSurface", "control surface");
    return c != nullptr && Remove(PartsOf(*c->owner).aero.controlSurfaces, c);
}

// Drops the surfaces but leaves controlLevels alone, so a surface created later finds the level
// last set for its type.
void VESSEL::ClearControlSurfaceDefinitions() const {
    if (AeroSet* aero = AeroOf(vessel, "ClearControlSurfaceDefinitions")) {
        Kill(aero->controlSurfaces);
    }
}

// A level that is not finite is left out as every such input to the air is (world/AirLoads.h):
// the surface keeps the level it had.
void VESSEL::SetControlSurfaceLevel(AIRCTRL_TYPE type, double level) const {
    // A type outside the range is dropped without a log line, before it can be used as an index.
    VesselRecord* v = SelfRecord(vessel, "SetControlSurfaceLevel");
    if (v == nullptr || !IsControlType(type)) {
        return;
    }
    // This must come before the clamp, which would let a NaN through, since its comparisons are
    // all false, and would turn an infinity into a full deflection.
    if (!std::isfinite(level)) {
        SayNotFiniteOnce(*v, AirSource::ControlLevel, [&] {
            // NaN is asked for first: it is not greater than 0 and would otherwise be reported as
            // -inf.
            const char* value = std::isnan(level) ? "nan" : level > 0 ? "inf" : "-inf";
            return std::string("SetControlSurfaceLevel: a level that is not finite (") + value +
                   "); the surface keeps the level it had, and every such level is left out";
        });
        return;
    }
    // Levels run from -1 to 1, so 1.7 is stored as 1 and -3 as -1.
    PartsOf(*v).aero.controlLevels[type] = std::clamp(level, -1.0, 1.0);
}

// Gives the level as stored, after the clamp, and 0 for an unknown type or without a record.
double VESSEL::GetControlSurfaceLevel(AIRCTRL_TYPE type) const {
    AeroSet* aero = AeroOf(vessel, "GetControlSurfaceLevel");
    return aero != nullptr && IsControlType(type) ? aero->controlLevels[type] : 0.0;
}

void VESSEL::CreateVariableDragElement(const double* drag, double factor,
                                       const VECTOR3& ref) const {
    if (AeroSet* aero = AeroOf(vessel, "CreateVariableDragElement")) {
        // The element keeps the pointer, not the number behind it, so the module can vary the drag
        // by writing to its own variable. That variable has to outlive the element, until
        // ClearVariableDragElements.
        if (drag == nullptr) {
            WriteLog("Host: CreateVariableDragElement: no drag level, ignored");
            return;
        }
        aero->dragElements.push_back({drag, factor, ref});
    }
}

void VESSEL::ClearVariableDragElements() const {
    if (AeroSet* aero = AeroOf(vessel, "ClearVariableDragElements")) {
        aero->dragElements.clear();
    }
}

void VESSEL::SetLiftCoeffFunc(LiftCoeffFunc lcf) const {
    if (AeroSet* aero = AeroOf(vessel, "SetLiftCoeffFunc")) {
        aero->liftFunc = lcf;
    }
}

// Defines a setter and a getter for one number of the set. The # operator turns the method's name
// into the text handed to AeroOf, so each names itself; without a record the setter does nothing
// and the getter gives 0.
#define HOST_AERO_VALUE(Set, Get, field)            \
    void VESSEL::Set(double value) const {          \
        if (AeroSet* aero = AeroOf(vessel, #Set)) { \
            aero->field = value;                    \
        }                                           \
    }                                               \
    double VESSEL::Get() const {                    \
        AeroSet* aero = AeroOf(vessel, #Get);       \
        return aero != nullptr ? aero->field : 0.0; \
    }

HOST_AERO_VALUE(SetPitchMomentScale, GetPitchMomentScale, pitchScale)
HOST_AERO_VALUE(SetYawMomentScale, GetYawMomentScale, yawScale)
HOST_AERO_VALUE(SetBankMomentScale, GetBankMomentScale, bankScale)
HOST_AERO_VALUE(SetTrimScale, GetTrimScale, trimScale)
HOST_AERO_VALUE(SetCOG_elev, GetCOG_elev, cogElevation)
#undef HOST_AERO_VALUE

void VESSEL::SetWingAspect(double aspect) const {
    if (AeroSet* aero = AeroOf(vessel, "SetWingAspect")) {
        aero->wingAspect = aspect;
    }
}

void VESSEL::SetWingEffectiveness(double eff) const {
    if (AeroSet* aero = AeroOf(vessel, "SetWingEffectiveness")) {
        aero->wingEffectiveness = eff;
    }
}

void VESSEL::SetRotDrag(const VECTOR3& rd) const {
    if (AeroSet* aero = AeroOf(vessel, "SetRotDrag")) {
        aero->rotDrag = rd;
    }
}

// The output is written in either case, with zeros when there is no record.
void VESSEL::GetRotDrag(VECTOR3& rd) const {
    AeroSet* aero = AeroOf(vessel, "GetRotDrag");
    rd = aero != nullptr ? aero->rotDrag : _V(0, 0, 0);
}

// The order in the array is +z, -z, x, y, and GetCW reads it back by the same indices.
void VESSEL::SetCW(double cw_z_pos, double cw_z_neg, double cw_x, double cw_y) const {
    if (AeroSet* aero = AeroOf(vessel, "SetCW")) {
        aero->cw[0] = cw_z_pos;
        aero->cw[1] = cw_z_neg;
        aero->cw[2] = cw_x;
        aero->cw[3] = cw_y;
    }
}

void VESSEL::GetCW(double& cw_z_pos, double& cw_z_neg, double& cw_x, double& cw_y) const {
    AeroSet* aero = AeroOf(vessel, "GetCW");
    // Stands in for the array when there is no record, so that the four outputs are still set.
    const double none[4] = {0, 0, 0, 0};
    const double* cw = aero != nullptr ? aero->cw : none;
    cw_z_pos = cw[0];
    cw_z_neg = cw[1];
    cw_x = cw[2];
    cw_y = cw[3];
}

void VESSEL::SetSurfaceFrictionCoeff(double mu_lng, double mu_lat) const {
    if (AeroSet* aero = AeroOf(vessel, "SetSurfaceFrictionCoeff")) {
        aero->frictionLng = mu_lng;
        aero->frictionLat = mu_lat;
    }
}

// The air as the vessel stands now: its body's atmosphere at its height and its airspeed against
// the turning surface; lift and drag of its last frame.
#define HOST_AIR_VALUE(Name, field)                       \
    double VESSEL::Name() const {                         \
        VesselRecord* v = SelfRecord(vessel, #Name);      \
        return v != nullptr ? AirStateOf(*v).field : 0.0; \
    }

// Each getter asks AirStateOf anew and takes one field of the answer; without a record it gives 0.
HOST_AIR_VALUE(GetAtmPressure, pressure)
HOST_AIR_VALUE(GetAtmDensity, density)
HOST_AIR_VALUE(GetAtmTemperature, temperature)
HOST_AIR_VALUE(GetDynPressure, dynPressure)
HOST_AIR_VALUE(GetMachNumber, mach)
HOST_AIR_VALUE(GetAirspeed, speed)
HOST_AIR_VALUE(GetAOA, aoa)
HOST_AIR_VALUE(GetSlipAngle, slip)
#undef HOST_AIR_VALUE

double VESSEL::GetLift() const {
    // The length of the stored force vector, so it is never negative and tells nothing of the
    // direction.
    VesselRecord* v = SelfRecord(vessel, "GetLift");
    return v != nullptr ? length(v->lift) : 0.0;
}

double VESSEL::GetDrag() const {
    VesselRecord* v = SelfRecord(vessel, "GetDrag");
    return v != nullptr ? length(v->drag) : 0.0;
}

void VESSEL::GetShipAirspeedVector(VECTOR3& v) const {
    VesselRecord* r = SelfRecord(vessel, "GetShipAirspeedVector");
    v = r != nullptr ? AirStateOf(*r).airspeed : _V(0, 0, 0);
}

void VESSEL::GetHorizonAirspeedVector(VECTOR3& v) const {
    // The record goes on without a null test here, and the success flag is dropped because this
    // method returns nothing; GetAirspeedVector passes it back.
    GroundVelocityIn(SelfRecord(vessel, "GetHorizonAirspeedVector"), FRAME_HORIZON, v,
                     "GetHorizonAirspeedVector");
}

// The air turns with the body, without wind: the airspeed is the ground speed.
bool VESSEL::GetAirspeedVector(REFFRAME frame, VECTOR3& v) const {
    return GroundVelocityIn(SelfRecord(vessel, "GetAirspeedVector"), frame, v, "GetAirspeedVector");
}
