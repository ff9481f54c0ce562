// SPDX-License-Identifier: MIT
// Drawing surfaces handed to vessels; the headless host only records text. The drawing calls
// beyond text are accepted and draw nothing, and the drawing resources (fonts, pens, brushes)
// are the graphics client's, of which there is none headless.
#pragma once

#include "OrbiterAPI.h"

#if defined(__SSE__) || defined(_M_X64)
#include <xmmintrin.h>
#endif

namespace oapi {

typedef union {
    long data[2];
    struct {
        long x, y;
    };
} IVECTOR2;

// Single-precision vectors and colours of the graphics client's interface (material colours,
// sketchpad coordinates). Plain values: nothing headless draws with them.
typedef struct FVECTOR2 {
    FVECTOR2() { x = y = 0.0f; }
    FVECTOR2(float q) { x = y = q; }
    FVECTOR2(float _x, float _y) { x = _x, y = _y; }
    FVECTOR2(double _x, double _y) { x = float(_x), y = float(_y); }
    FVECTOR2(long _x, long _y) { x = float(_x), y = float(_y); }
    FVECTOR2(DWORD _x, DWORD _y) { x = float(_x), y = float(_y); }
    FVECTOR2(int _x, int _y) { x = float(_x), y = float(_y); }
    FVECTOR2(const POINT& p) { x = float(p.x), y = float(p.y); }
    FVECTOR2(const POINT* p) { x = float(p->x), y = float(p->y); }
    FVECTOR2(const IVECTOR2& p) { x = float(p.x), y = float(p.y); }
    FVECTOR2 operator*(float f) const { return FVECTOR2(x * f, y * f); }
    FVECTOR2 operator*(FVECTOR2 f) const { return FVECTOR2(x * f.x, y * f.y); }
    FVECTOR2& operator*=(FVECTOR2& f) {
        x *= f.x, y *= f.y;
        return *this;
    }
    FVECTOR2& operator+=(FVECTOR2& f) {
        x += f.x, y += f.y;
        return *this;
    }
    FVECTOR2& operator-=(FVECTOR2& f) {
        x -= f.x, y -= f.y;
        return *this;
    }
    FVECTOR2& operator/=(FVECTOR2& f) {
        x /= f.x, y /= f.y;
        return *this;
    }
    FVECTOR2 operator/(float f) const { return FVECTOR2(x / f, y / f); }
    FVECTOR2 operator+(float f) const { return FVECTOR2(x + f, y + f); }
    FVECTOR2 operator-(float f) const { return FVECTOR2(x - f, y - f); }
    FVECTOR2 operator+(const FVECTOR2& f) const { return FVECTOR2(x + f.x, y + f.y); }
    FVECTOR2 operator-(const FVECTOR2& f) const { return FVECTOR2(x - f.x, y - f.y); }
    float x, y;
} FVECTOR2;

typedef union FVECTOR3 {
    FVECTOR3() { x = y = z = 0.0f; }
    FVECTOR3(float q) { x = y = z = q; }
    FVECTOR3(float _x, float _y, float _z) { x = _x, y = _y, z = _z; }
    FVECTOR3(const VECTOR3& v) { x = float(v.x), y = float(v.y), z = float(v.z); }
    float MaxRGB() const { return (std::max)(r, (std::max)(g, b)); }
    float MinRGB() const { return (std::min)(r, (std::min)(g, b)); }
    float sql() const { return x * x + y * y + z * z; }
    VECTOR3 _V() const { return ::_V(x, y, z); }
    FVECTOR3& operator*=(float f) { return *this = *this * f; }
    FVECTOR3& operator*=(const FVECTOR3& f) { return *this = *this * f; }
    FVECTOR3& operator/=(float f) { return *this = *this / f; }
    FVECTOR3& operator+=(float f) { return *this = *this + f; }
    FVECTOR3& operator+=(const FVECTOR3& f) { return *this = *this + f; }
    FVECTOR3& operator-=(float f) { return *this = *this - f; }
    FVECTOR3& operator-=(const FVECTOR3& f) { return *this = *this - f; }
    FVECTOR3 operator*(float f) const { return FVECTOR3(x * f, y * f, z * f); }
    FVECTOR3 operator*(const FVECTOR3& f) const { return FVECTOR3(x * f.x, y * f.y, z * f.z); }
    FVECTOR3 operator/(float f) const { return FVECTOR3(x / f, y / f, z / f); }
    FVECTOR3 operator/(const FVECTOR3& f) const { return FVECTOR3(x / f.x, y / f.y, z / f.z); }
    FVECTOR3 operator+(float f) const { return FVECTOR3(x + f, y + f, z + f); }
    FVECTOR3 operator-(float f) const { return FVECTOR3(x - f, y - f, z - f); }
    FVECTOR3 operator+(const FVECTOR3& f) const { return FVECTOR3(x + f.x, y + f.y, z + f.z); }
    FVECTOR3 operator-(const FVECTOR3& f) const { return FVECTOR3(x - f.x, y - f.y, z - f.z); }
    FVECTOR3 operator-() const { return FVECTOR3(-x, -y, -z); }
    struct {
        float x, y, z;
    };
    struct {
        float r, g, b;
    };
    FVECTOR2 xy;
} FVECTOR3;

// A colour (r, g, b, a) or a point (x, y, z, w), aligned for the SSE register it overlays.
typedef union alignas(16) FVECTOR4 {
    // The colour as 8-bit channels, clamped to 0..255: alpha, blue, green, red from the top byte
    // (dword_abgr) or alpha, red, green, blue (dword_argb).
    DWORD dword_abgr() const {
        return (Channel(a) << 24) | (Channel(b) << 16) | (Channel(g) << 8) | Channel(r);
    }
    DWORD dword_argb() const {
        return (Channel(a) << 24) | (Channel(r) << 16) | (Channel(g) << 8) | Channel(b);
    }
    COLOUR4 Colour4() const { return COLOUR4{r, g, b, a}; }
    float MaxRGB() const { return (std::max)(r, (std::max)(g, b)); }
    FVECTOR4() { r = g = b = a = 0.0f; }
    FVECTOR4(float q) { x = y = z = w = q; }
    FVECTOR4(const COLOUR4& c) { r = c.r, g = c.g, b = c.b, a = c.a; }
    FVECTOR4(DWORD abgr) {
        const float q = 1.0f / 255.0f;
        r = float(abgr & 0xFF) * q;
        g = float((abgr >> 8) & 0xFF) * q;
        b = float((abgr >> 16) & 0xFF) * q;
        a = float((abgr >> 24) & 0xFF) * q;
    }
    FVECTOR4(const VECTOR4& v) { x = float(v.x), y = float(v.y), z = float(v.z), w = float(v.w); }
    FVECTOR4(const VECTOR3& v, float _w) { x = float(v.x), y = float(v.y), z = float(v.z), w = _w; }
    FVECTOR4(const FVECTOR3& v, float _w) { rgb = v, w = _w; }
    FVECTOR4(float _x, float _y, float _z, float _w) { x = _x, y = _y, z = _z, w = _w; }
    FVECTOR4(int _x, int _y, int _z, int _w) {
        x = float(_x), y = float(_y), z = float(_z), w = float(_w);
    }
    FVECTOR4(double _x, double _y, double _z, double _w) {
        x = float(_x), y = float(_y), z = float(_z), w = float(_w);
    }
    FVECTOR4 operator*(float f) const { return FVECTOR4(x * f, y * f, z * f, w * f); }
    FVECTOR4& operator*=(float f) { return *this = *this * f; }
    FVECTOR4& operator/=(float f) { return *this = *this / f; }
    FVECTOR4& operator+=(float f) { return *this = *this + f; }
    FVECTOR4& operator-=(float f) { return *this = *this - f; }
    FVECTOR4 operator/(float f) const { return FVECTOR4(x / f, y / f, z / f, w / f); }
    FVECTOR4 operator+(float f) const { return FVECTOR4(x + f, y + f, z + f, w + f); }
    FVECTOR4 operator-(float f) const { return FVECTOR4(x - f, y - f, z - f, w - f); }
    FVECTOR4 operator+(const FVECTOR4& f) const {
        return FVECTOR4(x + f.x, y + f.y, z + f.z, w + f.w);
    }
    FVECTOR4 operator-(const FVECTOR4& f) const {
        return FVECTOR4(x - f.x, y - f.y, z - f.z, w - f.w);
    }
    FVECTOR4 operator-() const { return FVECTOR4(-x, -y, -z, -w); }
#if defined(__SSE__) || defined(_M_X64)
    __m128 xm;
#endif
    float data[4];
    struct {
        float x, y, z, w;
    };
    struct {
        float r, g, b, a;
    };
    FVECTOR3 xyz;
    FVECTOR3 rgb;

private:
    static DWORD Channel(float c) {
        const DWORD d = DWORD((std::max)(0.0f, c) * 255.0f + 0.5f);
        return d > 0xFF ? 0xFF : d;
    }
} FVECTOR4;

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
