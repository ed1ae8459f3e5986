/*
 * Forms are top-level kit windows of one registered class: each window holds a TFormRef pointing
 * to its TForm, and FormHandler routes every message to the form's virtual OnMessage. A form is
 * created hidden and centred at the system DPI. ApplyLayout then lets Design place the controls,
 * sizes the frame to hold them, keeps it on the work area and gives a fixed form scroll bars for
 * what does not fit. ShowModal runs its own message loop while the thread's other windows are
 * disabled, and Close ends that loop by setting ModalResult. Fonts are cached per DPI for the
 * whole run.
 */
#include "main/Forms.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "core/Exceptions.h"
#include "display/win32/Dpi.h"
#include "display/win32/OwnedHandle.h"
#include "display/win32/WindowKit.h"
#include "main/controls/ScrollRequest.h"

const wchar_t* const TForm::ClassName = L"QvMainForm";

namespace {

// The kit owns a pointer to the form; the form itself belongs to the program.
struct TFormRef {
    // Cleared by ~TForm before it destroys the window; the kit frees this holder, never the form.
    TForm* Form;
};

int RoundHalfEven(double value) {
    return static_cast<int>(std::nearbyint(value)); // the default rounding mode is to nearest, ties to even
}

} // namespace

// window_ is valid from the first message of creation until WM_NCDESTROY, so calls made during
// CreateWindowEx work, and Showing and the ShowModal loop see a destroyed window as gone.
LRESULT FormHandler(TForm& form, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        form.window_ = window;
    }
    if (message == WM_NCDESTROY) {
        form.window_ = nullptr;
    }
    return form.OnMessage(message, wParam, lParam);
}

namespace {

// A null form means ~TForm is running, and the messages of the destruction get only the default
// processing.
LRESULT RefHandler(TFormRef& ref, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (ref.Form == nullptr) {
        return KitDefault(window, message, wParam, lParam);
    }
    return FormHandler(*ref.Form, window, message, wParam, lParam);
}

} // namespace

// Worked example on a 1920 by 1080 desktop with a 501 by 300 window: left = 1419 / 2 = 709.5,
// which rounds to 710; top = 780 / 2 - 54 = 336.
POINT CentredOnDesktop(int width, int height) {
    RECT desktop = {};
    GetWindowRect(GetDesktopWindow(), &desktop);
    const double w = desktop.right - desktop.left;
    const double h = desktop.bottom - desktop.top;
    return {RoundHalfEven((w - width) / 2), RoundHalfEven((h - height) / 2 - h / 20)};
}

void FormsInit() {
    TKitClass windowClass;
    windowClass.Name = TForm::ClassName;
    // The system colour index plus one, which the window class accepts in place of a brush.
    windowClass.Background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.Icon = LoadIconW(GetModuleHandleW(nullptr), L"BOOKSS");
    KitRegister<TFormRef, RefHandler>(windowClass);
}

void FormsDone() {
    KitUnregisterClass(TForm::ClassName);
}

void ShowContextMenu(const TMenuList& menu, HWND owner, HWND control, LPARAM lParam) {
    POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // (-1, -1) marks a menu asked for from the keyboard; the menu then opens at the control's
    // top-left corner on the screen.
    if (at.x == -1 && at.y == -1) {
        at = {0, 0};
        ClientToScreen(control, &at);
    }
    menu.PopupAtCursor(owner, at);
}

HFONT FormFont(int dpi) {
    // One font per scale for the whole run: controls keep them selected.
    static std::map<int, TOwnedFont> fonts;
    auto found = fonts.find(dpi);
    if (found == fonts.end()) {
        const LOGFONTW description = MessageFontForDpi(dpi);
        found = fonts.emplace(dpi, TOwnedFont(CreateFontIndirectW(&description))).first;
    }
    // When font creation failed, the null entry stays cached and the stock GUI font is returned at
    // that DPI from then on.
    return found->second ? found->second.Get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

HFONT FormFont() {
    return FormFont(SystemDpi());
}

TForm::TForm(const TFormParams& params) : maximized_(params.Maximized) {
    designClient_ = {params.ClientWidth, params.ClientHeight};
    // Outer size for the design client size at the system DPI; ApplyLayout sizes it again for the
    // window's own DPI.
    const SIZE outer =
        FrameSizeForDpi(designClient_, params.Style, params.Menu != nullptr, params.ExStyle, SystemDpi());
    TKitWindowParams p;
    p.ClassName = ClassName;
    p.Title = params.Caption;
    p.Style = params.Style;
    p.ExStyle = params.ExStyle;
    p.Width = outer.cx;
    p.Height = outer.cy;
    const POINT origin = CentredOnDesktop(p.Width, p.Height);
    p.X = origin.x;
    p.Y = origin.y;
    p.Menu = params.Menu;
    if (KitCreateWindow(p, std::make_unique<TFormRef>(TFormRef{this})) == nullptr) {
        // The error is read before DestroyMenu can change it; the menu is destroyed because no
        // window took ownership of it.
        const DWORD error = GetLastError();
        if (params.Menu != nullptr) {
            DestroyMenu(params.Menu);
        }
        throw EOSError(error, L"Cannot create window \"" + std::wstring(params.Caption) + L"\"");
    }
}

TForm::~TForm() {
    if (window_ != nullptr) {
        if (TFormRef* ref = KitObject<TFormRef>(window_)) {
            ref->Form = nullptr; // no handler of a half-destroyed form runs
        }
        DestroyWindow(window_);
    }
}

std::wstring TForm::Caption() const {
    // One character more than the length for the terminator; the string is then cut to the count
    // actually copied.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window_)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window_, text.data(), static_cast<int>(text.size()))));
    return text;
}

void TForm::SetCaption(const std::wstring& caption) {
    SetWindowTextW(window_, caption.c_str());
}

void TForm::Centre() {
    RECT rect = {};
    GetWindowRect(window_, &rect);
    const POINT origin = CentredOnDesktop(rect.right - rect.left, rect.bottom - rect.top);
    SetWindowPos(window_, nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool TForm::Showing() const {
    return window_ != nullptr && IsWindowVisible(window_);
}

// Screen coordinates throughout; a maximised window's normal place is read and written in the
// placement's workspace coordinates, converted at that border only.
RECT TForm::NormalPlace() const {
    RECT place = {};
    if (!IsZoomed(window_)) {
        GetWindowRect(window_, &place);
        return place;
    }
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    GetWindowPlacement(window_, &placement);
    // rcNormalPosition is in workspace coordinates; the offset for that rectangle turns it into
    // screen coordinates, and SetNormalPlace subtracts the same offset.
    place = placement.rcNormalPosition;
    const POINT offset = WorkspaceOffset(place);
    OffsetRect(&place, offset.x, offset.y);
    return place;
}

void TForm::SetNormalPlace(RECT place) {
    if (!IsZoomed(window_)) {
        SetWindowPos(window_, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    GetWindowPlacement(window_, &placement);
    const POINT offset = WorkspaceOffset(place);
    OffsetRect(&place, -offset.x, -offset.y);
    placement.rcNormalPosition = place;
    // SW_HIDE for a hidden window, so setting the placement does not show it.
    placement.showCmd = IsWindowVisible(window_) ? SW_SHOWMAXIMIZED : SW_HIDE;
    // The window keeps the place the system maximised it to (Wine moves it otherwise).
    RECT maximised = {};
    GetWindowRect(window_, &maximised);
    SetWindowPlacement(window_, &placement);
    SetWindowPos(window_, nullptr, maximised.left, maximised.top, maximised.right - maximised.left,
                 maximised.bottom - maximised.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::ApplyLayout() {
    const int dpi = WindowDpi(window_);
    // Controls are placed as for an unscrolled client area, so the scroll position is reset before
    // Apply.
    ScrollTo({0, 0}); // the layout places the controls as for an unscrolled form
    content_ = Design.Apply(dpi, designClient_);
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE));
    // Measured without the scroll bar styles, so a bar shown now does not count as room for the
    // controls.
    SIZE outer =
        FrameSizeForDpi(content_, style & ~(WS_HSCROLL | WS_VSCROLL), GetMenu(window_) != nullptr, exStyle, dpi);
    RECT place = NormalPlace();
    // Before the first showing the window is placed by the centring rule, not where it stands.
    if (!shownOnce_) {
        const POINT centre = CentredOnDesktop(outer.cx, outer.cy);
        place = {centre.x, centre.y, centre.x + outer.cx, centre.y + outer.cy};
    }
    const RECT area = WorkAreaNear(place);
    if (Scrolls()) {
        // A scroll bar that has to show takes its room from the screen, not from the controls.
        const bool across = outer.cx > area.right - area.left, down = outer.cy > area.bottom - area.top;
        outer.cy += across ? GetSystemMetrics(SM_CYHSCROLL) : 0;
        outer.cx += down ? GetSystemMetrics(SM_CXVSCROLL) : 0;
    }
    const POINT origin = shownOnce_ ? POINT{place.left, place.top} : CentredOnDesktop(outer.cx, outer.cy);
    // The caption and the close box stay on the work area; what a fixed form then cannot show it
    // scrolls to.
    SetNormalPlace(KeptWithin({origin.x, origin.y, origin.x + outer.cx, origin.y + outer.cy}, area));
    UpdateScrollBars();
    Arrange(dpi);
}

bool TForm::Scrolls() const {
    // A resizable form fits its views to the window instead.
    return (GetWindowLongPtrW(window_, GWL_STYLE) & WS_THICKFRAME) == 0;
}

void TForm::UpdateScrollBars() {
    // Setting the scroll info can show or hide a bar, which resizes the client area and sends
    // WM_SIZE back here; the flag stops that from recursing.
    if (!Scrolls() || updatingBars_) {
        return;
    }
    updatingBars_ = true;
    // Twice: a bar that appears takes room from the other direction.
    for (int pass = 0; pass < 2; ++pass) {
        RECT client = {};
        GetClientRect(window_, &client);
        for (const int bar : {SB_HORZ, SB_VERT}) {
            SCROLLINFO info = {};
            info.cbSize = sizeof info;
            info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
            // Range 0 to content minus one with a page the size of the client; a page that covers
            // the whole range makes the system hide the bar.
            info.nMax = (bar == SB_HORZ ? content_.cx : content_.cy) - 1;
            info.nPage = static_cast<UINT>(bar == SB_HORZ ? client.right : client.bottom);
            info.nPos = bar == SB_HORZ ? scrolled_.x : scrolled_.y;
            SetScrollInfo(window_, bar, &info, TRUE);
        }
    }
    updatingBars_ = false;
    RECT client = {};
    GetClientRect(window_, &client);
    // Clamps the position to what can still be scrolled: with content 1000, client 700 and
    // position 400, the new position is 300.
    ScrollTo({std::min<LONG>(scrolled_.x, std::max<LONG>(content_.cx - client.right, 0)),
              std::min<LONG>(scrolled_.y, std::max<LONG>(content_.cy - client.bottom, 0))});
}

void TForm::ScrollTo(POINT to) {
    // Negative positions become 0; an unchanged position does nothing.
    to = {std::max<LONG>(to.x, 0), std::max<LONG>(to.y, 0)};
    if (to.x == scrolled_.x && to.y == scrolled_.y) {
        return;
    }
    // The children move by the old position minus the new one: going from 0 to 40 moves them 40
    // pixels left.
    ScrollWindowEx(window_, scrolled_.x - to.x, scrolled_.y - to.y, nullptr, nullptr, nullptr, nullptr,
                   SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    scrolled_ = to;
    SetScrollPos(window_, SB_HORZ, to.x, TRUE);
    SetScrollPos(window_, SB_VERT, to.y, TRUE);
}

void TForm::ScrollBarMoved(int bar, int code) {
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(window_, bar, &info);
    int to = 0;
    // The line step is Design's scale applied to 16; nothing moves unless ScrollRequestTarget
    // returns true.
    if (ScrollRequestTarget(info, info.nTrackPos, static_cast<WORD>(code), Design.Scale().Y(16), to)) {
        ScrollTo(bar == SB_HORZ ? POINT{to, scrolled_.y} : POINT{scrolled_.x, to});
    }
}

int TForm::AddToDesign(TWidgetControl& control, TDesignRect rect, int container) {
    // Registered as plain first, then tied to the widget, which takes over its font and bounds.
    const int item = Design.Add(control.Handle(), rect, TLayoutKind::Plain, container);
    Design.SetWidget(item, control);
    return item;
}

void TForm::DpiChanged(WPARAM dpi, LPARAM suggested) {
    ApplyDpiChange(window_, dpi, suggested);
    shownOnce_ = true; // the new place is the system's, not the centring rule's
    ApplyLayout();
}

void TForm::Show() {
    // shownOnce_ is set before the window appears, so a layout from OnShown keeps the window where
    // it stands.
    OnShow();
    shownOnce_ = true;
    ShowWindow(window_, maximized_ ? SW_SHOWMAXIMIZED : SW_SHOW);
    SetForegroundWindow(window_);
    OnShown();
}

void TForm::Hide() {
    // OnHide runs only when a visible window was actually hidden.
    if (Showing()) {
        ShowWindow(window_, SW_HIDE);
        OnHide();
    }
}

void TForm::Close() {
    // A modeless form is hidden at once; a modal one only marks the end of its loop.
    if (!modal_) {
        Hide();
        return;
    }
    // Hidden by ShowModal once the other windows are enabled again: hidden while they are
    // disabled, it would hand the activation to another program.
    if (ModalResult == 0) {
        ModalResult = IDCANCEL;
    }
}

int TForm::ShowModal() {
    // The other windows of this thread are disabled while the form is up.
    std::vector<HWND> disabled;
    // Only windows that are visible and enabled are collected, so the later re-enabling leaves
    // windows that were already disabled disabled.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM list) -> BOOL {
            if (IsWindowVisible(window) && IsWindowEnabled(window)) {
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&disabled));
    for (HWND window : disabled) {
        EnableWindow(window, FALSE);
    }
    ModalResult = 0;
    modal_ = true;
    Show();
    MSG message;
    bool quit = false;
    WPARAM quitCode = 0;
    // ModalResult is checked only after each dispatched message returns; a destroyed or hidden
    // window also ends the loop.
    while (ModalResult == 0 && window_ != nullptr && IsWindowVisible(window_)) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            // GetMessageW returns 0 for WM_QUIT, whose exit code is posted again after the loop;
            // on -1 the loop ends without posting anything.
            quit = got == 0;
            quitCode = message.wParam;
            break;
        }
        // IsDialogMessageW gives the form Tab and arrow navigation and turns Escape into IDCANCEL.
        if (!IsDialogMessageW(window_, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    modal_ = false;
    for (HWND window : disabled) {
        EnableWindow(window, TRUE);
    }
    // Hidden only after the other windows are enabled again.
    Hide();
    if (quit) {
        PostQuitMessage(static_cast<int>(quitCode));
    }
    // IDCANCEL when the loop ended with no result: quit, error, destruction or hiding.
    return ModalResult != 0 ? ModalResult : IDCANCEL;
}

LRESULT TForm::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_CLOSE:
        OnCloseQuery();
        // Returning without the default processing keeps the window from being destroyed, so the
        // form can be shown again.
        return 0;
    case WM_ACTIVATE:
        Activated(LOWORD(wParam) != WA_INACTIVE);
        return 0;
    case WM_DPICHANGED:
        DpiChanged(wParam, lParam);
        return 0;
    case WM_SIZE:
        // Minimising leaves no client area, and the bars are left as they were.
        if (wParam != SIZE_MINIMIZED) {
            UpdateScrollBars();
        }
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
        // The form's own bars; a scroll bar control's message names the control.
        if (lParam == 0) {
            ScrollBarMoved(message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam));
            return 0;
        }
        return Default(message, wParam, lParam);
    default:
        return Default(message, wParam, lParam);
    }
}

void TForm::OnCommand(int id, int, HWND) {
    if (id == IDCANCEL) {
        Close(); // Escape, which the dialog keys turn into IDCANCEL
    }
}

void TForm::Activated(bool active) {
    if (!active) {
        const HWND focus = GetFocus();
        if (focus != nullptr && IsChild(window_, focus)) {
            // Remembered only if the focus is inside this form, so focus lost to another program's
            // window is not recorded.
            ActiveControl = focus;
        }
        return;
    }
    // Falls back to the form itself when the remembered control is gone or belongs elsewhere.
    SetFocus(ActiveControl != nullptr && IsChild(window_, ActiveControl) ? ActiveControl : window_);
}

void TForm::OnCloseQuery() {
    Close();
}

LRESULT TForm::Default(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window_, message, wParam, lParam);
}

HWND TForm::AddChild(const wchar_t* className, const wchar_t* text, DWORD style, int x, int y, int width, int height,
                     int id, DWORD exStyle) {
    // Every child is visible, and its id is passed in the menu argument, as child windows require.
    HWND child = CreateWindowExW(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, window_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    if (child == nullptr) {
        const DWORD error = GetLastError();
        throw EOSError(error, L"Cannot create control \"" + std::wstring(text) + L"\"");
    }
    // FALSE: no redraw here, because the layout moves the control afterwards.
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(FormFont()), FALSE);
    return child;
}

HWND TForm::AddButton(const wchar_t* caption, int x, int y, int width, int height, int id) {
    return AddChild(L"BUTTON", caption, WS_TABSTOP | BS_PUSHBUTTON, x, y, width, height, id);
}

HWND TForm::AddLabel(const wchar_t* caption, int x, int y, int width, int height, int id) {
    return AddChild(L"STATIC", caption, SS_LEFT, x, y, width, height, id);
}
