// The Windows calls of the samples' panels and dialogs on Linux. Headless there is no window,
// device context or bitmap: nothing is drawn or shown, every resource made is null and every
// call answers null, zero or FALSE.
#include "WindowsTypes.h"

// The answer is zero whatever the message, and nothing is written through LPARAM, so a query that
// returns text or a structure that way leaves the caller's buffer as it was.
LRESULT SendMessage(HWND, UINT, WPARAM, LPARAM) {
    return 0;
}

HWND GetDlgItem(HWND, int) {
    return nullptr;
}

LRESULT SendDlgItemMessage(HWND, int, UINT, WPARAM, LPARAM) {
    return 0;
}

int GetDlgCtrlID(HWND) {
    return 0;
}

// In Win32 the result tells whether the window was visible before, so FALSE reads as "was hidden",
// not as a failure.
BOOL ShowWindow(HWND, int) {
    return FALSE;
}

BOOL SetWindowText(HWND, LPCSTR) {
    return FALSE;
}

LRESULT DefWindowProc(HWND, UINT, WPARAM, LPARAM) {
    return 0;
}

void PostQuitMessage(int) {}

// Zero is ERROR_SUCCESS: a caller that asks after one of the calls here has failed gets no reason
// for it.
DWORD GetLastError() {
    return 0;
}

HBITMAP LoadBitmap(HINSTANCE, LPCSTR) {
    return nullptr;
}

HPEN CreatePen(int, int, COLORREF) {
    return nullptr;
}

HBRUSH CreateSolidBrush(COLORREF) {
    return nullptr;
}

HBRUSH CreateHatchBrush(int, COLORREF) {
    return nullptr;
}

HFONT CreateFont(int, int, int, int, int, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD,
                 LPCSTR) {
    return nullptr;
}

// Win32 returns the object selected before. Here that is null, and passing it back later to
// restore it changes nothing, since no selection is kept.
HGDIOBJ SelectObject(HDC, HGDIOBJ) {
    return nullptr;
}

BOOL DeleteObject(HGDIOBJ) {
    return FALSE;
}

HDC CreateCompatibleDC(HDC) {
    return nullptr;
}

BOOL DeleteDC(HDC) {
    return FALSE;
}

HBITMAP CreateCompatibleBitmap(HDC, int, int) {
    return nullptr;
}

// The bits pointer is cleared as well as the handle, so a caller that tests only the pointer does
// not go on to write pixels through an unset value.
HBITMAP CreateDIBSection(HDC, const BITMAPINFO*, UINT, void** ppvBits, void*, DWORD) {
    if (ppvBits != nullptr) {
        *ppvBits = nullptr;
    }
    return nullptr;
}

COLORREF SetTextColor(HDC, COLORREF) {
    return 0;
}

COLORREF SetBkColor(HDC, COLORREF) {
    return 0;
}

int SetBkMode(HDC, int) {
    return 0;
}

UINT SetTextAlign(HDC, UINT) {
    return 0;
}

BOOL TextOut(HDC, int, int, LPCSTR, int) {
    return FALSE;
}

// No current position is kept: after a move to (5, 7), the next call still reports (0, 0) as the
// previous point.
BOOL MoveToEx(HDC, int, int, POINT* lppt) {
    if (lppt != nullptr) {
        lppt->x = lppt->y = 0;
    }
    return FALSE;
}

BOOL LineTo(HDC, int, int) {
    return FALSE;
}

BOOL Rectangle(HDC, int, int, int, int) {
    return FALSE;
}

BOOL Ellipse(HDC, int, int, int, int) {
    return FALSE;
}

BOOL Polygon(HDC, const POINT*, int) {
    return FALSE;
}

BOOL Arc(HDC, int, int, int, int, int, int, int, int) {
    return FALSE;
}

BOOL Pie(HDC, int, int, int, int, int, int, int, int) {
    return FALSE;
}

BOOL BitBlt(HDC, int, int, int, int, HDC, int, int, DWORD) {
    return FALSE;
}

int ChoosePixelFormat(HDC, const PIXELFORMATDESCRIPTOR*) {
    return 0;
}

// The descriptor is left unfilled, so its fields mean nothing after the zero result.
int DescribePixelFormat(HDC, int, UINT, PIXELFORMATDESCRIPTOR*) {
    return 0;
}

BOOL SetPixelFormat(HDC, int, const PIXELFORMATDESCRIPTOR*) {
    return FALSE;
}

HGLRC wglCreateContext(HDC) {
    return nullptr;
}

BOOL wglMakeCurrent(HDC, HGLRC) {
    return FALSE;
}

BOOL wglDeleteContext(HGLRC) {
    return FALSE;
}
