/*
 * For every DPI in kTestDpis, checks that small icons, the message font and the drawing font scale
 * linearly from their size at kDesignDpi. It also checks that KeptWithin moves and cuts a
 * rectangle onto a work area, and that a DPI change gives the window its new DPI while the outer
 * frame grows with the DPI. Two local helpers measure real GDI objects, so font heights and icon
 * widths are compared in actual pixels.
 */
#include "display/win32/Dpi.h"

#include <gtest/gtest.h>

#include "display/PlovaFonts.h"
#include "display/win32/OwnedHandle.h"
#include "tests/support/DpiOverride.h"

namespace {

// Reads the icon width from its mask bitmap. GetIconInfo hands the caller a mask bitmap and, for
// colour icons, a colour bitmap, and both must be deleted. A null icon or a failed lookup gives 0,
// which fails the comparison instead of crashing.
int IconWidth(HICON icon) {
    ICONINFO info = {};
    if (icon == nullptr || !GetIconInfo(icon, &info)) {
        return 0;
    }
    BITMAP bitmap = {};
    GetObjectW(info.hbmMask, sizeof bitmap, &bitmap);
    DeleteObject(info.hbmMask);
    if (info.hbmColor != nullptr) {
        DeleteObject(info.hbmColor);
    }
    return bitmap.bmWidth;
}

// Measures a font's real pixel height by selecting it into a screen DC that is held only for this
// measurement.
LONG FontHeight(HFONT font) {
    const TOwnedWindowDC dc = GetOwnedWindowDC(nullptr);
    TSelectObject select(dc.Get(), font);
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc.Get(), &metrics);
    return metrics.tmHeight;
}

} // namespace

TEST(Dpi, SmallIconsAndFontsGrowWithTheScale) {
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    for (const int dpi : kTestDpis) {
        SCOPED_TRACE(dpi);
        EXPECT_EQ(SmallIconSize(dpi), ScaleToDpi(16, dpi));
        const HICON icon = LoadSmallIcon(user32, MAKEINTRESOURCEW(32512), dpi); // the application icon
        EXPECT_EQ(IconWidth(icon), SmallIconSize(dpi));
        DestroyIcon(icon);
        const LOGFONTW description = MessageFontForDpi(dpi);
        // MulDiv rounds the scaled design height, e.g. -12 at 144 DPI gives -12*144/96 = -18.
        EXPECT_EQ(description.lfHeight, MulDiv(MessageFontForDpi(kDesignDpi).lfHeight, dpi, kDesignDpi));
        // Rasterized heights may drift from the exact scale by rounding, hence the 2 pixel
        // tolerance.
        EXPECT_NEAR(FontHeight(FontHandle(kDrawingFont, dpi)),
                    MulDiv(FontHeight(FontHandle(kDrawingFont)), dpi, kDesignDpi), 2);
    }
}

TEST(Dpi, KeptWithinMovesAndShrinksARectangleOntoTheArea) {
    const RECT area = {0, 40, 1280, 1024}; // a taskbar at the top
    const struct {
        RECT Given, Kept;
    } cases[] = {
        {{100, 200, 500, 600}, {100, 200, 500, 600}},      // already on it
        {{-20, 10, 380, 410}, {0, 40, 400, 440}},          // above and left of it
        {{1100, 900, 1500, 1300}, {880, 624, 1280, 1024}}, // beyond the right and bottom
        {{-92, 50, 1372, 700}, {0, 50, 1280, 700}},        // wider than the area
        {{100, 0, 600, 1100}, {100, 40, 600, 1024}},       // taller than the area
    };
    // A rectangle that fits is moved and keeps its size, e.g. the 400x400 one at 1100,900 moves
    // left 220 and up 276 so it meets 1280 and 1024. A side longer than the area is cut to the
    // area on that axis only.
    for (const auto& c : cases) {
        const RECT kept = KeptWithin(c.Given, area);
        EXPECT_TRUE(EqualRect(&kept, &c.Kept))
            << kept.left << "," << kept.top << "," << kept.right << "," << kept.bottom;
    }
}

TEST(Dpi, ADpiChangeTellsTheWindowItsDpiAndTheFrameGrowsWithIt) {
    const HWND window =
        CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 10, 20, 300, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    // 168 is passed in both words of wParam as the new DPI; lParam 0 gives no suggested rectangle.
    ApplyDpiChange(window, MAKEWPARAM(168, 168), 0); // no rectangle: the window stays
    EXPECT_EQ(WindowDpi(window), 168);
    RECT rect = {};
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.left, 10);
    DestroyWindow(window);
    // Returns the outer size for a 300x200 client area. Caption and borders make it taller than
    // 200 at 96 DPI, and the added part grows at 192.
    const SIZE at96 = FrameSizeForDpi({300, 200}, WS_OVERLAPPEDWINDOW, false, 0, 96);
    const SIZE at192 = FrameSizeForDpi({300, 200}, WS_OVERLAPPEDWINDOW, false, 0, 192);
    EXPECT_GT(at96.cy, 200);
    EXPECT_GT(at192.cy - 200, at96.cy - 200);
}
