#pragma once
// Display scale: the DPI of the monitor a window is on (96 is 100 %), sizes given for 96 DPI
// turned into pixels at another, and the system's interface font at a DPI. Tests set the DPI that
// every window reports, so that one run checks each scale, and the work area that every monitor
// reports, since the virtual screen has no taskbar.

#include <windows.h>

constexpr int kDesignDpi = 96;

// The override when one is set; else the DPI the window's last WM_DPICHANGED carried; else the
// window's monitor (the system's DPI where the platform cannot tell per monitor).
int WindowDpi(HWND window);
int SystemDpi();
// Every window reports this DPI from now on; 0 gives them the platform's again.
void SetDpiOverride(int dpi);

// A length for 96 DPI at dpi, rounded.
int ScaleToDpi(int value, int dpi);

// The outer size of a window of that style whose client area is client, with its frame at dpi.
SIZE FrameSizeForDpi(SIZE client, DWORD style, bool menu, DWORD exStyle, int dpi);

// The interface font of the system (message boxes, dialogs) with its height for dpi.
LOGFONTW MessageFontForDpi(int dpi);

// The size of a small icon (the tray's) at dpi.
int SmallIconSize(int dpi);
// An icon resource at that size (the image nearest to it, scaled); kept for the run.
HICON LoadSmallIcon(HINSTANCE module, const wchar_t* name, int dpi);

// WM_DPICHANGED: the DPI of wParam becomes the window's, and the rectangle lParam suggests (when
// there is one) its place.
void ApplyDpiChange(HWND window, WPARAM wParam, LPARAM suggested);

// The work area of the monitor nearest to a rectangle in screen coordinates.
RECT WorkAreaNear(const RECT& rect);
// Every monitor reports this work area from now on; nullptr gives them the platform's again.
void SetWorkAreaOverride(const RECT* area);
// The rectangle moved, and shrunk where it is larger, so that it lies within area.
RECT KeptWithin(RECT rect, const RECT& area);
// Where screen coordinates of the rectangle's monitor are, in the workspace coordinates that
// GetWindowPlacement and SetWindowPlacement use: the offset of its work area.
POINT WorkspaceOffset(const RECT& rect);
