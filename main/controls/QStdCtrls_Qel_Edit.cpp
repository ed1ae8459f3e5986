// The line edit over the native single-line EDIT.

#include "main/controls/QStdCtrls_Qel.h"

#include <utility>

#include "display/PlovaClipbrd.h"
#include "main/controls/NativeEdit.h"

namespace {

// The native limit that stands for no limit of ours.
constexpr int UnlimitedLength = 0x7FFF;
// Drawn for every character when nothing may be seen, not even the text's length.
constexpr wchar_t NoEchoChar = 0x200B;

} // namespace

TCustomEdit_Qel::TCustomEdit_Qel(HWND parent) : TNativeEditControl(parent) {
    // The context menu and hot keys are built before CreateHandle creates the native window.
    BuildContextMenu();
    BuildHotKeys();
    SetTabStop(true);
    CreateHandle();
}

TEditActions TCustomEdit_Qel::EditActions() {
    // The actions start from EditActionHandlers with new enable tests. Read-only blocks undo,
    // redo, cut, paste and clear, while copy and select all stay available.
    TEditActions a = EditActionHandlers();
    a.CanUndo = [this] { return !ReadOnly() && CanUndo(); };
    a.CanRedo = [this] { return !ReadOnly() && CanRedo(); };
    a.CanCut = [this] { return !ReadOnly() && !GetSelText().empty(); };
    a.CanCopy = [this] { return !GetSelText().empty(); };
    a.CanPaste = [this] { return ClipboardHasText() && !ReadOnly(); };
    a.CanClear = [this] { return !ReadOnly() && !Text().empty(); };
    a.CanSelectAll = [this] { return !Text().empty(); };
    return a;
}

// ---- widget steps ----------------------------------------------------------------------------

TWidgetControl::TCreateParams TCustomEdit_Qel::CreateParams() const {
    TCreateParams params;
    params.ClassName = L"EDIT";
    // ES_AUTOHSCROLL lets the text run past the field's width. ES_NOHIDESEL keeps the selection
    // visible without focus unless hideSelection_ is set. These styles count only at creation.
    params.Style = ES_AUTOHSCROLL | AlignmentStyle(alignment_) | (hideSelection_ ? 0 : ES_NOHIDESEL);
    params.ExStyle = borderStyle_ == bsSingle ? WS_EX_CLIENTEDGE : 0;
    return params;
}

void TCustomEdit_Qel::InitWidget() {
    // A negative maxLength_ means no limit and maps to the native limit UnlimitedLength.
    SendMessageW(Handle(), EM_SETLIMITTEXT, maxLength_ < 0 ? UnlimitedLength : maxLength_, 0);
    SetSelStart(0);
    // The undo history is forgotten only for a fresh window; a recreated window keeps it.
    if (!Recreating()) {
        history_.Forget(Handle());
    }
    AdjustHeight();
}

void TCustomEdit_Qel::RestoreWidgetState() {
    if (!RestoreEditState()) {
        return;
    }
    // echoMode_ is reset to emNormal first, so SetEchoMode's equality check does not skip. The
    // mask character is then sent to the new window.
    const TEchoMode echo = std::exchange(echoMode_, emNormal);
    SetEchoMode(echo);
}

void TCustomEdit_Qel::FontChanged() {
    AdjustHeight();
}

void TCustomEdit_Qel::AdjustHeight() {
    if (!autoSize_ || Handle() == nullptr) {
        return;
    }
    TOwnedWindowDC dc = GetOwnedWindowDC(Handle());
    TSelectObject font(dc.Get(), Font());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.Get(), &metrics);
    // The height is the font height plus external leading plus 8. For example, tmHeight 16 with no
    // leading gives 24.
    SetBounds(Left(), Top(), Width(), metrics.tmHeight + metrics.tmExternalLeading + 8);
}

// ---- text and state --------------------------------------------------------------------------

std::wstring TCustomEdit_Qel::Text() const {
    return EditText(Handle());
}

void TCustomEdit_Qel::SetText(const std::wstring& text) {
    // Setting the same text returns early, so the history and the selection are left alone.
    if (text == Text()) {
        return;
    }
    history_.BeginReset();
    try {
        EditReplaceAll(Handle(), text);
    } catch (...) {
        // EndReset also runs when the replace throws, and the exception is then rethrown.
        history_.EndReset(Handle());
        throw;
    }
    history_.EndReset(Handle());
    EditDeselect(Handle());
}

void TCustomEdit_Qel::SetMaxLength(int maxLength) {
    if (maxLength == maxLength_) {
        return;
    }
    // Any negative value is stored as -1, meaning no limit.
    maxLength_ = maxLength < 0 ? -1 : maxLength;
    SendMessageW(Handle(), EM_SETLIMITTEXT, maxLength_ < 0 ? UnlimitedLength : maxLength_, 0);
}

void TCustomEdit_Qel::SetAutoSize(bool autoSize) {
    if (autoSize != autoSize_) {
        autoSize_ = autoSize;
        AdjustHeight();
    }
}

void TCustomEdit_Qel::SetBorderStyle(TBorderStyle borderStyle) {
    if (borderStyle == borderStyle_) {
        return;
    }
    borderStyle_ = borderStyle;
    const LONG_PTR style = GetWindowLongPtrW(Handle(), GWL_EXSTYLE);
    SetWindowLongPtrW(Handle(), GWL_EXSTYLE,
                      borderStyle == bsSingle ? (style | WS_EX_CLIENTEDGE) : (style & ~WS_EX_CLIENTEDGE));
    // SWP_FRAMECHANGED makes the window recompute its frame, so the border change shows without a
    // move or resize.
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

void TCustomEdit_Qel::SetEchoMode(TEchoMode echoMode) {
    if (echoMode == echoMode_) {
        return;
    }
    echoMode_ = echoMode;
    // emPassword shows '*' and emNone shows NoEchoChar. emNormal sends 0, which turns the mask
    // off.
    const wchar_t shown = echoMode == emPassword ? L'*' : echoMode == emNone ? NoEchoChar : 0;
    SendMessageW(Handle(), EM_SETPASSWORDCHAR, shown, 0);
    InvalidateRect(Handle(), nullptr, TRUE);
}

void TCustomEdit_Qel::SetHideSelection(bool hideSelection) {
    if (hideSelection != hideSelection_) {
        hideSelection_ = hideSelection;
        // ES_NOHIDESEL is a creation style, so the window must be rebuilt for it to change.
        RecreateWidget();
    }
}

// ---- selection and editing -------------------------------------------------------------------

int TCustomEdit_Qel::GetSelStart() const {
    int start, end;
    EditGetSelection(Handle(), start, end);
    return start;
}

void TCustomEdit_Qel::SetSelStart(int start) {
    if (start != GetSelStart()) {
        EditSetSelection(Handle(), start, start);
    }
}

int TCustomEdit_Qel::GetSelLength() const {
    // The length is the number of UTF-16 units in the selected text.
    return static_cast<int>(GetSelText().size());
}

void TCustomEdit_Qel::SetSelLength(int length) {
    const int start = GetSelStart();
    // A negative length selects backwards from the start and stops at 0. For example, start 3 with
    // length -5 selects from 3 back to 0.
    if (start + length < 0) {
        length = -start;
    }
    EditSetSelection(Handle(), start, start + length);
    InvalidateRect(Handle(), nullptr, FALSE);
}

std::wstring TCustomEdit_Qel::GetSelText() const {
    return EditSelectedText(Handle());
}

void TCustomEdit_Qel::SetSelText(const std::wstring& text) {
    EditReplaceSelection(Handle(), text);
}

void TCustomEdit_Qel::SetCursorPosition(int position) {
    EditSetSelection(Handle(), position, position);
}

void TCustomEdit_Qel::Clear() {
    EditReplaceAll(Handle(), L"");
}

void TCustomEdit_Qel::ClearSelection() {
    if (!ReadOnly()) {
        EditReplaceSelection(Handle(), L"");
    }
}

void TCustomEdit_Qel::CutToClipboard() {
    if (ReadOnly()) {
        return;
    }
    // Cutting is a copy followed by removing the selection, and nothing happens when the field is
    // read-only.
    CopyToClipboard();
    EditReplaceSelection(Handle(), L"");
}

void TCustomEdit_Qel::PasteFromClipboard() {
    if (ReadOnly()) {
        return;
    }
    const std::wstring text = Clipboard().GetWideText();
    const int limit = maxLength_ < 0 ? UnlimitedLength : maxLength_;
    // The room left is the limit minus the text outside the selection. For example, with a limit
    // of 10 and 8 characters of which 2 are selected, 6 are kept and FittingLength is given room
    // for 4.
    const int kept = EditLength(Handle()) - GetSelLength();
    const size_t fitting = FittingLength(text, static_cast<size_t>(std::max(limit - kept, 0)));
    if (fitting > 0) {
        EditReplaceSelection(Handle(), text.substr(0, fitting), false);
    }
    EditDeselect(Handle());
    // KeepRestOnClipboard gets the whole text and the count that was inserted.
    KeepRestOnClipboard(text, fitting);
}

void TCustomEdit_Qel::Beep() {
    MessageBeep(MB_OK);
}

void TCustomEdit_Qel::Change() {
    if (OnChange) {
        OnChange(this);
    }
}

void TCustomEdit_Qel::ReturnPressed(bool&) {
    if (OnReturnPressed) {
        OnReturnPressed(this);
    }
}

// ---- events ----------------------------------------------------------------------------------

void TCustomEdit_Qel::TextChanged() {
    // While quiet_ is set, changes are not recorded, marked or reported.
    if (quiet_) {
        return;
    }
    history_.TextChanged(Handle());
    // An undo or redo restores its own selection, so the selection is only cleared for other
    // changes.
    if (!history_.Restoring()) {
        EditDeselect(Handle());
    }
    SetModified(true);
    Change();
}

void TCustomEdit_Qel::KeyDown(TKeyCode& key, TShiftState shift) {
    TWidgetControl::KeyDown(key, shift);
    if (key == keyReturn || key == keyEnter) {
        bool handled = false;
        ReturnPressed(handled);
        if (handled) {
            key = 0;
        }
    }
    // A typing key is swallowed with a beep when the field is full and no selection would be
    // replaced. For example, with maxLength 5, 5 characters and no selection, pressing 'A' beeps.
    // Alt or Ctrl chords and keys outside 32 to 255 pass.
    if ((shift & (ssAlt | ssCtrl)) == 0 && key >= 32 && key <= 255 && maxLength_ >= 0 &&
        EditLength(Handle()) >= maxLength_ && GetSelLength() == 0) {
        key = 0;
        Beep();
    }
}

// A field that acts on Return takes it before the dialog keys of its form make it the default
// button's.
LRESULT TCustomEdit_Qel::DialogCode(const MSG& message, LRESULT code) const {
    code = TNativeEditControl::DialogCode(message, code);
    // The field asks for Return only when OnReturnPressed is set.
    if ((message.message == WM_KEYDOWN || message.message == WM_CHAR) && message.wParam == VK_RETURN &&
        OnReturnPressed) {
        code |= DLGC_WANTMESSAGE;
    }
    return code;
}

// The native field keeps the scroll it took while it was narrower (at creation it has no width
// at all): a text that fits would then show without its first letters. Moving the caret home and
// back lets the field scroll as far as the caret needs, and no farther.
void TCustomEdit_Qel::ShowFromStartWhenFitting() {
    int start = 0, end = 0;
    EditGetSelection(Handle(), start, end);
    const int caret = EditCaret(Handle());
    // The first step puts the caret at 0 and scrolls there. The second restores the selection,
    // with the anchor opposite the caret, and scrolls back only as far as the caret needs.
    for (const auto& [anchor, to] : {std::pair{0, 0}, std::pair{caret == start ? end : start, caret}}) {
        EditSetSelection(Handle(), anchor, to);
        SendMessageW(Handle(), EM_SCROLLCARET, 0, 0);
    }
}

bool TCustomEdit_Qel::KeyPressFilter(TWidgetEvent& event) {
    // Hot keys and then native editing keys are tried before the base filter.
    if (HotKeyPressed(event) || NativeEditingKeyPressed(event)) {
        return true;
    }
    return BaseFilter(event);
}

bool TCustomEdit_Qel::EventFilter(TWidgetEvent& event) {
    switch (event.Kind) {
    case weMousePress:
    case weDoubleClick:
        if (event.Button == mbRight) {
            // The widget never sees a right press: the caret and the selection stay.
            BaseFilter(event);
            return true;
        }
        // The widget first, so that the mouse events see the caret where the press put it.
        Forward(event);
        BaseFilter(event);
        return true;
    case weMouseRelease:
        if (BaseFilter(event)) {
            return true;
        }
        return event.Button == mbRight && PopupMenuAt(ContextMenuList.get(), event.Position);
    case weKeyPress:
        return KeyPressFilter(event);
    case weKeyRelease:
        // Tab and back-tab releases are neither forwarded nor consumed.
        if (event.Key == keyTab || event.Key == keyBacktab) {
            return false;
        }
        // Other key releases reach the widget and then the base filter, and are always consumed.
        Forward(event);
        BaseFilter(event);
        return true;
    case weChar:
        if (IsNativeEditingChar(event.Char)) {
            return true;
        }
        ApplyCharCaseToKey(event.Char, CharCase);
        return BaseFilter(event);
    default:
        return BaseFilter(event);
    }
}

std::optional<LRESULT> TCustomEdit_Qel::WidgetMessage(TWidgetEvent& event) {
    if (event.Message == WM_SETFOCUS) {
        // Focus that comes by the keyboard selects the whole text; a click places the caret.
        Forward(event);
        // GetKeyState is negative while the left button is down, so a clicked focus leaves the
        // caret where the click put it.
        if (autoSelect_ && GetKeyState(VK_LBUTTON) >= 0) {
            SelectAll();
        }
        return std::nullopt;
    }
    if (event.Message == WM_SIZE) {
        Forward(event);
        ShowFromStartWhenFitting();
        // The widget's own result for WM_SIZE is returned.
        return event.Result;
    }
    if (event.Message == WM_MOUSEWHEEL) {
        // One line has nothing to scroll: the wheel goes on to the parent, which may have.
        return SendMessageW(GetParent(Handle()), WM_MOUSEWHEEL, event.WParam, event.LParam);
    }
    return TNativeEditControl::WidgetMessage(event);
}

std::optional<LRESULT> TCustomEdit_Qel::Notification(UINT message, WPARAM wParam, LPARAM lParam) {
    // Only EN_CHANGE is handled here; other notifications go to the base class.
    if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) {
        TextChanged();
        return 0;
    }
    return TWidgetControl::Notification(message, wParam, lParam);
}
