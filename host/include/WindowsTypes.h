// SPDX-License-Identifier: MIT
// What a vessel module gets from the Windows headers through the SDK header on the simulator's
// own platform: the handle and record types of the interface, the C library's case-blind string
// compares, and the drawing and window calls of the samples' panels and dialogs. Headless there
// is no window, device context or bitmap: every call is accepted, draws nothing and answers
// null, zero or FALSE.
#pragma once

#if !defined(_WIN32)
#include <strings.h>

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>

typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef unsigned int UINT;
typedef unsigned char BYTE;
typedef unsigned char byte;
typedef int BOOL;
// 32 bits as on Windows, so that the file headers below have the layout of a bitmap file.
typedef int32_t LONG;
typedef DWORD COLORREF;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;
typedef intptr_t INT_PTR;
typedef intptr_t LPARAM;
typedef uintptr_t WPARAM;
typedef intptr_t LRESULT;

#define TRUE 1
#define FALSE 0
#define WINAPI
#define CALLBACK

#define RGB(r, g, b) \
    ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define LOWORD(l) ((WORD)(((uintptr_t)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((uintptr_t)(l)) >> 16) & 0xffff))
#define MAKEINTRESOURCE(i) ((LPSTR)((uintptr_t)((WORD)(i))))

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
struct HPEN__;
typedef HPEN__* HPEN;
struct HBRUSH__;
typedef HBRUSH__* HBRUSH;
struct HWND__;
typedef HWND__* HWND;
struct HGLRC__;
typedef HGLRC__* HGLRC;
typedef void* HGDIOBJ;

typedef INT_PTR (*DLGPROC)(HWND, UINT, WPARAM, LPARAM);

typedef struct tagRECT {
    long left;
    long top;
    long right;
    long bottom;
} RECT;

typedef struct tagPOINT {
    long x;
    long y;
} POINT;

inline int _stricmp(const char* a, const char* b) {
    return strcasecmp(a, b);
}

inline int _strnicmp(const char* a, const char* b, size_t n) {
    return strncasecmp(a, b, n);
}

inline int strnicmp(const char* a, const char* b, size_t n) {
    return strncasecmp(a, b, n);
}

// The bounded sprintf of the Windows C library: the text written and its length, or -1 when it
// does not fit, as there; the buffer then holds as much as fits, never more.
inline int vsprintf_s(char* buf, size_t n, const char* fmt, va_list args) {
    const int written = std::vsnprintf(buf, n, fmt, args);
    return written >= 0 && static_cast<size_t>(written) < n ? written : -1;
}

inline int sprintf_s(char* buf, size_t n, const char* fmt, ...)
    __attribute__((format(printf, 3, 4)));
inline int sprintf_s(char* buf, size_t n, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const int written = vsprintf_s(buf, n, fmt, args);
    va_end(args);
    return written;
}

template <size_t N>
inline int sprintf_s(char (&buf)[N], const char* fmt, ...) __attribute__((format(printf, 2, 3)));
template <size_t N>
inline int sprintf_s(char (&buf)[N], const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const int written = vsprintf_s(buf, N, fmt, args);
    va_end(args);
    return written;
}

// The min and max of the Windows headers, as functions rather than macros.
template <class A, class B>
inline auto min(A a, B b) -> decltype(a < b ? a : b) {
    return a < b ? a : b;
}
template <class A, class B>
inline auto max(A a, B b) -> decltype(a < b ? b : a) {
    return a < b ? b : a;
}

// A module's DllMain reasons. A module that defines DllMain gets it called as the Windows
// loader calls it: with its handle and DLL_PROCESS_ATTACH when it is loaded, DLL_PROCESS_DETACH
// before it is released. Declared here with C linkage, so that the loader finds it by its name.
#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
extern "C" __attribute__((visibility("default"))) BOOL WINAPI DllMain(HINSTANCE hModule,
                                                                      DWORD reason,
                                                                      LPVOID reserved);

// Windows and dialogs: there are none headless, so no dialog procedure is ever called.
#define WM_DESTROY 0x0002
#define WM_PAINT 0x000F
#define WM_USER 0x0400
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_HSCROLL 0x0114
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
#define SB_LINELEFT 0
#define SB_LINERIGHT 1
#define SB_THUMBTRACK 5
#define SW_HIDE 0
#define SW_SHOW 5
#define IDHELP 9

LRESULT SendMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
HWND GetDlgItem(HWND hDlg, int nIDDlgItem);
LRESULT SendDlgItemMessage(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam);
int GetDlgCtrlID(HWND hWnd);
BOOL ShowWindow(HWND hWnd, int nCmdShow);
BOOL SetWindowText(HWND hWnd, LPCSTR lpString);
LRESULT DefWindowProc(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int nExitCode);
DWORD GetLastError();

// Drawing: every resource made is null, every call draws nothing.
#define TRANSPARENT 1
#define OPAQUE 2
#define TA_CENTER 6
#define PS_SOLID 0
#define PS_NULL 5
#define HS_BDIAGONAL 3
#define FW_NORMAL 400
#define ANSI_CHARSET 0
#define OUT_RASTER_PRECIS 6
#define CLIP_DEFAULT_PRECIS 0
#define PROOF_QUALITY 2
#define DEFAULT_PITCH 0
#define SRCCOPY (DWORD)0x00CC0020
#define BI_RGB 0L
#define DIB_RGB_COLORS 0
#define PFD_DRAW_TO_BITMAP 0x00000008
#define PFD_SUPPORT_GDI 0x00000010
#define PFD_SUPPORT_OPENGL 0x00000020

typedef struct tagRGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
} RGBQUAD;

typedef struct tagRGBTRIPLE {
    BYTE rgbtBlue;
    BYTE rgbtGreen;
    BYTE rgbtRed;
} RGBTRIPLE;

typedef struct tagBITMAPFILEHEADER {
    WORD bfType;
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
} __attribute__((packed)) BITMAPFILEHEADER;

typedef struct tagBITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
} BITMAPINFOHEADER;

typedef struct tagBITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
} BITMAPINFO;

typedef struct tagPIXELFORMATDESCRIPTOR {
    WORD nSize;
    WORD nVersion;
    DWORD dwFlags;
    BYTE iPixelType;
    BYTE cColorBits;
    BYTE cRedBits;
    BYTE cRedShift;
    BYTE cGreenBits;
    BYTE cGreenShift;
    BYTE cBlueBits;
    BYTE cBlueShift;
    BYTE cAlphaBits;
    BYTE cAlphaShift;
    BYTE cAccumBits;
    BYTE cAccumRedBits;
    BYTE cAccumGreenBits;
    BYTE cAccumBlueBits;
    BYTE cAccumAlphaBits;
    BYTE cDepthBits;
    BYTE cStencilBits;
    BYTE cAuxBuffers;
    BYTE iLayerType;
    BYTE bReserved;
    DWORD dwLayerMask;
    DWORD dwVisibleMask;
    DWORD dwDamageMask;
} PIXELFORMATDESCRIPTOR;

HBITMAP LoadBitmap(HINSTANCE hInstance, LPCSTR lpBitmapName);
HPEN CreatePen(int iStyle, int cWidth, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int iHatch, COLORREF color);
HFONT CreateFont(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight,
                 DWORD bItalic, DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet,
                 DWORD iOutPrecision, DWORD iClipPrecision, DWORD iQuality, DWORD iPitchAndFamily,
                 LPCSTR pszFaceName);
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h);
BOOL DeleteObject(HGDIOBJ ho);
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy);
// *ppvBits is set to null: there are no pixels to write.
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* pbmi, UINT usage, void** ppvBits,
                         void* hSection, DWORD offset);
COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF SetBkColor(HDC hdc, COLORREF color);
int SetBkMode(HDC hdc, int mode);
UINT SetTextAlign(HDC hdc, UINT align);
BOOL TextOut(HDC hdc, int x, int y, LPCSTR lpString, int c);
BOOL MoveToEx(HDC hdc, int x, int y, POINT* lppt);
BOOL LineTo(HDC hdc, int x, int y);
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
BOOL Polygon(HDC hdc, const POINT* apt, int cpt);
BOOL Arc(HDC hdc, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
BOOL Pie(HDC hdc, int left, int top, int right, int bottom, int xr1, int yr1, int xr2, int yr2);
BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop);
int ChoosePixelFormat(HDC hdc, const PIXELFORMATDESCRIPTOR* ppfd);
int DescribePixelFormat(HDC hdc, int iPixelFormat, UINT nBytes, PIXELFORMATDESCRIPTOR* ppfd);
BOOL SetPixelFormat(HDC hdc, int format, const PIXELFORMATDESCRIPTOR* ppfd);
HGLRC wglCreateContext(HDC hdc);
BOOL wglMakeCurrent(HDC hdc, HGLRC hglrc);
BOOL wglDeleteContext(HGLRC hglrc);
#endif
