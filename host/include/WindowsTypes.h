// What a vessel module gets from the Windows headers through the SDK header on the simulator's
// own platform: the handle and record types of the interface and the C library's case-blind
// string compares.
#pragma once

#if !defined(_WIN32)
#include <strings.h>

#include <cstddef>
#include <cstdint>

typedef uint16_t WORD;

// Opaque Windows handles; the headless host never hands out real ones.
struct HDC__;
typedef HDC__* HDC;
struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;
struct HBITMAP__;
typedef HBITMAP__* HBITMAP;
struct HFONT__;
typedef HFONT__* HFONT;

typedef struct tagRECT {
    long left;
    long top;
    long right;
    long bottom;
} RECT;

inline int _stricmp(const char* a, const char* b) {
    return strcasecmp(a, b);
}

inline int _strnicmp(const char* a, const char* b, size_t n) {
    return strncasecmp(a, b, n);
}
#endif
