// The control's window procedures: the subclass procedure of its own windows and the reflecting
// subclass of its parent, both behind the exception barrier.

#include "main/controls/WidgetControl.h"

#include <commctrl.h>

#include "display/win32/ErrorReport.h"

namespace {

TShiftState MouseShiftState(WPARAM flags) {
    TShiftState shift = 0;
    if (flags & MK_SHIFT) {
        shift |= ssShift;
    }
    if (flags & MK_CONTROL) {
        shift |= ssCtrl;
    }
    // Alt is not among the mouse message's flags, so it is read from the keyboard state instead.
    if (GetKeyState(VK_MENU) < 0) {
        shift |= ssAlt;
    }
    if (flags & MK_LBUTTON) {
        shift |= ssLeft;
    }
    if (flags & MK_RBUTTON) {
        shift |= ssRight;
    }
    if (flags & MK_MBUTTON) {
        shift |= ssMiddle;
    }
    return shift;
}

} // namespace

// ---- message plumbing ----------------------------------------------------------------------

LRESULT TWidgetControl::Forward(TWidgetEvent& event) {
    // Calls the next procedure at most once per event; later calls only return the stored result,
    // and Dispatch and SubclassProc read Forwarded to skip a second default call.
    if (!event.Forwarded) {
        event.Forwarded = true;
        event.Result = DefSubclassProc(event.Window, event.Message, event.WParam, event.LParam);
    }
    return event.Result;
}

void TWidgetControl::DropQueuedChar(const TWidgetEvent& event) {
    // Only the character of this very key: the same scan code in the same window.
    const LPARAM scanCode = event.LParam & 0x00FF0000;
    const UINT ranges[][2] = {{WM_CHAR, WM_DEADCHAR}, {WM_SYSCHAR, WM_SYSDEADCHAR}};
    for (const auto& range : ranges) {
        MSG queued;
        // Peeked first without removing, so that a character of another key stays queued; only the
        // first match is taken.
        if (PeekMessageW(&queued, event.Window, range[0], range[1], PM_NOREMOVE) &&
            (queued.lParam & 0x00FF0000) == scanCode) {
            PeekMessageW(&queued, event.Window, range[0], range[1], PM_REMOVE);
            return;
        }
    }
}

bool TWidgetControl::PopupMenuAt(const TMenuList* menu, POINT client) {
    if (menu == nullptr) {
        return false;
    }
    ClientToScreen(handle_, &client);
    return menu->PopupAtCursor(handle_, client);
}

void TWidgetControl::MoveFocus(bool backwards) {
    HWND root = GetAncestor(handle_, GA_ROOT);
    HWND next = GetNextDlgTabItem(root, handle_, backwards);
    // No move when the root window has no other tab stop.
    if (next != nullptr && next != handle_) {
        ::SetFocus(next);
    }
}

// Answers nothing, so Dispatch goes on to CommonMessage.
std::optional<LRESULT> TWidgetControl::WidgetMessage(TWidgetEvent&) {
    return std::nullopt;
}

// Of the notifications reflected from the parent, only the colour messages get an answer here.
std::optional<LRESULT> TWidgetControl::Notification(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
        return ColourMessage(reinterpret_cast<HDC>(wParam));
    default:
        return std::nullopt;
    }
}

std::optional<LRESULT> TWidgetControl::ColourMessage(HDC dc) {
    if (!brush_) {
        // The brush is made once, on first use, and kept for later messages.
        brush_.Reset(CreateSolidBrush(color_));
    }
    SetBkColor(dc, color_);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    return reinterpret_cast<LRESULT>(brush_.Get());
}

void TWidgetControl::Unpack(TWidgetEvent& event) const {
    switch (event.Message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
        event.Kind = (event.Message == WM_KEYDOWN || event.Message == WM_SYSKEYDOWN) ? weKeyPress : weKeyRelease;
        event.Shift = CurrentShiftState();
        // Bit 24 of lParam marks an extended key.
        event.Key = KeyCodeFromVirtualKey(static_cast<unsigned>(event.WParam), (event.LParam & (1 << 24)) != 0,
                                          (event.Shift & ssShift) != 0);
        return;
    case WM_CHAR:
        event.Kind = weChar;
        event.Char = static_cast<wchar_t>(event.WParam);
        return;
    // Right and middle double clicks count as presses; only the left one is its own kind.
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        event.Kind = weMousePress;
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        event.Kind = weMouseRelease;
        break;
    case WM_LBUTTONDBLCLK:
        event.Kind = weDoubleClick;
        break;
    case WM_MOUSEMOVE:
        event.Kind = weMouseMove;
        break;
    default:
        event.Kind = weOther;
        return;
    }
    switch (event.Message) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        event.Button = mbRight;
        break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        event.Button = mbMiddle;
        break;
    default:
        event.Button = mbLeft;
    }
    event.Shift = MouseShiftState(event.WParam);
    // Client coordinates are signed 16-bit values; from a part window they are mapped into the
    // main window's client area.
    event.Position = {static_cast<short>(LOWORD(event.LParam)), static_cast<short>(HIWORD(event.LParam))};
    if (event.Window != handle_) {
        MapWindowPoints(event.Window, handle_, &event.Position, 1);
    }
}

std::optional<LRESULT> TWidgetControl::CommonMessage(TWidgetEvent& event) {
    switch (event.Message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // Focus is reported only for the main part, and forwarded first so that the native control
        // holds the focus before OnEnter or OnExit runs.
        if (event.Part == wpMain && !FocusFromNotifications) {
            Forward(event);
            const TObjectEvent& handler = event.Message == WM_SETFOCUS ? OnEnter : OnExit;
            if (handler) {
                handler(this);
            }
            return event.Result;
        }
        return std::nullopt;
    case WM_SETCURSOR:
        // Only over the client area.
        if (cursor_ != nullptr && LOWORD(event.LParam) == HTCLIENT) {
            ::SetCursor(cursor_);
            return TRUE;
        }
        return std::nullopt;
    case WM_MOUSELEAVE:
        // Cleared so that the next mouse move arms tracking again and fires OnMouseEnter.
        tracking_ = false;
        if (OnMouseLeave) {
            OnMouseLeave(this);
        }
        return std::nullopt;
    case WM_CONTEXTMENU: {
        // The native edit's own menu would bypass the clipboard rules of ours: never shown.
        POINT at{static_cast<short>(LOWORD(event.LParam)), static_cast<short>(HIWORD(event.LParam))};
        if (PopupMenu != nullptr) {
            // A menu asked for from the keyboard carries -1, -1; it then opens at the client
            // area's top left.
            if (at.x == -1 && at.y == -1) {
                at = {0, 0};
                ClientToScreen(handle_, &at);
            }
            PopupMenu->PopupAtCursor(handle_, at);
        }
        // Answered with 0 even without a menu, so no other menu is shown.
        return 0;
    }
    case WM_GETDLGCODE: {
        const LRESULT code = Forward(event);
        const MSG* message = reinterpret_cast<const MSG*>(event.LParam);
        // The native answer comes first; DialogCode adjusts it for the message being checked, when
        // one is given.
        return message != nullptr ? DialogCode(*message, code) : code;
    }
    default:
        return std::nullopt;
    }
}

// Returns true when event.Result is the answer. The order is destruction, unpacking, plain
// messages through WidgetMessage and CommonMessage, then Tab, mouse tracking, the filter and a
// replaced character.
bool TWidgetControl::Dispatch(TWidgetEvent& event) {
    if (event.Message == WM_NCDESTROY) {
        Forward(event);
        // Forwarded first, so the native window finishes its own teardown before the control
        // detaches.
        Detach(event.Window);
        return true;
    }
    Unpack(event);
    if (event.Kind == weOther) {
        std::optional<LRESULT> answer = WidgetMessage(event);
        if (!answer) {
            answer = CommonMessage(event);
        }
        if (answer) {
            event.Result = *answer;
            return true;
        }
        return event.Forwarded;
    }
    // Tab or Shift+Tab without Ctrl or Alt moves the focus unless the control wants the key; its
    // queued character is dropped so it is never typed.
    if (event.Kind == weKeyPress && (event.Key == keyTab || event.Key == keyBacktab) &&
        (event.Shift & (ssCtrl | ssAlt)) == 0 && !WantKey(event.Key)) {
        DropQueuedChar(event);
        MoveFocus(event.Key == keyBacktab);
        return true;
    }
    if (event.Kind == weMouseMove && !tracking_) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, event.Window, 0};
        // tracking_ holds whether a leave notice is armed, so OnMouseEnter fires once per entry.
        tracking_ = TrackMouseEvent(&track) != FALSE;
        if (OnMouseEnter) {
            OnMouseEnter(this);
        }
    }
    // Kept so that a filter that replaces the character is noticed: the new one is forwarded in
    // its place.
    const wchar_t typed = event.Char;
    if (EventFilter(event)) {
        if (event.Kind == weKeyPress) {
            // A consumed key press also loses its queued character.
            DropQueuedChar(event);
        }
        if (!event.Forwarded) {
            event.Result = 0;
        }
        return true;
    }
    if (event.Forwarded) {
        return true;
    }
    if (event.Kind == weChar && event.Char != typed) {
        event.WParam = event.Char;
        Forward(event);
        return true;
    }
    return false;
}

TWidgetControl* TWidgetControl::FromWindow(HWND window) {
    // Another program's window may carry a property of the same name: only this thread's count.
    return window != nullptr && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId()
               ? static_cast<TWidgetControl*>(GetPropW(window, ControlProperty))
               : nullptr;
}

LRESULT CALLBACK TWidgetControl::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR part,
                                              DWORD_PTR control) {
    // The part comes in the subclass ID and the control in the reference data; an exception in
    // Dispatch yields false through Guarded.
    TWidgetEvent event;
    event.Part = static_cast<TWidgetPart>(part);
    event.Window = window;
    event.Message = message;
    event.WParam = wParam;
    event.LParam = lParam;
    auto* self = reinterpret_cast<TWidgetControl*>(control);
    const bool done = Guarded([&] { return self->Dispatch(event); }, false);
    if (done || event.Forwarded) {
        return event.Result;
    }
    // Not handled and not forwarded: the default procedure answers.
    return DefSubclassProc(window, message, wParam, lParam);
}

LRESULT CALLBACK TWidgetControl::ReflectProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                             DWORD_PTR) {
    TWidgetControl* control = nullptr;
    switch (message) {
    case WM_NCDESTROY:
        // The parent's subclass is removed as the parent goes away.
        RemoveWindowSubclass(window, ReflectProc, id);
        break;
    case WM_COMMAND:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
        control = FromWindow(reinterpret_cast<HWND>(lParam));
        break;
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // Menu items are drawn and measured by their menu, not by a control.
        if (item->CtlType != ODT_MENU) {
            control = FromWindow(item->hwndItem);
        }
        break;
    }
    case WM_MEASUREITEM: {
        const auto* item = reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam);
        if (item->CtlType != ODT_MENU) {
            // During creation a measure request can arrive before the window can be found, so the
            // control being created is matched by its ID first.
            control = (Creating != nullptr && static_cast<UINT>(Creating->id_) == item->CtlID)
                          ? Creating
                          : FromWindow(GetDlgItem(window, static_cast<int>(item->CtlID)));
        }
        break;
    }
    default:
        break;
    }
    if (control != nullptr) {
        const std::optional<LRESULT> answer =
            Guarded([&] { return control->Notification(message, wParam, lParam); }, std::optional<LRESULT>());
        if (answer) {
            return *answer;
        }
    }
    return DefSubclassProc(window, message, wParam, lParam);
}
