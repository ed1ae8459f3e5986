// Every window of the main program in both interface languages at 100, 125 and 150 %: each
// caption fits its control as the control draws it, sibling controls overlap only where one holds
// the other, and the form holds its controls. At 100, 150 and 200 % every window opens on the work
// area of the 1280 x 1024 screen. The list's rows hold their font.

#include "main/FormLayout.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/GlobalCustoms.h"
#include "display/win32/Dpi.h"
#include "display/win32/OwnedHandle.h"
#include "main/About.h"
#include "main/Adjustment.h"
#include "main/GP.h"
#include "main/Help.h"
#include "main/Main.h"
#include "main/MainDictHandler.h"
#include "tests/main/MainTestSupport.h"
#include "tests/support/DpiOverride.h"
#include "tests/support/OpenDictionaries.h"
#include "tests/support/TestCustoms.h"

namespace {

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

RECT RectIn(HWND window, HWND parent) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool Holds(const RECT& outer, const RECT& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// How the control draws its caption: the flags of DrawTextW that its class uses for its style;
// false for a control that draws no text.
bool CaptionFlags(HWND control, UINT& flags) {
    const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
    flags = DT_EXPANDTABS;
    if (ClassOf(control) == L"Static") {
        switch (style & SS_TYPEMASK) {
        case SS_LEFT:
            flags |= DT_LEFT | DT_WORDBREAK;
            break;
        case SS_CENTER:
            flags |= DT_CENTER | DT_WORDBREAK;
            break;
        case SS_RIGHT:
            flags |= DT_RIGHT | DT_WORDBREAK;
            break;
        case SS_LEFTNOWORDWRAP:
            flags |= DT_LEFT;
            break;
        case SS_SIMPLE:
            flags |= DT_SINGLELINE;
            break;
        default:
            return false;
        }
        flags |= (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
        flags |= (style & SS_CENTERIMAGE) ? DT_SINGLELINE | DT_VCENTER : 0;
        return true;
    }
    if (ClassOf(control) == L"Button" && !(style & (BS_BITMAP | BS_ICON))) {
        flags |= (style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
        return true;
    }
    return false;
}

// The least room the system draws beside a caption: the mark of a check box or radio button
// (13 pixels at 96 DPI), a push button's edges, a group box's corners.
int Beside(HWND control, int dpi) {
    if (ClassOf(control) != L"Button") {
        return 0;
    }
    switch (GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
        return 4;
    case BS_GROUPBOX:
        return 2 * ScaleToDpi(4, dpi);
    default:
        return ScaleToDpi(13, dpi);
    }
}

// The caption measured as the control draws it, within the room its client area leaves beside
// the mark or the edges.
void CheckCaption(HWND control, int dpi, const std::string& where) {
    UINT flags = 0;
    const std::wstring text = WindowText(control);
    if (text.empty() || !CaptionFlags(control, flags)) {
        return;
    }
    RECT client = {};
    GetClientRect(control, &client);
    const LONG room = client.right - Beside(control, dpi);
    RECT need = {0, 0, (flags & DT_WORDBREAK) ? room : 0, 0};
    const TOwnedWindowDC dc = GetOwnedWindowDC(control);
    TSelectObject select(dc.Get(), reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    DrawTextW(dc.Get(), text.c_str(), static_cast<int>(text.size()), &need, flags | DT_CALCRECT);
    const bool groupBox =
        (GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX && ClassOf(control) == L"Button";
    EXPECT_LE(need.right, room) << where << " \"" << text << "\"";
    if (!groupBox) {
        EXPECT_LE(need.bottom, client.bottom) << where << " \"" << text << "\"";
    }
}

// The up-down arrows belong to their number field.
bool PartOf(HWND a, HWND b) {
    return ClassOf(a) == L"msctls_updown32" && reinterpret_cast<HWND>(SendMessageW(a, UDM_GETBUDDY, 0, 0)) == b;
}

// What a window can show of its children: its client area, or as far as its scroll bars reach.
RECT Reach(HWND window) {
    RECT reach = {};
    GetClientRect(window, &reach);
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    for (const int bar : {SB_HORZ, SB_VERT}) {
        SCROLLINFO info = {};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_POS;
        if ((style & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)) && GetScrollInfo(window, bar, &info)) {
            LONG& end = bar == SB_HORZ ? reach.right : reach.bottom;
            end = std::max<LONG>(end, info.nMax + 1);
            OffsetRect(&reach, bar == SB_HORZ ? -info.nPos : 0, bar == SB_VERT ? -info.nPos : 0);
        }
    }
    return reach;
}

void CheckChildren(HWND parent, int dpi, const std::string& where) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    const RECT client = Reach(parent);
    for (size_t i = 0; i < children.size(); ++i) {
        const HWND a = children[i];
        CheckCaption(a, dpi, where);
        CheckChildren(a, dpi, where);
        if (!(GetWindowLongPtrW(a, GWL_STYLE) & WS_VISIBLE)) {
            continue;
        }
        const RECT ra = RectIn(a, parent);
        EXPECT_TRUE(Holds(client, ra)) << where << " out of reach in its parent: " << GetDlgCtrlID(a);
        for (size_t j = i + 1; j < children.size(); ++j) {
            const HWND b = children[j];
            if (!(GetWindowLongPtrW(b, GWL_STYLE) & WS_VISIBLE) || PartOf(a, b) || PartOf(b, a)) {
                continue;
            }
            const RECT rb = RectIn(b, parent);
            RECT common = {};
            if (IntersectRect(&common, &ra, &rb) && !Holds(ra, rb) && !Holds(rb, ra)) {
                ADD_FAILURE() << where << " controls " << GetDlgCtrlID(a) << " and " << GetDlgCtrlID(b) << " overlap: ("
                              << ra.left << "," << ra.top << "," << ra.right << "," << ra.bottom << ") (" << rb.left
                              << "," << rb.top << "," << rb.right << "," << rb.bottom << ")";
            }
        }
    }
}

class FormLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        dicts_.Open(TestDictImage(TatarEntries(), langTatar, L"Беренче"));
        dicts_.Open(TestDictImage(RussianEntries(), langRussian, L"Урысча"));
        customs_->CurDict = 0;
        customs_->CurEntry = 0;
    }

    TTestCustoms customs_;
    TOpenDictionaries dicts_;
};

// Every window of the main program, made for the interface language of the block.
struct TAllForms {
    explicit TAllForms(uint8_t language) : generator(static_cast<TLanguage>(language)) {
        settings.LocalizeCaptions(language);
        const TWorkingFolder working(BuiltFolder());
        about.FillAbout(language);
    }
    std::vector<std::pair<std::string, TForm*>> All() {
        return {{"main", &main},   {"dictionaries", &dictionaries}, {"settings", &settings}, {"help", &help},
                {"about", &about}, {"generator", &generator}};
    }
    TForm1 main;
    TForm3 dictionaries;
    TForm4 settings;
    TForm6 help;
    TForm7 about;
    TGP_Form generator;
};

std::string Where(const std::string& name, int dpi, uint8_t language) {
    return name + " " + std::to_string(dpi) + " dpi, language " + std::to_string(language);
}

} // namespace

TEST_F(FormLayoutTest, EveryCaptionFitsAndNoControlsOverlapAtEachScale) {
    for (const int dpi : kTestDpis) {
        const TDpiOverride scale(dpi);
        for (const uint8_t language : {langTatar, langRussian}) {
            customs_->UILanguage = language;
            TAllForms forms(language);
            for (const auto& [name, form] : forms.All()) {
                CheckChildren(form->Handle(), dpi, Where(name, dpi, language));
            }
        }
    }
}

// Shown on the 1280 x 1024 screen, even where the window needs more: the title bar with its close
// box lies on the work area, a resizable window fits it, and a fixed one reaches every control
// through its scroll bars.
TEST_F(FormLayoutTest, EveryWindowOpensWithItsTitleBarOnTheWorkAreaAndItsControlsWithinReach) {
    for (const int dpi : {96, 144, 192}) {
        const TDpiOverride scale(dpi);
        for (const uint8_t language : {langTatar, langRussian}) {
            customs_->UILanguage = language;
            TAllForms forms(language);
            for (const auto& [name, form] : forms.All()) {
                const std::string where = Where(name, dpi, language);
                const HWND window = form->Handle();
                form->Show();
                RECT outer = {}, client = {};
                GetWindowRect(window, &outer);
                GetClientRect(window, &client);
                MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
                const RECT area = WorkAreaNear(outer);
                TITLEBARINFO bar = {};
                bar.cbSize = sizeof bar;
                ASSERT_TRUE(GetTitleBarInfo(window, &bar)) << where;
                if (IsZoomed(window)) {
                    // The system puts a maximised window's frame (and Wine's title bar with it) just
                    // beyond the work area's edges; its client area must be on it.
                    EXPECT_TRUE(Holds(area, client)) << where << " maximised beyond the work area";
                } else {
                    EXPECT_TRUE(Holds(area, bar.rcTitleBar))
                        << where << ": title bar " << bar.rcTitleBar.left << "," << bar.rcTitleBar.top << ","
                        << bar.rcTitleBar.right << "," << bar.rcTitleBar.bottom;
                }
                if (GetWindowLongPtrW(window, GWL_STYLE) & WS_THICKFRAME) {
                    EXPECT_TRUE(Holds(area, IsZoomed(window) ? client : outer))
                        << where << " larger than the work area";
                }
                CheckChildren(window, dpi, where);
                form->Hide();
            }
        }
    }
}

// With the taskbar at the top, where the placement's coordinates and the screen's differ.
TEST_F(FormLayoutTest, AFormLaidOutAgainStaysWhereItWasUnderAWorkAreaOffTheScreensCorner) {
    const RECT area = {0, 40, 1280, 1024};
    const TWorkAreaOverride taskbar(area);
    TForm4 settings;
    settings.Show();
    RECT rect = {};
    GetWindowRect(settings.Handle(), &rect);
    EXPECT_GE(rect.top, area.top);
    SetWindowPos(settings.Handle(), nullptr, 100, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (const uint8_t language : {langTatar, langRussian, langTatar}) {
        settings.LocalizeCaptions(language);
        GetWindowRect(settings.Handle(), &rect);
        EXPECT_EQ(rect.left, 100) << int{language};
        EXPECT_EQ(rect.top, 200) << int{language};
    }
    TForm3 dictionaries; // maximised: its normal place is the placement's
    dictionaries.Show();
    WINDOWPLACEMENT first = {}, again = {};
    first.length = again.length = sizeof first;
    GetWindowPlacement(dictionaries.Handle(), &first);
    dictionaries.Hide();
    dictionaries.Show();
    GetWindowPlacement(dictionaries.Handle(), &again);
    EXPECT_TRUE(EqualRect(&first.rcNormalPosition, &again.rcNormalPosition));
}

TEST_F(FormLayoutTest, TheDictionariesListFillsTheMaximisedWindowAtEveryOpening) {
    TForm3 dictionaries;
    for (int opening = 1; opening <= 3; ++opening) {
        dictionaries.Show();
        EXPECT_TRUE(IsZoomed(dictionaries.Handle())) << opening;
        RECT client = {};
        GetClientRect(dictionaries.Handle(), &client);
        const RECT memo = RectIn(dictionaries.Memo->Handle(), dictionaries.Handle());
        const RECT panel = RectIn(dictionaries.Panel1, dictionaries.Handle());
        EXPECT_EQ(memo.right, client.right) << opening;
        EXPECT_EQ(memo.bottom, panel.top) << opening;
        EXPECT_EQ(panel.bottom, client.bottom) << opening;
        dictionaries.Hide();
    }
}

TEST_F(FormLayoutTest, ListRowsHoldTheirFontAtEachScale) {
    LONG atDesign = 0;
    for (const int dpi : kTestDpis) {
        const TDpiOverride scale(dpi);
        TForm1 main;
        const HWND row = main.Rows[0];
        const TOwnedWindowDC dc = GetOwnedWindowDC(row);
        TSelectObject select(dc.Get(), reinterpret_cast<HFONT>(SendMessageW(row, WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics = {};
        GetTextMetricsW(dc.Get(), &metrics);
        atDesign = atDesign == 0 ? metrics.tmHeight : atDesign;
        EXPECT_NEAR(metrics.tmHeight, MulDiv(atDesign, dpi, kDesignDpi), 2) << dpi; // the font follows the scale
        for (const HWND each : main.Rows) {
            RECT client = {};
            GetClientRect(each, &client);
            EXPECT_GE(client.bottom, metrics.tmAscent + metrics.tmDescent) << dpi;
        }
        RECT first = RectIn(main.Rows[0], main.Handle()), second = RectIn(main.Rows[1], main.Handle());
        EXPECT_GE(second.top, first.bottom) << dpi;
    }
}

TEST_F(FormLayoutTest, ADpiChangeLaysTheWindowOutAgainAtTheSuggestedPlace) {
    TForm4 settings;
    RECT before = {};
    GetClientRect(settings.Handle(), &before);
    // The message tells the new DPI: no system call is asked for it.
    RECT suggested = {40, 30, 500, 600};
    SendMessageW(settings.Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    RECT outer = {}, client = {};
    GetWindowRect(settings.Handle(), &outer);
    GetClientRect(settings.Handle(), &client);
    EXPECT_EQ(outer.left, 40);
    EXPECT_EQ(outer.top, 30);
    EXPECT_GT(client.right, before.right * 5 / 4);
    EXPECT_GT(client.bottom, before.bottom * 5 / 4);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(settings.Button1, WM_GETFONT, 0, 0)), FormFont(144));
}
