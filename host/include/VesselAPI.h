// The headless host's vessel classes: VESSEL (no virtual functions), and the callback generations
// VESSEL2, VESSEL3 and VESSEL4. Names and signatures follow the simulator's SDK.
#pragma once

#include "DrawAPI.h"
#include "OrbiterAPI.h"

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

protected:
    short version;  // set by the constructors of the callback generations

private:
    void* vessel;  // the host's record of this vessel
    short flightmodel;
};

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
};

class OAPIFUNC VESSEL4 : public VESSEL3 {
public:
    VESSEL4(OBJHANDLE hVessel, int fmodel = 1);

    virtual int clbkNavProcess(int mode);  // default: MODE
};
