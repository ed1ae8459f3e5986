// Cards' messages: the window procedure with one handler per message, clicks on links and rows
// (the mouse itself through ViewMouse), keys, copying and the context menu.

#include <algorithm>
#include <string>

#include "core/GlobalCustoms.h"
#include "core/UILanguage.h"
#include "display/CardWindow.h"
#include "display/PlovaClipbrd.h"
#include "display/ShowTextHandler.h"
#include "display/TextFormat.h"
#include "display/ViewMouse.h"
#include "display/win32/ViewWindow.h"
#include "display/win32/WindowKit.h"

namespace {

// The command identifiers double as the menu item ids that CardWindow_CreateMenu appends.
// OnCommand compares WM_COMMAND's low word against them, so the two values must stay distinct.
constexpr UINT_PTR kCommandCopy = 0;
constexpr UINT_PTR kCommandSelectAll = 1;
// This is the width of each caption buffer in wide characters, terminator included, so a caption
// can hold at most 18 characters.
constexpr int32_t kMenuSlots = 19;

// The array is indexed first by CurrentUILanguage's value, which must be 0 or 1, then by the
// command (0 copy, 1 select all).
const wchar_t MenuCaptions[2][2][kMenuSlots] = {
    {L"Күчермә ясау", L"Бөтенесен билгеләү"},
    {L"Копировать", L"Выделить всё"},
};

// The link found by the last mouse move over a card.
TViewLink cardLink;

// The handle is stored in WM_NCCREATE, so this is only meaningful for messages that come after it.
HWND Hwnd(const TWindowData& w) {
    return static_cast<HWND>(w.Window);
}

// The main program shows that dictionary and entry, or starts.
void OpenInMainProgram(int32_t dict, int32_t entry) {
    // Without the shared block nothing happens. The dictionary and entry are written into the
    // block before RunMainProgram receives it.
    if (TGlobalCustoms* block = SharedCustoms()) {
        block->CurEntry = entry;
        block->CurDict = dict;
        RunMainProgram(*block);
    }
}

// An analysis row toggles by its Expanded flag, a title opens its dictionary with entry 0, and a
// headword opens its dictionary at its own entry. Any other line kind does nothing.
void ActOnLine(TWindowData& w, int32_t index) {
    const TDisplayLine& line = w.Layout.Line(index);
    switch (line.Kind) {
    case lkAnalysis:
        if (line.Expanded != 0) {
            CardWindow_CollapseRow(w, index);
        } else {
            CardWindow_ExpandRow(w, index);
        }
        break;
    case lkTitle:
        OpenInMainProgram(line.Dict, 0);
        break;
    case lkHeadword:
        OpenInMainProgram(line.Dict, line.Entry);
        break;
    default:
        break;
    }
}

// This receives the default processing's hit-test answer. Side and corner codes become HTNOWHERE,
// while HTTOP, HTBOTTOM and the rest pass through unchanged.
LRESULT OnNcHitTest(LRESULT answer) {
    // Only the top and bottom edges resize: the width follows the lines.
    switch (answer) {
    case HTLEFT:
    case HTRIGHT:
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT:
        return HTNOWHERE;
    default:
        return answer;
    }
}

// The caret is created anew each time focus is gained, at the layout's text height with width 0
// (the system's border width). It is placed at the stored caret position before it is shown.
void OnSetFocus(TWindowData& w) {
    w.Focused = 1;
    ShowText_Invalidate(w, false);
    CreateCaret(Hwnd(w), nullptr, 0, w.Layout.TextHeight);
    ShowText_SetCaret(w, w.CaretChar, w.CaretLine, true);
    ShowCaret(Hwnd(w));
}

// A caret belongs to the thread rather than the window, so it is destroyed when focus leaves.
void OnKillFocus(TWindowData& w) {
    DestroyCaret();
    w.Focused = 0;
}

// The caret is drawn inverted: painting over it while it shows would leave it turned around.
class THiddenCaret {
public:
    // hidden_ records whether HideCaret succeeded; it fails when the window has no caret. The
    // destructor shows the caret again only in that case, which keeps hides and shows balanced.
    explicit THiddenCaret(HWND window) : window_(window), hidden_(HideCaret(window) != FALSE) {}
    ~THiddenCaret() {
        if (hidden_) {
            ShowCaret(window_);
        }
    }
    THiddenCaret(const THiddenCaret&) = delete;
    THiddenCaret& operator=(const THiddenCaret&) = delete;

private:
    HWND window_;
    bool hidden_;
};

void OnPaint(TWindowData& w) {
    // This is declared first so the caret is shown again only after painting ends, including when
    // ShowText_Paint throws.
    const THiddenCaret caret(Hwnd(w));
    w.Painting = 1;
    // Painting is lowered on both the normal and the throwing path, so an exception that the
    // window kit reports never leaves the flag raised.
    try {
        ShowText_Paint(w, bmOpaque);
    } catch (...) {
        w.Painting = 0;
        throw;
    }
    w.Painting = 0;
}

void SelectAllAndRepaint(TWindowData& w) {
    CardWindow_SelectAll(w);
    ShowText_Invalidate(w, true);
}

// ShowText_KeyDown acts first. The hot line is then recomputed from the cursor's current position,
// because a key may have moved the lines under it. Up and Down scroll one line and answer 1 only
// when ShowText_Scroll reports true.
LRESULT OnKeyDown(TWindowData& w, WPARAM key, LRESULT answer) {
    ShowText_KeyDown(w, static_cast<uint32_t>(key));
    const POINT point = ViewCursorInClient(Hwnd(w));
    w.MouseLine = ShowText_LineAtPoint(w, {point.x, point.y});
    ShowText_SetHotLine(w, w.MouseLine, w.CaretLine);
    switch (key) {
    case VK_UP:
        return ShowText_Scroll(w.Window, scLineUp) ? 1 : 0;
    case VK_DOWN:
        return ShowText_Scroll(w.Window, scLineDown) ? 1 : 0;
    // 'C' and 'M' are virtual-key codes, which equal the uppercase letters. Both shortcuts act
    // only while Ctrl is held.
    case 'C':
        if (ViewControlDown()) {
            CardWindow_Copy(w);
        }
        break;
    case 'M':
        if (ViewControlDown()) {
            SelectAllAndRepaint(w);
        }
        break;
    default:
        break;
    }
    return answer;
}

void OnCommand(TWindowData& w, WPARAM wParam, LPARAM lParam) {
    // Menu items only: no control, no notification.
    if (lParam != 0 || HIWORD(wParam) != 0) {
        return;
    }
    // A zero identifier is valid here because kCommandCopy is 0. The HIWORD and lParam checks
    // above are what exclude other sources.
    if (LOWORD(wParam) == kCommandCopy) {
        CardWindow_Copy(w);
    } else if (LOWORD(wParam) == kCommandSelectAll) {
        SelectAllAndRepaint(w);
    }
}

// The position comes from the cursor, never from lParam: the timer's moves carry none.
void OnMouseMove(TWindowData& w, WPARAM keys) {
    const POINT point = ViewCursorInClient(Hwnd(w));
    w.MouseLine = ShowText_LineAtPoint(w, {point.x, point.y});
    // ViewFindLink fills cardLink, and that is what the next button-up opens. Without a link, the
    // cursor follows the row kind.
    if (ViewFindLink(w, w.MouseLine, point.x, cardLink)) {
        ViewSetClassCursor(Hwnd(w), ViewHandCursor());
    } else {
        CardWindow_SetRowCursor(w, w.MouseLine);
    }
    ShowText_SetHotLine(w, w.MouseLine, w.CaretLine);
    // While a drag is under way, the selection extends to the cursor, using the key-state flags
    // from wParam.
    ViewDragSelection(w, keys, point);
}

// A link opens its word in a further card, placed at an offset from the last card, and this card
// stays open. The drag timer then stops.
void OnLButtonUp(TWindowData& w) {
    if (cardLink.Found) {
        const std::wstring linkWord = StripAmpersands(cardLink.Text);
        CardWindow_Show(linkWord.c_str(), false, true);
    }
    ViewStopDragTimer();
    // A row acts only when the hot line is the line under the cursor. HasLine keeps ActOnLine from
    // reading an index that the layout no longer has.
    if (w.HotLine >= 0 && w.HotLine == w.MouseLine && w.Layout.HasLine(w.HotLine)) {
        ActOnLine(w, w.HotLine);
    }
}

} // namespace

// Default processing runs first for every message, and its answer is returned unless a case gives
// its own. This lets WM_NCHITTEST filter the default's hit-test result.
LRESULT CardWindow_WndProc(TWindowData& w, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT answer = DefWindowProcW(window, message, wParam, lParam);
    // Read after the default processing, which may have closed the card (WM_CLOSE).
    if (KitObject<TWindowData>(window) != &w) {
        return answer;
    }
    switch (message) {
    case WM_NCCREATE:
        // WM_NCCREATE is the first message the kit hands to the handler with this object attached,
        // so every later case can rely on Hwnd(w).
        w.Window = window;
        break;
    case WM_NCHITTEST:
        return OnNcHitTest(answer);
    case WM_DESTROY:
        CardWindow_Release(w);
        break;
    case WM_SIZE:
        CardWindow_UpdateGeometry(w);
        break;
    case WM_DPICHANGED:
        CardWindow_DpiChanged(w, wParam, lParam);
        break;
    case WM_SETFOCUS:
        OnSetFocus(w);
        break;
    case WM_KILLFOCUS:
        OnKillFocus(w);
        break;
    case WM_PAINT:
        OnPaint(w);
        break;
    case WM_CONTEXTMENU:
        CardWindow_ContextMenu(w);
        break;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) {
            // Closed once this message is done with the card's data.
            PostMessageW(window, WM_CLOSE, 0, 0);
            return 0;
        }
        return OnKeyDown(w, wParam, answer);
    case WM_COMMAND:
        OnCommand(w, wParam, lParam);
        break;
    case WM_VSCROLL:
        // The whole wParam, including the high word, is passed to ShowText_Scroll.
        return ShowText_Scroll(w.Window, static_cast<uint32_t>(wParam)) ? 1 : 0;
    case WM_MOUSEMOVE:
        OnMouseMove(w, wParam);
        break;
    case WM_LBUTTONDOWN:
        // Button-down only starts a selection. Links and rows act on button-up, in OnLButtonUp.
        ViewStartSelection(w);
        break;
    case WM_LBUTTONUP:
        OnLButtonUp(w);
        break;
    // These are the card's own messages: scroll to the current entry, or to the tag whose number
    // is in wParam.
    case WM_CARD_SCROLL_TO_ENTRY:
        ShowText_ScrollToEntry(w);
        break;
    case WM_CARD_SCROLL_TO_TAG:
        ShowText_ScrollToTag(w, static_cast<int32_t>(wParam));
        break;
    default:
        break;
    }
    return answer;
}

// Clickable rows get the hand cursor and other lines the I-beam. An index the layout lacks (for
// example, a point below the last line) gets the arrow.
void CardWindow_SetRowCursor(TWindowData& w, int32_t line) {
    HCURSOR cursor = ViewArrowCursor();
    if (w.Layout.HasLine(line)) {
        switch (w.Layout.Line(line).Kind) {
        case lkAnalysis:
        case lkTitle:
        case lkHeadword:
            cursor = ViewHandCursor();
            break;
        default:
            cursor = ViewIBeamCursor();
            break;
        }
    }
    ViewSetClassCursor(Hwnd(w), cursor);
}

void CardWindow_SelectAll(TWindowData& w) {
    TLineLayout& layout = w.Layout;
    // With an empty layout, the selection and SelVisible stay as they were.
    if (layout.LineCount <= 0) {
        return;
    }
    const int32_t last = layout.LineCount - 1;
    layout.SelAnchor = {0, 0};
    layout.SelEnd = {std::clamp(layout.Line(last).Length, 0, kMaxLineLength), last};
    for (int32_t i = 0; i < layout.LineCount; ++i) {
        TDisplayLine& line = layout.Line(i);
        line.SelStart = 0;
        // Clamping to 0..kMaxLineLength keeps a bad Length from marking past the line's text.
        line.SelCount = std::clamp(line.Length, 0, kMaxLineLength);
        line.SelX = line.CharX[0];
    }
    w.SelVisible = 1;
}

void CardWindow_Copy(TWindowData& w) {
    const TLineLayout& layout = w.Layout;
    if (layout.LineCount <= 0) {
        return;
    }
    // The selection is read from each line's SelStart and SelCount: rows expanded or collapsed
    // since may have moved the line records.
    const int32_t last = layout.LineCount - 1;
    // The anchor and the end may be in either order; min and max, clamped into the layout, give
    // the first and last lines to copy.
    const int32_t from = std::clamp(std::min(layout.SelAnchor.Line, layout.SelEnd.Line), 0, last);
    const int32_t to = std::clamp(std::max(layout.SelAnchor.Line, layout.SelEnd.Line), 0, last);
    std::wstring text;
    for (int32_t i = from; i <= to; ++i) {
        const TDisplayLine& line = layout.Line(i);
        const int32_t length = std::clamp(line.Length, 0, kMaxLineLength);
        const int32_t start = std::clamp(line.SelStart, 0, length);
        // length - start is never negative because start was clamped to length. For example,
        // SelStart 3 and SelCount 10 on a line of length 8 copy 5 characters from index 3.
        const int32_t count = std::clamp(line.SelCount, 0, length - start);
        text.append(line.Text + start, static_cast<size_t>(count));
        // Every copied line, the last one included, ends with CRLF before StripMarkers runs.
        text += L"\r\n";
    }
    Clipboard().SetWideText(StripMarkers(text));
}

TOwnedMenu CardWindow_CreateMenu() {
    const TLanguage language = CurrentUILanguage();
    TOwnedMenu menu(CreatePopupMenu());
    // If CreatePopupMenu fails, the empty menu is returned and the caller checks it.
    if (menu) {
        AppendMenuW(menu.Get(), MF_STRING, kCommandCopy, MenuCaptions[language][0]);
        AppendMenuW(menu.Get(), MF_STRING, kCommandSelectAll, MenuCaptions[language][1]);
    }
    return menu;
}

void CardWindow_ContextMenu(TWindowData& w) {
    const HWND window = Hwnd(w);
    TOwnedMenu menu = CardWindow_CreateMenu();
    if (!menu) {
        return;
    }
    POINT cursor = {};
    GetCursorPos(&cursor);
    // PopupMenu holds the menu only while TrackPopupMenu runs.
    w.PopupMenu = menu.Get();
    // The chosen item comes back as WM_COMMAND.
    TrackPopupMenu(menu.Get(), TPM_LEFTBUTTON, cursor.x, cursor.y, 0, window, nullptr);
    // The menu's own message loop may have seen the card closed.
    if (KitObject<TWindowData>(window) == &w) {
        w.PopupMenu = nullptr;
    }
}
