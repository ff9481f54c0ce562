// Drawing surfaces handed to vessels; the headless host only records text.
#pragma once

#include "OrbiterAPI.h"

namespace oapi {

class OAPIFUNC Sketchpad {
public:
    explicit Sketchpad(SURFHANDLE s);
    virtual ~Sketchpad();

    virtual DWORD SetTextColor(DWORD col);
    virtual bool Text(int x, int y, const char* str, int len);
    virtual DWORD GetTextWidth(const char* str, int len = 0);

    SURFHANDLE GetSurface() const { return surf; }

private:
    SURFHANDLE surf;
};

}  // namespace oapi
