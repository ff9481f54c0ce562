// SPDX-License-Identifier: MIT
// The headless host's vessel classes: VESSEL (no virtual functions), and the callback generations
// VESSEL2, VESSEL3 and VESSEL4. Names and signatures follow the simulator's SDK.
#pragma once

#include "DrawAPI.h"
#include "OrbiterAPI.h"

typedef enum { ENGINE_MAIN, ENGINE_RETRO, ENGINE_HOVER, ENGINE_ATTITUDE } ENGINETYPE;

class OAPIFUNC VESSEL {
public:
    VESSEL(OBJHANDLE hVessel, int fmodel = 1);
    ~VESSEL();

    // 0 for VESSEL, 1 VESSEL2, 2 VESSEL3, 3 VESSEL4. Defined here: every step asks every vessel.
    int Version() const { return version; }

    // Identity
    // Declared as the simulator declares it; the top-level const means nothing to callers.
    // Defined here: every walk over the vessels asks each one for its handle.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wignored-qualifiers"
#endif
    const OBJHANDLE GetHandle() const {
        return vessel;
    }
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
    char* GetName() const;
    char* GetClassName() const;
    char* GetClassNameA() const;
    int GetFlightModel() const;

    // Mass and shape
    double GetMass() const;
    double GetEmptyMass() const;
    void SetEmptyMass(double m) const;
    double GetSize() const;
    void SetSize(double size) const;
    void GetPMI(VECTOR3& pmi) const;
    void SetPMI(const VECTOR3& pmi) const;
    void GetCrossSections(VECTOR3& cs) const;
    void SetCrossSections(const VECTOR3& cs) const;
    void SetEnableFocus(bool enable) const;
    bool GetEnableFocus() const;

    // Position and frames
    void GetGlobalPos(VECTOR3& pos) const;
    void GetGlobalVel(VECTOR3& vel) const;
    void GetRelativePos(OBJHANDLE hRef, VECTOR3& pos) const;
    void GetRelativeVel(OBJHANDLE hRef, VECTOR3& vel) const;
    void GetRotationMatrix(MATRIX3& R) const;
    void Global2Local(const VECTOR3& glob, VECTOR3& loc) const;
    void Local2Global(const VECTOR3& loc, VECTOR3& glob) const;
    void HorizonRot(const VECTOR3& rloc, VECTOR3& rhorizon) const;
    void HorizonInvRot(const VECTOR3& rhorizon, VECTOR3& rloc) const;
    OBJHANDLE GetSurfaceRef() const;
    OBJHANDLE GetEquPos(double& longitude, double& latitude, double& radius) const;
    double GetAltitude() const;
    // Over the mean radius or the ground (no terrain: the same); reslvl, when given, gets 0.
    double GetAltitude(AltitudeMode mode, int* reslvl = 0);
    // Attitude against the local horizon [rad]: pitch of the nose (up positive), bank about the
    // nose (right wing down positive, -pi to pi) and yaw (the heading of the nose's projection
    // on the horizon, east of north positive, -pi to pi). They follow the angular velocity's
    // signs: +x raises the pitch, +z the bank, and +y (yaw left) lowers the yaw.
    double GetPitch() const;
    double GetBank() const;
    double GetYaw() const;
    // The velocity against the body's turning surface [m/s], and as a vector in FRAME.
    double GetGroundspeed() const;
    bool GetGroundspeedVector(REFFRAME frame, VECTOR3& v) const;
    // A free vessel's orientation; an attached or docked one keeps its place.
    void SetRotationMatrix(const MATRIX3& R) const;
    void GetGlobalOrientation(VECTOR3& arot) const;
    void SetGlobalOrientation(const VECTOR3& arot) const;

    // Rotation: angular velocity about the vessel's own axes [rad/s]. A vessel that hangs from
    // a parent or is docked turns with it.
    void GetAngularVel(VECTOR3& avel) const;
    void SetAngularVel(const VECTOR3& avel) const;
    void GetAngularAcc(VECTOR3& aacc) const;

    // Forces of the last step in the vessel frame [N]; lift and drag are zero outside the air.
    bool GetWeightVector(VECTOR3& G) const;
    bool GetThrustVector(VECTOR3& T) const;
    bool GetLiftVector(VECTOR3& L) const;
    bool GetDragVector(VECTOR3& D) const;
    bool GetForceVector(VECTOR3& F) const;
    void GetTorqueVector(VECTOR3& M) const;
    // A force F [N] at r (vessel frame) for the next step only.
    void AddForce(const VECTOR3& F, const VECTOR3& r) const;

    // State
    bool GroundContact() const;
    DWORD GetFlightStatus() const;
    void GetStatusEx(void* status) const;
    void DefSetStateEx(const void* status) const;
    void ParseScenarioLineEx(char* line, void* status) const;

    // Attachments
    ATTACHMENTHANDLE CreateAttachment(bool toparent, const VECTOR3& pos, const VECTOR3& dir,
                                      const VECTOR3& rot, const char* id, bool loose = false) const;
    bool DelAttachment(ATTACHMENTHANDLE attachment) const;
    void ClearAttachments() const;
    void SetAttachmentParams(ATTACHMENTHANDLE attachment, const VECTOR3& pos, const VECTOR3& dir,
                             const VECTOR3& rot) const;
    void GetAttachmentParams(ATTACHMENTHANDLE attachment, VECTOR3& pos, VECTOR3& dir,
                             VECTOR3& rot) const;
    const char* GetAttachmentId(ATTACHMENTHANDLE attachment) const;
    OBJHANDLE GetAttachmentStatus(ATTACHMENTHANDLE attachment) const;
    DWORD AttachmentCount(bool toparent) const;
    DWORD GetAttachmentIndex(ATTACHMENTHANDLE attachment) const;
    ATTACHMENTHANDLE GetAttachmentHandle(bool toparent, DWORD i) const;
    bool AttachChild(OBJHANDLE child, ATTACHMENTHANDLE attachment,
                     ATTACHMENTHANDLE child_attachment) const;
    bool DetachChild(ATTACHMENTHANDLE attachment, double vel = 0.0) const;

    // Ground contact points
    void SetTouchdownPoints(const TOUCHDOWNVTX* tdvtx, DWORD ntdvtx) const;
    DWORD GetTouchdownPointCount() const;
    bool GetTouchdownPoint(TOUCHDOWNVTX& tdvtx, DWORD idx) const;

    // Meshes
    UINT AddMesh(const char* meshname, const VECTOR3* ofs = 0) const;
    UINT InsertMesh(const char* meshname, UINT idx, const VECTOR3* ofs = 0) const;
    bool DelMesh(UINT idx, bool retain_anim = false) const;
    void ClearMeshes() const;
    UINT GetMeshCount() const;

    // Lights
    void AddBeacon(BEACONLIGHTSPEC* bs);
    bool DelBeacon(BEACONLIGHTSPEC* bs);
    const BEACONLIGHTSPEC* GetBeacon(DWORD idx) const;
    LightEmitter* AddSpotLight(const VECTOR3& pos, const VECTOR3& dir, double range, double att0,
                               double att1, double att2, double umbra, double penumbra,
                               COLOUR4 diffuse, COLOUR4 specular, COLOUR4 ambient) const;
    LightEmitter* AddPointLight(const VECTOR3& pos, double range, double att0, double att1,
                                double att2, COLOUR4 diffuse, COLOUR4 specular,
                                COLOUR4 ambient) const;
    DWORD LightEmitterCount() const;
    const LightEmitter* GetLightEmitter(DWORD i) const;
    bool DelLightEmitter(LightEmitter* le) const;
    void ClearLightEmitters() const;

    // Propellant
    PROPELLANT_HANDLE CreatePropellantResource(double maxmass, double mass = -1.0,
                                               double efficiency = 1.0) const;
    void DelPropellantResource(PROPELLANT_HANDLE& ph) const;
    void ClearPropellantResources() const;
    DWORD GetPropellantCount() const;
    PROPELLANT_HANDLE GetPropellantHandleByIndex(DWORD idx) const;
    double GetPropellantMaxMass(PROPELLANT_HANDLE ph) const;
    void SetPropellantMaxMass(PROPELLANT_HANDLE ph, double maxmass) const;
    double GetPropellantMass(PROPELLANT_HANDLE ph) const;
    void SetPropellantMass(PROPELLANT_HANDLE ph, double mass) const;
    double GetTotalPropellantMass() const;

    // Thrusters: thrust maxth0 [N] at full level along dir at pos (vessel frame), drawing
    // thrust / (isp0 * efficiency) [kg/s] from its tank; the host has no atmosphere, so the
    // vacuum values hold throughout. A thruster without a tank, or whose tank is empty, gives no
    // thrust.
    THRUSTER_HANDLE CreateThruster(const VECTOR3& pos, const VECTOR3& dir, double maxth0,
                                   PROPELLANT_HANDLE hp = NULL, double isp0 = 0.0,
                                   double isp_ref = 0.0, double p_ref = 101.4e3) const;
    bool DelThruster(THRUSTER_HANDLE& th) const;
    void ClearThrusterDefinitions() const;
    DWORD GetThrusterCount() const;
    THRUSTER_HANDLE GetThrusterHandleByIndex(DWORD idx) const;
    PROPELLANT_HANDLE GetThrusterResource(THRUSTER_HANDLE th) const;
    void SetThrusterResource(THRUSTER_HANDLE th, PROPELLANT_HANDLE ph) const;
    void GetThrusterRef(THRUSTER_HANDLE th, VECTOR3& pos) const;
    void SetThrusterRef(THRUSTER_HANDLE th, const VECTOR3& pos) const;
    void GetThrusterDir(THRUSTER_HANDLE th, VECTOR3& dir) const;
    void SetThrusterDir(THRUSTER_HANDLE th, const VECTOR3& dir) const;
    double GetThrusterMax0(THRUSTER_HANDLE th) const;
    void SetThrusterMax0(THRUSTER_HANDLE th, double maxth0) const;
    double GetThrusterMax(THRUSTER_HANDLE th) const;
    double GetThrusterMax(THRUSTER_HANDLE th, double p_ref) const;
    double GetThrusterIsp0(THRUSTER_HANDLE th) const;
    double GetThrusterIsp(THRUSTER_HANDLE th) const;
    double GetThrusterIsp(THRUSTER_HANDLE th, double p_ref) const;
    void SetThrusterIsp(THRUSTER_HANDLE th, double isp) const;
    void SetThrusterIsp(THRUSTER_HANDLE th, double isp0, double isp_ref,
                        double p_ref = 101.4e3) const;
    // Levels from 0 to 1; a single-step level holds for the next step only.
    double GetThrusterLevel(THRUSTER_HANDLE th) const;
    void SetThrusterLevel(THRUSTER_HANDLE th, double level) const;
    void IncThrusterLevel(THRUSTER_HANDLE th, double dlevel) const;
    void SetThrusterLevel_SingleStep(THRUSTER_HANDLE th, double level) const;
    void IncThrusterLevel_SingleStep(THRUSTER_HANDLE th, double dlevel) const;
    // The force F and torque T [N, N m] the thruster gives now, in the vessel frame.
    void GetThrusterMoment(THRUSTER_HANDLE th, VECTOR3& F, VECTOR3& T) const;

    // Thruster groups: a standard type holds one group (a new one replaces it), THGROUP_USER
    // any number.
    THGROUP_HANDLE CreateThrusterGroup(THRUSTER_HANDLE* th, int nth, THGROUP_TYPE thgt) const;
    bool DelThrusterGroup(THGROUP_HANDLE& thg, THGROUP_TYPE thgt, bool delth = false) const;
    bool DelThrusterGroup(THGROUP_HANDLE thg, bool delth = false) const;
    bool DelThrusterGroup(THGROUP_TYPE thgt, bool delth = false) const;
    THGROUP_HANDLE GetThrusterGroupHandle(THGROUP_TYPE thgt) const;
    THGROUP_HANDLE GetUserThrusterGroupHandleByIndex(DWORD idx) const;
    DWORD GetUserThrusterGroupCount() const;
    bool ThrusterGroupDefined(THGROUP_TYPE thgt) const;
    DWORD GetGroupThrusterCount(THGROUP_HANDLE thg) const;
    DWORD GetGroupThrusterCount(THGROUP_TYPE thgt) const;
    THRUSTER_HANDLE GetGroupThruster(THGROUP_HANDLE thg, DWORD idx) const;
    THRUSTER_HANDLE GetGroupThruster(THGROUP_TYPE thgt, DWORD idx) const;
    void SetThrusterGroupLevel(THGROUP_HANDLE thg, double level) const;
    void SetThrusterGroupLevel(THGROUP_TYPE thgt, double level) const;
    void IncThrusterGroupLevel(THGROUP_HANDLE thg, double dlevel) const;
    void IncThrusterGroupLevel(THGROUP_TYPE thgt, double dlevel) const;
    void IncThrusterGroupLevel_SingleStep(THGROUP_HANDLE thg, double dlevel) const;
    void IncThrusterGroupLevel_SingleStep(THGROUP_TYPE thgt, double dlevel) const;
    // The mean level of the group's thrusters; 0 for an empty or missing group.
    double GetThrusterGroupLevel(THGROUP_HANDLE thg) const;
    double GetThrusterGroupLevel(THGROUP_TYPE thgt) const;
    // The pilot's manual input for the group: none headless.
    double GetManualControlLevel(THGROUP_TYPE thgt, DWORD mode = MANCTRL_ATTMODE,
                                 DWORD device = MANCTRL_ANYDEVICE) const;

    // Attitude control mode (RCS_NONE, RCS_ROT, RCS_LIN); new vessels start in RCS_ROT.
    int GetAttitudeMode() const;
    bool SetAttitudeMode(int mode) const;
    int ToggleAttitudeMode() const;  // between rotation and linear; the new mode
    int GetADCtrlMode() const;
    void SetADCtrlMode(DWORD mode) const;

    // Exhaust flames and particle streams: kept, never drawn.
    UINT AddExhaust(THRUSTER_HANDLE th, double lscale, double wscale, SURFHANDLE tex = 0) const;
    UINT AddExhaust(THRUSTER_HANDLE th, double lscale, double wscale, double lofs,
                    SURFHANDLE tex = 0) const;
    UINT AddExhaust(THRUSTER_HANDLE th, double lscale, double wscale, const VECTOR3& pos,
                    const VECTOR3& dir, SURFHANDLE tex = 0) const;
    UINT AddExhaust(EXHAUSTSPEC* spec);
    bool DelExhaust(UINT idx) const;
    DWORD GetExhaustCount() const;
    double GetExhaustLevel(UINT idx) const;
    void ClearExhaustRefs() const;
    void ClearAttExhaustRefs() const;
    PSTREAM_HANDLE AddExhaustStream(THRUSTER_HANDLE th, PARTICLESTREAMSPEC* pss = 0) const;
    PSTREAM_HANDLE AddExhaustStream(THRUSTER_HANDLE th, const VECTOR3& pos,
                                    PARTICLESTREAMSPEC* pss = 0) const;
    PSTREAM_HANDLE AddParticleStream(PARTICLESTREAMSPEC* pss, const VECTOR3& pos,
                                     const VECTOR3& dir, double* lvl) const;
    PSTREAM_HANDLE AddReentryStream(PARTICLESTREAMSPEC* pss) const;
    bool DelExhaustStream(PSTREAM_HANDLE ch) const;

    // Aerodynamics: the airfoils, control surfaces, drag elements and coefficients the air's
    // loads come from once a frame. A value a module hands the air that is not finite (a
    // coefficient function's answer, a level) leaves its load out of the frame, with one log line
    // for the vessel. The air's values are those around the vessel now, its airspeed taken
    // against the air that turns with its body.
    void CreateAirfoil(AIRFOIL_ORIENTATION align, const VECTOR3& ref, AirfoilCoeffFunc cf, double c,
                       double S, double A) const;
    AIRFOILHANDLE CreateAirfoil2(AIRFOIL_ORIENTATION align, const VECTOR3& ref, AirfoilCoeffFunc cf,
                                 double c, double S, double A) const;
    AIRFOILHANDLE CreateAirfoil3(AIRFOIL_ORIENTATION align, const VECTOR3& ref,
                                 AirfoilCoeffFuncEx cf, void* context, double c, double S,
                                 double A) const;
    bool GetAirfoilParam(AIRFOILHANDLE hAirfoil, VECTOR3* ref, AirfoilCoeffFunc* cf, void** context,
                         double* c, double* S, double* A) const;
    void EditAirfoil(AIRFOILHANDLE hAirfoil, DWORD flag, const VECTOR3& ref, AirfoilCoeffFunc cf,
                     double c, double S, double A) const;
    bool DelAirfoil(AIRFOILHANDLE hAirfoil) const;
    void ClearAirfoilDefinitions() const;
    CTRLSURFHANDLE CreateControlSurface(AIRCTRL_TYPE type, double area, double dCl,
                                        const VECTOR3& ref, int axis = AIRCTRL_AXIS_AUTO,
                                        UINT anim = (UINT)-1) const;
    CTRLSURFHANDLE CreateControlSurface2(AIRCTRL_TYPE type, double area, double dCl,
                                         const VECTOR3& ref, int axis = AIRCTRL_AXIS_AUTO,
                                         UINT anim = (UINT)-1) const;
    CTRLSURFHANDLE CreateControlSurface3(AIRCTRL_TYPE type, double area, double dCl,
                                         const VECTOR3& ref, int axis = AIRCTRL_AXIS_AUTO,
                                         double delay = 1.0, UINT anim = (UINT)-1) const;
    bool DelControlSurface(CTRLSURFHANDLE hCtrlSurface) const;
    void ClearControlSurfaceDefinitions() const;
    void SetControlSurfaceLevel(AIRCTRL_TYPE type, double level) const;
    double GetControlSurfaceLevel(AIRCTRL_TYPE type) const;
    void CreateVariableDragElement(const double* drag, double factor, const VECTOR3& ref) const;
    void ClearVariableDragElements() const;
    void SetLiftCoeffFunc(LiftCoeffFunc lcf) const;
    void SetPitchMomentScale(double scale) const;
    double GetPitchMomentScale() const;
    void SetYawMomentScale(double scale) const;
    double GetYawMomentScale() const;
    void SetBankMomentScale(double scale) const;
    double GetBankMomentScale() const;
    void SetTrimScale(double scale) const;
    double GetTrimScale() const;
    void SetWingAspect(double aspect) const;
    void SetWingEffectiveness(double eff) const;
    void SetRotDrag(const VECTOR3& rd) const;
    void GetRotDrag(VECTOR3& rd) const;
    void SetCW(double cw_z_pos, double cw_z_neg, double cw_x, double cw_y) const;
    void GetCW(double& cw_z_pos, double& cw_z_neg, double& cw_x, double& cw_y) const;
    void SetCOG_elev(double h) const;
    double GetCOG_elev() const;
    void SetSurfaceFrictionCoeff(double mu_lng, double mu_lat) const;
    double GetAtmPressure() const;
    double GetAtmDensity() const;
    double GetAtmTemperature() const;
    double GetDynPressure() const;
    double GetMachNumber() const;
    double GetAirspeed() const;
    bool GetAirspeedVector(REFFRAME frame, VECTOR3& v) const;
    void GetShipAirspeedVector(VECTOR3& v) const;
    void GetHorizonAirspeedVector(VECTOR3& v) const;
    // The angles the airfoils are handed [rad], of the airspeed (vx, vy, vz) in the vessel's
    // frame: the angle of attack atan2(-vy, vz), positive with the nose above the flight path,
    // and the slip angle atan2(-vx, vz), positive with the nose to the right of it.
    double GetAOA() const;
    double GetSlipAngle() const;
    double GetLift() const;
    double GetDrag() const;

    // Animations: states from 0 to 1 kept per animation; components keep their transforms (the
    // objects must outlive the animation); no mesh is moved.
    UINT CreateAnimation(double initial_state) const;
    ANIMATIONCOMPONENT_HANDLE AddAnimationComponent(UINT anim, double state0, double state1,
                                                    MGROUP_TRANSFORM* trans,
                                                    ANIMATIONCOMPONENT_HANDLE parent = NULL) const;
    bool DelAnimationComponent(UINT anim, ANIMATIONCOMPONENT_HANDLE hAC) const;
    bool SetAnimation(UINT anim, double state) const;
    double GetAnimation(UINT anim) const;
    bool DelAnimation(UINT anim) const;

    // Docks: a dock at pos looking along dir, with rot its rotation reference (vessel frame).
    // Docked vessels stand so that their docks coincide, directions opposite and rotation
    // references parallel, and move as one.
    DOCKHANDLE CreateDock(const VECTOR3& pos, const VECTOR3& dir, const VECTOR3& rot) const;
    bool DelDock(DOCKHANDLE hDock) const;
    void ClearDockDefinitions() const;
    // Sets dock 0, creating it when the vessel has none.
    void SetDockParams(const VECTOR3& pos, const VECTOR3& dir, const VECTOR3& rot) const;
    void SetDockParams(DOCKHANDLE hDock, const VECTOR3& pos, const VECTOR3& dir,
                       const VECTOR3& rot) const;
    void GetDockParams(DOCKHANDLE hDock, VECTOR3& pos, VECTOR3& dir, VECTOR3& rot) const;
    UINT DockCount() const;
    DOCKHANDLE GetDockHandle(UINT n) const;  // null past the last
    OBJHANDLE GetDockStatus(DOCKHANDLE hDock) const;
    int DockingStatus(UINT port) const;  // 1 when dock `port` is in use
    // Docks this vessel's dock n to dock tgtn of target: mode 0 keeps the two where they are, 1
    // moves this vessel (with what is docked to it) to the target, 2 the target to this vessel.
    // 0 when docked; 1 when dock n is in use, 2 when the target's dock is, 3 when the target is
    // already part of this vessel's structure. The host answers the same for a dock index past
    // the last (1 or 2) and an invalid target (3), with a log line.
    int Dock(OBJHANDLE target, UINT n, UINT tgtn, UINT mode) const;
    // Undocks dock n (or every dock with ALLDOCKS, but for the vessel `exclude`); the vessels
    // keep their states. False when nothing was docked there.
    bool Undock(UINT n, const OBJHANDLE exclude = 0) const;

    // Meshes and the camera: remembered where a query asks for them.
    UINT AddMesh(MESHHANDLE hMesh, const VECTOR3* ofs = 0) const;
    UINT InsertMesh(MESHHANDLE hMesh, UINT idx, const VECTOR3* ofs = 0) const;
    void SetMeshVisibilityMode(UINT idx, WORD mode) const;
    WORD GetMeshVisibilityMode(UINT idx) const;  // MESHVIS_EXTERNAL unless set
    void SetMeshVisibleInternal(UINT idx, bool visible) const;
    bool ShiftMesh(UINT idx, const VECTOR3& ofs) const;
    void ShiftMeshes(const VECTOR3& ofs) const;
    bool GetMeshOffset(UINT idx, VECTOR3& ofs) const;
    void SetCameraOffset(const VECTOR3& co) const;
    void GetCameraOffset(VECTOR3& co) const;
    void SetCameraDefaultDirection(const VECTOR3& cd) const;
    void SetCameraDefaultDirection(const VECTOR3& cd, double tilt) const;
    void GetCameraDefaultDirection(VECTOR3& cd) const;
    void SetCameraCatchAngle(double cangle) const;
    void SetCameraRotationRange(double left, double right, double up, double down) const;
    void SetCameraShiftRange(const VECTOR3& fshift, const VECTOR3& lshift,
                             const VECTOR3& rshift) const;
    void SetCameraMovement(const VECTOR3& fwdpos, double fwdphi, double fwdtht, const VECTOR3& lpos,
                           double lphi, double ltht, const VECTOR3& rpos, double rphi,
                           double rtht) const;

    // Radios: the transponder and the docks' instrument docking systems keep their channels;
    // navigation receivers receive nothing.
    bool EnableTransponder(bool enable) const;
    bool SetTransponderChannel(DWORD ch) const;
    NAVHANDLE GetTransponder() const;
    bool EnableIDS(DOCKHANDLE hDock, bool enable) const;
    bool SetIDSChannel(DOCKHANDLE hDock, DWORD ch) const;
    NAVHANDLE GetIDS(DOCKHANDLE hDock) const;
    void InitNavRadios(DWORD nnav) const;
    DWORD GetNavCount() const;
    bool SetNavChannel(DWORD n, DWORD ch) const;
    DWORD GetNavChannel(DWORD n) const;
    float GetNavRecvFreq(DWORD n) const;
    NAVHANDLE GetNavSource(DWORD n) const;

    // Navigation modes of the autopilot: none runs headless.
    bool ActivateNavmode(int mode) const;
    bool DeactivateNavmode(int mode) const;
    bool ToggleNavmode(int mode) const;
    bool GetNavmodeState(int mode) const;

    // Writes the standard state lines of the vessel, as the default clbkSaveState does.
    void SaveDefaultState(FILEHANDLE scn) const;

    // Orbits, frames and propellant: answered from the vessel's state.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wignored-qualifiers"
#endif
    const OBJHANDLE GetGravityRef() const;  // the body it orbits; its surface reference
    const OBJHANDLE GetAtmRef() const;      // null: no body has an atmosphere headless
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
    OBJHANDLE GetElements(ELEMENTS& el, double& mjd_ref) const;
    bool GetElements(OBJHANDLE hRef, ELEMENTS& el, ORBITPARAM* prm = 0, double mjd_ref = 0,
                     int frame = FRAME_ECL) const;
    OBJHANDLE GetApDist(double& apdist) const;
    OBJHANDLE GetPeDist(double& pedist) const;
    void GlobalRot(const VECTOR3& rloc, VECTOR3& rglob) const;
    void GetAngularMoment(VECTOR3& amom) const;
    bool GetSuperstructureCG(VECTOR3& cg) const;  // the vessel's own centre without docked ones
    void GetStatus(VESSELSTATUS& status) const;
    // The tank the main engine's old interface draws on; the first one made until set.
    void SetDefaultPropellantResource(PROPELLANT_HANDLE ph) const;
    // What the tank's thrusters drew in the last step [kg/s].
    double GetPropellantFlowrate(PROPELLANT_HANDLE ph) const;

    // The first generation's engine interface, over the standard thruster groups.
    double GetEngineLevel(ENGINETYPE eng) const;
    void SetEngineLevel(ENGINETYPE eng, double level) const;
    double GetISP() const;
    void SetISP(double isp) const;
    void SetMaxThrust(ENGINETYPE eng, double th) const;

    // Touchdown points as a triangle: front, left rear, right rear.
    void SetTouchdownPoints(const VECTOR3& pt1, const VECTOR3& pt2, const VECTOR3& pt3) const;

    // Navigation receiver N tuned to channel CH (as SetNavChannel).
    bool SetNavRecv(DWORD n, DWORD ch) const;

    // The flight recorder: headless there is no playback, and recorded events are dropped.
    bool Playback() const;
    void RecordEvent(const char* event_type, const char* event) const;

    // Accepted and kept; headless they change nothing.
    void SetClipRadius(double rad) const;
    bool SetGravityGradientDamping(double damp) const;
    void SetVisibilityLimit(double vislimit, double spotlimit = -1) const;
    void SetAlbedoRGB(const VECTOR3& albedo) const;
    void SetControlSurfaceLevel(AIRCTRL_TYPE type, double level, bool direct) const;
    int GetDamageModel() const;  // 0: no damage
    void SetNosewheelSteering(bool activate) const;
    void SetMaxWheelbrakeForce(double f) const;
    void SetWheelbrakeLevel(double level, int which = 0, bool permanent = true) const;
    double GetWheelbrakeLevel(int which) const;
    void SetHoverHoldAltitude(double alt, bool terrainalt);
    void TriggerRedrawArea(int panel_id, int vc_id, int area_id);
    void TriggerPanelRedrawArea(int panel_id, int area_id);

    // Meshes of a visual: there are no visuals headless, so none.
    DEVMESHHANDLE GetDevMesh(VISHANDLE vis, UINT idx) const;

    // The old animation interface: sequences of components, kept as states as the new one's.
    UINT RegisterAnimSequence(double defmeshstate) const;
    bool AddAnimComp(UINT seq, ANIMCOMP* comp);
    bool SetAnimState(UINT seq, double state);

protected:
    short version;      // set by the constructors of the callback generations
    short flightmodel;  // the flight model asked for: 0 easy, 1 realistic

private:
    void* vessel;  // the host's record of this vessel
};

// Messages of clbkGeneric: the script interface's (a script engine the host lacks, so it never
// sends them), and the first of a module's own.
#define VMSG_LUAINTERPRETER 0x0001
#define VMSG_LUAINSTANCE 0x0002
#define VMSG_USER 0x1000

// The callbacks: defaults do nothing and answer 0 or false unless said otherwise.
class OAPIFUNC VESSEL2 : public VESSEL {
public:
    VESSEL2(OBJHANDLE hVessel, int fmodel = 1);

    virtual void clbkSetClassCaps(FILEHANDLE cfg);
    virtual void clbkSaveState(FILEHANDLE scn);                  // default: the state lines
    virtual void clbkLoadStateEx(FILEHANDLE scn, void* status);  // default: ParseScenarioLineEx
    virtual void clbkSetStateEx(const void* status);             // default: DefSetStateEx
    virtual void clbkPostCreation();
    virtual void clbkFocusChanged(bool getfocus, OBJHANDLE hNewVessel, OBJHANDLE hOldVessel);
    virtual void clbkPreStep(double simt, double simdt, double mjd);
    virtual void clbkPostStep(double simt, double simdt, double mjd);
    virtual bool clbkPlaybackEvent(double simt, double event_t, const char* event_type,
                                   const char* event);
    virtual void clbkVisualCreated(VISHANDLE vis, int refcount);
    virtual void clbkVisualDestroyed(VISHANDLE vis, int refcount);
    virtual void clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, HDC hDC);
    virtual void clbkRCSMode(int mode);
    virtual void clbkADCtrlMode(DWORD mode);
    virtual void clbkHUDMode(int mode);
    virtual void clbkMFDMode(int mfd, int mode);
    virtual void clbkNavMode(int mode, bool active);
    virtual void clbkDockEvent(int dock, OBJHANDLE mate);
    virtual void clbkAnimate(double simt);
    virtual int clbkConsumeDirectKey(char* kstate);
    virtual int clbkConsumeBufferedKey(DWORD key, bool down, char* kstate);
    virtual bool clbkLoadGenericCockpit();  // default: true
    virtual bool clbkLoadPanel(int id);
    virtual bool clbkPanelMouseEvent(int id, int event, int mx, int my);
    virtual bool clbkPanelRedrawEvent(int id, int event, SURFHANDLE surf);
    virtual bool clbkLoadVC(int id);
    virtual bool clbkVCMouseEvent(int id, int event, VECTOR3& p);
    virtual bool clbkVCRedrawEvent(int id, int event, SURFHANDLE surf);
};

class OAPIFUNC VESSEL3 : public VESSEL2 {
public:
    VESSEL3(OBJHANDLE hVessel, int fmodel = 1);

    // The overloads of VESSEL2 stay callable beside the new forms.
    using VESSEL2::clbkDrawHUD;
    using VESSEL2::clbkPanelMouseEvent;
    using VESSEL2::clbkPanelRedrawEvent;

    virtual bool clbkPanelMouseEvent(int id, int event, int mx, int my, void* context);
    virtual bool clbkPanelRedrawEvent(int id, int event, SURFHANDLE surf, void* context);
    virtual int clbkGeneric(int msgid = 0, int prm = 0, void* context = NULL);
    virtual bool clbkLoadPanel2D(int id, PANELHANDLE hPanel, DWORD viewW, DWORD viewH);
    // Default: the host's own HUD elements (none headless); true.
    virtual bool clbkDrawHUD(int mode, const HUDPAINTSPEC* hps, oapi::Sketchpad* skp);
    virtual void clbkRenderHUD(int mode, const HUDPAINTSPEC* hps, SURFHANDLE hDefaultTex);
    // Default: no radiation force (F and pos zero).
    virtual void clbkGetRadiationForce(const VECTOR3& mflux, VECTOR3& F, VECTOR3& pos);

    // Panels of the 2-D cockpit: accepted, never shown.
    bool SetPanelBackground(PANELHANDLE hPanel, SURFHANDLE* hSurf, DWORD nsurf, MESHHANDLE hMesh,
                            DWORD width, DWORD height, DWORD baseline = 0, DWORD scrollflag = 0);
    bool SetPanelScaling(PANELHANDLE hPanel, double defscale, double extscale);
    int RegisterPanelMFDGeometry(PANELHANDLE hPanel, int MFD_id, int nmesh, int ngroup);
    int RegisterPanelArea(PANELHANDLE hPanel, int id, const RECT& pos, int texidx,
                          const RECT& texpos, int draw_event, int mouse_event, int bkmode);
    int RegisterPanelArea(PANELHANDLE hPanel, int id, const RECT& pos, int draw_event,
                          int mouse_event, SURFHANDLE surf = NULL, void* context = NULL);
};

class OAPIFUNC VESSEL4 : public VESSEL3 {
public:
    VESSEL4(OBJHANDLE hVessel, int fmodel = 1);

    virtual int clbkNavProcess(int mode);  // default: MODE

    // An MFD mode of the vessel's own: registered, never opened headless; its mode number.
    int RegisterMFDMode(const MFDMODESPECEX& spec);
    bool UnregisterMFDMode(int mode);
};

// The state of an animated part that opens and closes.
class AnimState {
public:
    enum Action { STOPPED, CLOSED, OPEN, CLOSING, OPENING } action;
    double pos;
    void Set(Action a, double p) { action = a, pos = p; }
    // Moves the part by DP towards its end; false when it is not moving.
    bool Move(double dp) {
        if (!Moving()) {
            return false;
        }
        if (Closing()) {
            if ((pos = (std::max)(0.0, pos - dp)) == 0.0) {
                action = CLOSED;
            }
        } else {
            if ((pos = (std::min)(1.0, pos + dp)) == 1.0) {
                action = OPEN;
            }
        }
        return true;
    }
    bool Moving() const { return action >= CLOSING; }
    bool Static() const { return action < CLOSING; }
    bool Stopped() const { return action == STOPPED; }
    bool Closed() const { return action == CLOSED; }
    bool Open() const { return action == OPEN; }
    bool Closing() const { return action == CLOSING; }
    bool Opening() const { return action == OPENING; }
    friend OAPIFUNC void WriteScenario_state(FILEHANDLE f, char* tag, const AnimState& s);
    friend OAPIFUNC void sscan_state(char* str, AnimState& s);
};

// An AnimState as a scenario line "TAG ACTION POS", and read back from "ACTION POS".
OAPIFUNC void WriteScenario_state(FILEHANDLE f, char* tag, const AnimState& s);
OAPIFUNC void sscan_state(char* str, AnimState& s);
