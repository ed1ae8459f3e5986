// The multi-line edit's lines, positions and layout: the lines as the native edit wraps them,
// offsets that count each line as its length plus 2, and the scroll bars shown only as needed.

#include "main/controls/QStdCtrls_Qel.h"

#include <algorithm>

#include "main/controls/ScrollRequest.h"

// ---- lines and positions ---------------------------------------------------------------------

int TCustomMemo_Qel::LineCount() const {
    // Counts the lines as the native edit wraps them; an empty edit still reports one line.
    return static_cast<int>(SendMessageW(Handle(), EM_GETLINECOUNT, 0, 0));
}

// EM_LINELENGTH takes a character index, so the line's first index is looked up first; a line past
// the end gives -1 there and a length of 0 here.
int TCustomMemo_Qel::LineLength(int line) const {
    const LRESULT start = SendMessageW(Handle(), EM_LINEINDEX, static_cast<WPARAM>(line), 0);
    if (start < 0) {
        return 0;
    }
    return static_cast<int>(SendMessageW(Handle(), EM_LINELENGTH, static_cast<WPARAM>(start), 0));
}

int TCustomMemo_Qel::CharIndex(TCaretPos position) const {
    const int line = std::clamp(position.Line, 0, std::max(LineCount() - 1, 0));
    const int start = static_cast<int>(SendMessageW(Handle(), EM_LINEINDEX, static_cast<WPARAM>(line), 0));
    return start + std::clamp(position.Col, 0, LineLength(line));
}

TCaretPos TCustomMemo_Qel::PositionOf(int charIndex) const {
    const int line = static_cast<int>(SendMessageW(Handle(), EM_LINEFROMCHAR, static_cast<WPARAM>(charIndex), 0));
    const int start = static_cast<int>(SendMessageW(Handle(), EM_LINEINDEX, static_cast<WPARAM>(line), 0));
    return {line, charIndex - start};
}

// The column is not clamped. With line lengths 3 and 5, {2, 1} gives (3+2)+(5+2)+1 = 13; a line
// that only wraps still adds 2.
int TCustomMemo_Qel::OffsetOf(TCaretPos position) const {
    int offset = position.Col;
    for (int line = 0; line < position.Line; ++line) {
        offset += LineLength(line) + 2;
    }
    return offset;
}

// ---- layout ------------------------------------------------------------------------------------

void TCustomMemo_Qel::Relayout() {
    HWND edit = Handle();
    if (edit == nullptr) {
        return;
    }
    RECT client;
    GetClientRect(edit, &client);
    // A resize to the same size makes the native edit wrap and lay out its text again.
    SendMessageW(edit, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    // The wrap rectangle is set after the relayout that the size message causes, and the bars are
    // measured last, against both.
    ApplyWrapRect();
    UpdateScrollBars();
}

void TCustomMemo_Qel::ApplyWrapRect() {
    // Acts only when the native edit wraps, in pixel or column mode, with a positive width;
    // otherwise the formatting rectangle stays as it is.
    if (!NativeWraps() || (wrapMode_ != wmPixel && wrapMode_ != wmColumn) || wrapAtValue_ <= 0) {
        return;
    }
    int width = wrapAtValue_;
    if (wrapMode_ == wmColumn) {
        TOwnedWindowDC dc = GetOwnedWindowDC(Handle());
        TSelectObject font(dc.Get(), Font());
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc.Get(), &metrics);
        // Columns become pixels at the font's average width: 40 columns at 7 px give 280.
        width = wrapAtValue_ * metrics.tmAveCharWidth;
    }
    RECT area;
    SendMessageW(Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
    area.right = area.left + width;
    SendMessageW(Handle(), EM_SETRECT, 0, reinterpret_cast<LPARAM>(&area));
}

// Vertical follows the setting alone; horizontal is also off whenever the edit wraps.
bool TCustomMemo_Qel::AutoScroll(int bar) const {
    if (bar == SB_VERT) {
        return scrollBars_ == ssAutoVertical || scrollBars_ == ssAutoBoth;
    }
    return (scrollBars_ == ssAutoHorizontal || scrollBars_ == ssAutoBoth) && !NativeWraps();
}

SCROLLINFO TCustomMemo_Qel::BarInfo(int bar) const {
    HWND edit = Handle();
    SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    RECT area;
    SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
    TOwnedWindowDC dc = GetOwnedWindowDC(edit);
    TSelectObject font(dc.Get(), Font());
    const int firstLine = static_cast<int>(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0));
    if (bar == SB_VERT) {
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc.Get(), &metrics);
        info.nMax = LineCount() - 1;
        info.nPage =
            static_cast<UINT>(std::max<LONG>((area.bottom - area.top) / std::max<LONG>(metrics.tmHeight, 1), 1));
        info.nPos = firstLine;
        return info;
    }
    const std::wstring text = EditText(edit);
    int widest = 0;
    for (int line = 0; line < LineCount(); ++line) {
        const int start = static_cast<int>(SendMessageW(edit, EM_LINEINDEX, static_cast<WPARAM>(line), 0));
        SIZE extent{};
        GetTextExtentPoint32W(dc.Get(), text.c_str() + start, LineLength(line), &extent);
        widest = std::max<int>(widest, extent.cx);
    }
    info.nMax = widest;
    info.nPage = static_cast<UINT>(std::max<LONG>(area.right - area.left, 1));
    const LRESULT at = SendMessageW(edit, EM_POSFROMCHAR, SendMessageW(edit, EM_LINEINDEX, firstLine, 0), 0);
    // The position is how far the first visible line's start is drawn left of the rectangle: a
    // left edge of 2 and a start at x = -48 give 50; a failed lookup counts as 0.
    info.nPos = at == -1 ? 0 : std::max(0, static_cast<int>(area.left) - static_cast<short>(LOWORD(at)));
    return info;
}

void TCustomMemo_Qel::UpdateScrollBars() {
    HWND edit = Handle();
    // updatingBars_ stops re-entry while a bar is shown or hidden, which changes the client area.
    if (edit == nullptr || updatingBars_) {
        return;
    }
    updatingBars_ = true;
    for (const int bar : {SB_VERT, SB_HORZ}) {
        // One bit of shownBars_ per bar: SB_HORZ is 0 and SB_VERT is 1, so bit 1 is horizontal and
        // bit 2 vertical.
        const int bit = 1 << bar;
        if (!AutoScroll(bar)) {
            if (shownBars_ & bit) {
                ShowScrollBar(edit, bar, FALSE);
                shownBars_ &= ~bit;
            }
            continue;
        }
        SCROLLINFO info = BarInfo(bar);
        // Needed once the range outruns the page: 12 lines (nMax 11) with a page of 12 fit, and a
        // 13th line shows the bar.
        const bool needed = info.nMax >= static_cast<int>(info.nPage);
        if (needed != ((shownBars_ & bit) != 0)) {
            // Showing or hiding the bar changes the room for the text: measured again.
            ShowScrollBar(edit, bar, needed);
            shownBars_ ^= bit;
            info = BarInfo(bar);
        }
        if (needed) {
            SetScrollInfo(edit, bar, &info, TRUE);
        }
    }
    updatingBars_ = false;
}

// Vertical moves count in lines and horizontal ones in average character widths, with the thumb's
// tracked position read from the bar.
void TCustomMemo_Qel::Scroll(int bar, WORD request) {
    HWND edit = Handle();
    const SCROLLINFO info = BarInfo(bar);
    int unit = 1;
    if (bar == SB_HORZ) {
        TOwnedWindowDC dc = GetOwnedWindowDC(edit);
        TSelectObject font(dc.Get(), Font());
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc.Get(), &metrics);
        unit = std::max<int>(metrics.tmAveCharWidth, 1);
    }
    SCROLLINFO track{sizeof(track), SIF_TRACKPOS, 0, 0, 0, 0, 0};
    GetScrollInfo(edit, bar, &track);
    int target = 0;
    if (!ScrollRequestTarget(info, track.nTrackPos, request, unit, target)) {
        return;
    }
    if (bar == SB_VERT) {
        SendMessageW(edit, EM_LINESCROLL, 0, target - info.nPos);
    } else {
        // EM_LINESCROLL scrolls sideways by characters, so the pixel distance is divided by the
        // width: from 30 to 100 at 7 px is 10 characters, with any remainder dropped.
        SendMessageW(edit, EM_LINESCROLL, (target - info.nPos) / unit, 0);
    }
    UpdateScrollBars();
}

// ---- TMemoStrings_Qel ----------------------------------------------------------------------------

std::wstring TMemoStrings_Qel::Get(int index) const {
    HWND edit = memo_.Handle();
    const LRESULT start = SendMessageW(edit, EM_LINEINDEX, static_cast<WPARAM>(index), 0);
    // EM_LINEINDEX reads -1 as the caret's line, so a negative index gives an empty string here
    // instead.
    if (index < 0 || start < 0) {
        return L"";
    }
    return EditText(edit).substr(static_cast<size_t>(start), static_cast<size_t>(memo_.LineLength(index)));
}

int TMemoStrings_Qel::GetCount() const {
    int count = memo_.LineCount();
    // A text that ends with a line end has an empty native line after it, which is not counted:
    // "a\r\nb\r\n" has 3 native lines and a count of 2.
    if (count > 0 && memo_.LineLength(count - 1) == 0) {
        --count;
    }
    return count;
}

std::wstring TMemoStrings_Qel::GetTextStr() const {
    const std::wstring text = memo_.Text();
    return text == L"\n" ? L"" : text;
}

void TMemoStrings_Qel::Insert(int index, const std::wstring& text) {
    HWND edit = memo_.Handle();
    const std::wstring line = WideLFToCRLF(text) + L"\r\n";
    if (index >= 0 && index < GetCount()) {
        const int start = static_cast<int>(SendMessageW(edit, EM_LINEINDEX, static_cast<WPARAM>(index), 0));
        memo_.EditQuietly(start, start, line);
    } else {
        const std::wstring current = EditText(edit);
        const bool open =
            current.empty() || (current.size() >= 2 && current.compare(current.size() - 2, 2, L"\r\n") == 0);
        const int end = static_cast<int>(current.size());
        // A CR LF goes first when the text does not already end with one, so the new string does
        // not join the last line.
        memo_.EditQuietly(end, end, open ? line : L"\r\n" + line);
    }
    memo_.SetCaretPos({index + 1, 0});
    if (text.find(L'\n') != std::wstring::npos && UpdateCount == 0) {
        InvalidateRect(edit, nullptr, TRUE);
        UpdateWindow(edit);
    }
    memo_.LinesChanged();
}

int TMemoStrings_Qel::Add(const std::wstring& text) {
    Insert(-1, text);
    // The new string is the last counted line, as GetCount leaves out the empty line after the
    // final CR LF.
    const int index = std::max(GetCount() - 1, 0);
    memo_.SetCaretPos({index, 0});
    return index;
}

void TMemoStrings_Qel::Delete(int index) {
    if (index < 0 || index >= GetCount()) {
        return;
    }
    HWND edit = memo_.Handle();
    const int start = static_cast<int>(SendMessageW(edit, EM_LINEINDEX, static_cast<WPARAM>(index), 0));
    const LRESULT next = SendMessageW(edit, EM_LINEINDEX, static_cast<WPARAM>(index + 1), 0);
    // The range runs to the next line's start, taking the line end with it; for the last line,
    // which has no next, it runs to the end of the text.
    const int end = next < 0 ? EditLength(edit) : static_cast<int>(next);
    memo_.EditQuietly(start, end, L"");
    memo_.LinesChanged();
}

void TMemoStrings_Qel::Clear() {
    HWND edit = memo_.Handle();
    const bool hadText = EditLength(edit) > 0;
    memo_.history_.BeginReset();
    try {
        memo_.EditQuietly(0, -1, L"");
    } catch (...) {
        // EndReset runs on the failing path as on the normal one, so the history does not stay in
        // its reset state.
        memo_.history_.EndReset(edit);
        throw;
    }
    memo_.history_.EndReset(edit);
    if (hadText) {
        memo_.LinesChanged();
    }
    memo_.SetModified(false);
}

void TMemoStrings_Qel::SetTextStr(const std::wstring& text) {
    HWND edit = memo_.Handle();
    const std::wstring native = WideLFToCRLF(WideCRLFToLF(text));
    const bool changed = native != EditText(edit);
    memo_.history_.BeginReset();
    try {
        memo_.EditQuietly(0, -1, native);
    } catch (...) {
        memo_.history_.EndReset(edit);
        throw;
    }
    memo_.history_.EndReset(edit);
    if (changed) {
        memo_.LinesChanged();
    }
    // Only an empty text clears Modified; any other leaves the flag as it was.
    if (native.empty()) {
        memo_.SetModified(false);
    }
    memo_.Relayout();
}

void TMemoStrings_Qel::SetUpdateState(bool updating) {
    HWND edit = memo_.Handle();
    SendMessageW(edit, WM_SETREDRAW, !updating, 0);
    if (!updating) {
        RedrawWindow(edit, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_FRAME);
        // Changes made during the update are reported once, at its end, after a relayout when
        // either bar is automatic.
        if (ChangePending) {
            ChangePending = false;
            if (memo_.AutoScroll(SB_VERT) || memo_.AutoScroll(SB_HORZ)) {
                memo_.Relayout();
            }
            memo_.Change();
        }
    }
    // Cleared in either state, so changes made before an update starts are not carried into it.
    ChangePending = false;
}
