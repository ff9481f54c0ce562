// SPDX-License-Identifier: MIT
// The base classes of a module's own MFD modes. Headless no MFD is shown, so a mode is
// registered and never made: its Update and key callbacks never run.
#pragma once

#include "DrawAPI.h"
#include "OrbiterAPI.h"

class Instrument_User;

class OAPIFUNC MFD {
    friend class MFD2;

public:
    MFD(DWORD w, DWORD h, VESSEL* vessel);
    virtual ~MFD();
    virtual void Update(HDC hDC) = 0;
    void InvalidateDisplay();
    void InvalidateButtons();
    void Title(HDC hDC, const char* title) const;
    HPEN SelectDefaultPen(HDC hDC, DWORD i) const;
    HFONT SelectDefaultFont(HDC hDC, DWORD i) const;
    virtual bool ConsumeKeyBuffered(DWORD /*key*/) { return false; }
    virtual bool ConsumeKeyImmediate(char* /*kstate*/) { return false; }
    virtual bool ConsumeButton(int /*bt*/, int /*event*/) { return false; }
    virtual char* ButtonLabel(int /*bt*/) { return 0; }
    virtual int ButtonMenu(const MFDBUTTONMENU** /*menu*/) const { return 0; }
    virtual void WriteStatus(FILEHANDLE /*scn*/) const {}
    virtual void ReadStatus(FILEHANDLE /*scn*/) {}
    virtual void StoreStatus() const {}
    virtual void RecallStatus() {}

protected:
    DWORD W, H;
    DWORD cw, ch;
    VESSEL* pV;

private:
    friend class Instrument_User;
    Instrument_User* instr;
};

class OAPIFUNC MFD2 : public MFD {
public:
    MFD2(DWORD w, DWORD h, VESSEL* vessel) : MFD(w, h, vessel) {}
    ~MFD2() {}
    inline DWORD GetWidth() const { return W; }
    inline DWORD GetHeight() const { return H; }
    void Update(HDC /*hDC*/) {}
    virtual bool Update(oapi::Sketchpad* skp);
    void Title(oapi::Sketchpad* skp, const char* title) const;
    oapi::Pen* GetDefaultPen(DWORD colidx, DWORD intens = 0, DWORD style = 1) const;
    oapi::Font* GetDefaultFont(DWORD fontidx) const;
    DWORD GetDefaultColour(DWORD colidx, DWORD intens = 0) const;
};
