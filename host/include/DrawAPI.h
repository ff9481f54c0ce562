// Drawing surfaces handed to vessels; the headless host only records text. The drawing calls
// beyond text are accepted and draw nothing, and the drawing resources (fonts, pens, brushes)
// are the graphics client's, of which there is none headless.
#pragma once

#include "OrbiterAPI.h"

namespace oapi {

typedef union {
    long data[2];
    struct {
        long x, y;
    };
} IVECTOR2;

class OAPIFUNC Font {
public:
    enum Style { NORMAL = 0, BOLD = 1, ITALIC = 2, UNDERLINE = 4 };
    virtual ~Font() {}

protected:
    Font(int /*height*/, bool /*prop*/, const char* /*face*/, Style /*style*/ = NORMAL,
         int /*orientation*/ = 0) {}
};

class OAPIFUNC Pen {
public:
    virtual ~Pen() {}

protected:
    Pen(int /*style*/, int /*width*/, DWORD /*col*/) {}
};

class OAPIFUNC Brush {
public:
    virtual ~Brush() {}

protected:
    explicit Brush(DWORD /*col*/) {}
};

class OAPIFUNC Sketchpad {
public:
    enum TAlign_horizontal { LEFT, CENTER, RIGHT };
    enum TAlign_vertical { TOP, BASELINE, BOTTOM };
    enum BkgMode { BK_TRANSPARENT, BK_OPAQUE };

    explicit Sketchpad(SURFHANDLE s);
    virtual ~Sketchpad();

    // Resources and modes: the previous one is answered, null or 0 headless.
    virtual Font* SetFont(Font* /*font*/) const { return NULL; }
    virtual Pen* SetPen(Pen* /*pen*/) const { return NULL; }
    virtual Brush* SetBrush(Brush* /*brush*/) const { return NULL; }
    virtual void SetTextAlign(TAlign_horizontal /*tah*/ = LEFT, TAlign_vertical /*tav*/ = TOP) {}
    virtual DWORD SetTextColor(DWORD col);
    virtual DWORD SetBackgroundColor(DWORD /*col*/) { return 0; }
    virtual void SetBackgroundMode(BkgMode /*mode*/) {}
    // Height of the font in the low word, its mean character width in the high word.
    virtual DWORD GetCharSize();
    virtual DWORD GetTextWidth(const char* str, int len = 0);
    virtual void SetOrigin(int /*x*/, int /*y*/) {}
    virtual void GetOrigin(int* x, int* y) const {
        *x = 0;
        *y = 0;
    }

    virtual bool Text(int x, int y, const char* str, int len);
    virtual bool TextBox(int /*x1*/, int /*y1*/, int /*x2*/, int /*y2*/, const char* /*str*/,
                         int /*len*/) {
        return false;
    }
    virtual void Pixel(int /*x*/, int /*y*/, DWORD /*col*/) {}
    virtual void MoveTo(int /*x*/, int /*y*/) {}
    virtual void LineTo(int /*x*/, int /*y*/) {}
    virtual void Line(int /*x0*/, int /*y0*/, int /*x1*/, int /*y1*/) {}
    virtual void Rectangle(int /*x0*/, int /*y0*/, int /*x1*/, int /*y1*/) {}
    virtual void Ellipse(int /*x0*/, int /*y0*/, int /*x1*/, int /*y1*/) {}
    virtual void Polygon(const IVECTOR2* /*pt*/, int /*npt*/) {}
    virtual void Polyline(const IVECTOR2* /*pt*/, int /*npt*/) {}
    virtual void PolyPolygon(const IVECTOR2* /*pt*/, const int* /*npt*/, const int /*nline*/) {}
    virtual void PolyPolyline(const IVECTOR2* /*pt*/, const int* /*npt*/, const int /*nline*/) {}
    virtual HDC GetDC() { return NULL; }

    SURFHANDLE GetSurface() const { return surf; }

private:
    SURFHANDLE surf;
};

}  // namespace oapi
