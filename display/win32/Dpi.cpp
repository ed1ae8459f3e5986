/*
 * Answers a window's DPI from a chain of sources, scales 96-DPI lengths, frame sizes, fonts and
 * icons to a given DPI, and keeps rectangles within monitor work areas. Functions of newer systems
 * are looked up at run time, once per function, in function-local statics. When they are absent,
 * results obtained at the system DPI are rescaled with MulDiv. Two process-wide overrides, for the
 * DPI and the work area, bypass the platform queries. ApplyDpiChange stores a WM_DPICHANGED DPI as
 * a window property, which WindowDpi reads before asking the platform.
 */
#include "display/win32/Dpi.h"

#include <algorithm>
#include <atomic>

namespace {

// 0 means no override; SetDpiOverride stores any non-positive value as 0.
std::atomic<int> dpiOverride{0};
bool workAreaOverridden = false;
RECT workAreaOverride = {};

// The DPI of a window's last WM_DPICHANGED.
const wchar_t* const kDpiProperty = L"QvWindowDpi";

// Functions of newer systems, looked up once: older ones (and Wine where it lacks them) report the
// system's DPI everywhere.
template <typename F>
F User32Function(const char* name) {
    // GetModuleHandleW takes no reference; a process that creates windows already has user32
    // loaded.
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32 != nullptr ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(user32, name))) : nullptr;
}

// shcore.dll is there from Windows 8.1 on; never unloaded once loaded.
template <typename F>
F ShcoreFunction(const char* name) {
    // LoadLibraryW adds a reference on each call, so the statics calling this keep it to one call
    // per function.
    const HMODULE shcore = LoadLibraryW(L"shcore.dll");
    return shcore != nullptr ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(shcore, name))) : nullptr;
}

using TGetDpiForWindow = UINT(WINAPI*)(HWND);
using TGetDpiForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
using TAdjustWindowRectExForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
using TSystemParametersInfoForDpi = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
using TGetSystemMetricsForDpi = int(WINAPI*)(int, UINT);

// Any non-positive DPI becomes 96, so scaling never uses zero: ValidDpi(0) is 96 and ValidDpi(144)
// is 144.
int ValidDpi(int dpi) {
    return dpi > 0 ? dpi : kDesignDpi;
}

int PlatformSystemDpi() {
    const HDC screen = GetDC(nullptr);
    // If the screen DC cannot be had, 96 is used.
    const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : kDesignDpi;
    if (screen != nullptr) {
        ReleaseDC(nullptr, screen);
    }
    return ValidDpi(dpi);
}

int MonitorDpi(HWND window) {
    static const auto forMonitor = ShcoreFunction<TGetDpiForMonitor>("GetDpiForMonitor");
    UINT x = 0, y = 0;
    constexpr int kEffectiveDpi = 0; // MDT_EFFECTIVE_DPI
    if (forMonitor != nullptr && window != nullptr &&
        SUCCEEDED(forMonitor(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), kEffectiveDpi, &x, &y)) && y > 0) {
        return static_cast<int>(y);
    }
    return 0;
}

bool MonitorInfoNear(const RECT& rect, MONITORINFO& info) {
    info = {};
    info.cbSize = sizeof info;
    return GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &info) != FALSE;
}

} // namespace

int SystemDpi() {
    if (const int forced = dpiOverride.load(); forced > 0) {
        return forced;
    }
    return PlatformSystemDpi();
}

int WindowDpi(HWND window) {
    if (const int forced = dpiOverride.load(); forced > 0) {
        return forced;
    }
    // Windows 8.1 and the first Windows 10 tell a window's new DPI only by WM_DPICHANGED.
    if (const auto told = reinterpret_cast<INT_PTR>(window != nullptr ? GetPropW(window, kDpiProperty) : nullptr);
        told > 0) {
        return static_cast<int>(told);
    }
    static const auto forWindow = User32Function<TGetDpiForWindow>("GetDpiForWindow");
    if (forWindow != nullptr && window != nullptr) {
        if (const UINT dpi = forWindow(window); dpi > 0) {
            return static_cast<int>(dpi);
        }
    }
    // Past the property and GetDpiForWindow, the monitor's DPI is used, then the system's.
    if (const int dpi = MonitorDpi(window); dpi > 0) {
        return dpi;
    }
    return SystemDpi();
}

void SetDpiOverride(int dpi) {
    dpiOverride.store(dpi > 0 ? dpi : 0);
}

int ScaleToDpi(int value, int dpi) {
    // MulDiv rounds to the nearest value: ScaleToDpi(16, 120) is 20, and ScaleToDpi(5, 0) scales
    // at 96 and gives 5.
    return MulDiv(value, ValidDpi(dpi), kDesignDpi);
}

SIZE FrameSizeForDpi(SIZE client, DWORD style, bool menu, DWORD exStyle, int dpi) {
    dpi = ValidDpi(dpi);
    RECT frame = {0, 0, client.cx, client.cy};
    static const auto forDpi = User32Function<TAdjustWindowRectExForDpi>("AdjustWindowRectExForDpi");
    if (forDpi != nullptr && forDpi(&frame, style, menu, exStyle, static_cast<UINT>(dpi))) {
        return {frame.right - frame.left, frame.bottom - frame.top};
    }
    // Older systems give the frame at their own DPI; it grows with the scale as the captions do.
    AdjustWindowRectEx(&frame, style, menu, exStyle);
    // Only the frame's extra size is rescaled; the client size stays as given. For example, a
    // 200-pixel client whose frame adds 16 on a 96-DPI system becomes 200 + 24 at 144.
    const int own = PlatformSystemDpi();
    return {client.cx + MulDiv(frame.right - frame.left - client.cx, dpi, own),
            client.cy + MulDiv(frame.bottom - frame.top - client.cy, dpi, own)};
}

LOGFONTW MessageFontForDpi(int dpi) {
    dpi = ValidDpi(dpi);
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof metrics;
    static const auto forDpi = User32Function<TSystemParametersInfoForDpi>("SystemParametersInfoForDpi");
    if (forDpi != nullptr && forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, static_cast<UINT>(dpi))) {
        return metrics.lfMessageFont;
    }
    // The plain call gives the font at the system's DPI.
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        // When the metrics cannot be read, the fallback is an 11-pixel Tahoma, which is then
        // scaled like the real font.
        metrics.lfMessageFont.lfHeight = -11;
        lstrcpynW(metrics.lfMessageFont.lfFaceName, L"Tahoma", LF_FACESIZE);
    }
    // MulDiv keeps the sign of the negative character height: -12 on a 96-DPI system becomes -18
    // at 144.
    metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, dpi, PlatformSystemDpi());
    return metrics.lfMessageFont;
}

int SmallIconSize(int dpi) {
    static const auto forDpi = User32Function<TGetSystemMetricsForDpi>("GetSystemMetricsForDpi");
    if (forDpi != nullptr) {
        if (const int size = forDpi(SM_CXSMICON, static_cast<UINT>(ValidDpi(dpi))); size > 0) {
            return size;
        }
    }
    // 16 is the small icon's size at 96 DPI.
    return ScaleToDpi(16, dpi);
}

HICON LoadSmallIcon(HINSTANCE module, const wchar_t* name, int dpi) {
    const int size = SmallIconSize(dpi);
    HICON icon = static_cast<HICON>(LoadImageW(module, name, IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    // If the sized load fails, LoadIconW gives the icon at the standard size.
    return icon != nullptr ? icon : LoadIconW(module, name);
}

void ApplyDpiChange(HWND window, WPARAM wParam, LPARAM suggested) {
    // The new DPI is stored before SetWindowPos. That way, the WM_SIZE the move sends already sees
    // the new scale through WindowDpi.
    if (const int dpi = HIWORD(wParam); dpi > 0) {
        SetPropW(window, kDpiProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(dpi)));
    }
    const RECT* rect = reinterpret_cast<const RECT*>(suggested);
    if (rect != nullptr) {
        SetWindowPos(window, nullptr, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

RECT WorkAreaNear(const RECT& rect) {
    if (workAreaOverridden) {
        return workAreaOverride;
    }
    MONITORINFO info;
    if (MonitorInfoNear(rect, info)) {
        return info.rcWork;
    }
    // Without monitor info, the primary monitor's work area from SPI_GETWORKAREA is used. If that
    // call fails too, the rectangle stays all zero.
    RECT area = {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

void SetWorkAreaOverride(const RECT* area) {
    workAreaOverridden = area != nullptr;
    workAreaOverride = area != nullptr ? *area : RECT{};
}

RECT KeptWithin(RECT rect, const RECT& area) {
    // Width and height are capped at the area's first. The left edge is then pulled back so the
    // right edge fits, and pushed forward to the area's left, which wins when both apply. For
    // example, 900..1100 in an area of 0..1000 becomes 800..1000.
    const LONG width = std::min(rect.right - rect.left, area.right - area.left);
    const LONG height = std::min(rect.bottom - rect.top, area.bottom - area.top);
    const LONG left = std::max(std::min(rect.left, area.right - width), area.left);
    const LONG top = std::max(std::min(rect.top, area.bottom - height), area.top);
    return {left, top, left + width, top + height};
}

POINT WorkspaceOffset(const RECT& rect) {
    MONITORINFO info;
    // For example, a taskbar 40 pixels wide on the monitor's left edge gives {40, 0}. Without
    // monitor info the monitor is all zero, so the offset is the work area's own corner.
    const RECT monitor = MonitorInfoNear(rect, info) ? info.rcMonitor : RECT{};
    const RECT work = WorkAreaNear(rect);
    return {work.left - monitor.left, work.top - monitor.top};
}
