// The combo box's events: its notifications, the filter of its edit field, and owner drawing.

#include "main/controls/QStdCtrls_Qel.h"

#include <algorithm>
#include <utility>

// ---- events ----------------------------------------------------------------------------------

void TCustomComboBox_Qel::Change() {
    if (OnChange) {
        OnChange(this);
    }
}

void TCustomComboBox_Qel::DropDown() {
    if (OnDropDown) {
        OnDropDown(this);
    }
    // The list shows between one row and DropDownCount rows, and a DropDownCount below 1 counts as
    // 1. For example, 20 items with DropDownCount 8 give 8 rows, and an empty list still gives 1.
    const int rows = std::clamp(items_->GetCount(), 1, std::max(DropDownCount, 1));
    // The new height is the field, plus the rows times the item height, plus 2. The width,
    // position and z-order stay as they are. With a field of 21 and 8 rows of 16, the height is 21
    // + 128 + 2 = 151.
    SetWindowPos(Handle(), nullptr, 0, 0, Width(), FieldHeight() + rows * ItemHeight() + 2,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // When the text matches no item, the list's selection is set to -1, so no row shows as chosen.
    if (items_->IndexOf(Text()) < 0) {
        SendMessageW(list_, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    }
}

void TCustomComboBox_Qel::CloseUp() {
    if (OnCloseUp) {
        OnCloseUp(this);
    }
}

void TCustomComboBox_Qel::TextChanged() {
    // This does nothing while the control is being destroyed or before the edit field exists.
    if (destroying_ || editField_ == nullptr) {
        return;
    }
    std::wstring text = Text();
    // A notification that repeats the last text is dropped, so Change runs once for each distinct
    // text.
    if (text == lastText_) {
        return;
    }
    lastText_ = std::move(text);
    if (AutoComplete) {
        // The net effect is that highlighted_ becomes the index of the item equal to the text, or
        // -1 when none is.
        const int index = items_->IndexOf(lastText_);
        if (!(index == highlighted_ && index >= 0)) {
            highlighted_ = index;
        }
    }
    Change();
}

void TCustomComboBox_Qel::Activated(int index) {
    // The text is brought up to date first, so Click and OnSelect see the chosen item's text in
    // lastText_.
    TextChanged();
    Click();
    // For any style but csDropDown, Change is raised here whether or not TextChanged already
    // raised it.
    if (style_ != csDropDown) {
        Change();
    }
    if (OnSelect) {
        OnSelect(this, index);
    }
}

bool TCustomComboBox_Qel::EditFieldFilter(TWidgetEvent& event) {
    // Returning true consumes the event; returning false leaves it to the native field.
    switch (event.Kind) {
    case weMousePress:
    case weDoubleClick:
        if (event.Button == mbRight) {
            // A right press or double click opens ContextMenuList at the pointer instead of
            // reaching the field.
            return PopupMenuAt(ContextMenuList.get(), event.Position);
        }
        return BaseFilter(event);
    case weMouseRelease:
    case weMouseMove:
        return BaseFilter(event);
    case weKeyPress: {
        const TShiftState modifiers = event.Shift & ssModifiers;
        // A chord whose only modifier is Ctrl is tried against HotKeyList first, and a handled
        // shortcut ends there.
        if (modifiers == ssCtrl && HotKeyList->Dispatch(this, ShortCut(event.Key, ssCtrl))) {
            return true;
        }
        // The native clipboard keys go the hot keys' way; the edit field keeps its own undo.
        const TKeyCode letter = NativeEditingKey(event.Key, modifiers);
        if (letter != 0 && letter != 'Z') {
            // The key is consumed even when Dispatch finds no handler for it.
            HotKeyList->Dispatch(this, ShortCut(letter, ssCtrl));
            return true;
        }
        if (event.Key == keyReturn || event.Key == keyEnter) {
            // Return and Enter store the edited text and never reach the native field.
            StoreEditedText();
            return true;
        }
        return BaseFilter(event);
    }
    case weChar:
        // Characters that the native editing keys produce are dropped, but the 0x1A control
        // character passes, so the field's own undo runs.
        if (IsNativeEditingChar(event.Char) && event.Char != 0x1A) {
            return true;
        }
        ApplyCharCaseToKey(event.Char, CharCase);
        if (BaseFilter(event)) {
            return true;
        }
        // A printable character with AutoComplete on is first forwarded, so the field already
        // holds it. AutoCompleteText then works on the updated text.
        if (AutoComplete && event.Char >= L' ') {
            event.WParam = event.Char;
            Forward(event);
            AutoCompleteText();
            return true;
        }
        return false;
    default:
        // Key releases in the edit field raise no OnKeyUp.
        return false;
    }
}

bool TCustomComboBox_Qel::EventFilter(TWidgetEvent& event) {
    switch (event.Part) {
    case wpEditField:
        return EditFieldFilter(event);
    case wpList:
        // Events of the list part go to the native list untouched.
        return false;
    default:
        return BaseFilter(event);
    }
}

std::optional<LRESULT> TCustomComboBox_Qel::WidgetMessage(TWidgetEvent& event) {
    if (event.Part != wpEditField) {
        return std::nullopt;
    }
    if (event.Message == WM_CONTEXTMENU) {
        // Answering 0 keeps the native menu from showing; the right press already opened
        // ContextMenuList.
        return 0;
    }
    return ClipboardMessage(*this, event.Message);
}

std::optional<LRESULT> TCustomComboBox_Qel::Notification(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MEASUREITEM:
        return MeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
    case WM_DRAWITEM:
        return DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_COMMAND:
        break;
    default:
        return TWidgetControl::Notification(message, wParam, lParam);
    }
    // The current selection is read once here, and each selection case below uses it.
    const int current = static_cast<int>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0));
    switch (HIWORD(wParam)) {
    case CBN_EDITCHANGE:
        TextChanged();
        break;
    case CBN_SELCHANGE:
        if (dropped_) {
            highlighted_ = current;
            if (OnHighlighted) {
                OnHighlighted(this, current);
            }
        } else if (std::exchange(chosenFromList_, -1) != current) {
            current_ = current;
            Activated(current);
        }
        break;
    case CBN_SELENDOK:
        if (dropped_) {
            // A choice from the dropped list: its selection change comes after the close-up.
            current_ = current;
            highlighted_ = current;
            chosenFromList_ = current;
            Activated(current);
        }
        break;
    case CBN_DROPDOWN:
        // Dropping clears any old choice, so it cannot swallow a later change.
        chosenFromList_ = -1;
        dropped_ = true;
        highlighted_ = current;
        DropDown();
        break;
    case CBN_CLOSEUP:
        dropped_ = false;
        CloseUp();
        break;
    case CBN_SETFOCUS:
        SelectAll();
        if (OnEnter) {
            OnEnter(this);
        }
        break;
    case CBN_KILLFOCUS:
        if (editField_ != nullptr) {
            EditDeselect(editField_);
        }
        if (OnExit) {
            OnExit(this);
        }
        break;
    default:
        // Other command codes return nullopt; the handled ones return 0.
        return std::nullopt;
    }
    return 0;
}

// ---- owner drawing ---------------------------------------------------------------------------

LRESULT TCustomComboBox_Qel::MeasureItem(MEASUREITEMSTRUCT& item) {
    int height = itemHeight_;
    // Only csOwnerDrawVariable asks OnMeasureItem, and only for real items; itemID -1 is the field
    // itself.
    if (style_ == csOwnerDrawVariable && item.itemID != static_cast<UINT>(-1) && OnMeasureItem) {
        OnMeasureItem(this, static_cast<int>(item.itemID), height);
    }
    // The height is at least 1, so a handler that gives 0 gets 1.
    item.itemHeight = static_cast<UINT>(std::max(height, 1));
    return TRUE;
}

LRESULT TCustomComboBox_Qel::DrawItem(const DRAWITEMSTRUCT& item) {
    // An item is drawn as selected only while the control has focus.
    const bool selected = (item.itemState & ODS_SELECTED) != 0 && Focused();
    TOwnedBrush own(CreateSolidBrush(Color()));
    FillRect(item.hDC, &item.rcItem, selected ? GetSysColorBrush(COLOR_HIGHLIGHT) : own.Get());
    TSelectObject font(item.hDC, Font());
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    // For itemID -1 (no item), only the background is painted.
    if (item.itemID == static_cast<UINT>(-1)) {
        return TRUE;
    }
    // canvas_ holds the item's DC during the draw, so an OnDrawItem handler can paint through it.
    // The local struct's destructor sets it back to nullptr on every exit, including an exception
    // thrown by the handler.
    canvas_ = item.hDC;
    struct TCanvasReset {
        HDC& Canvas;
        ~TCanvasReset() { Canvas = nullptr; }
    } reset{canvas_};
    if (OnDrawItem) {
        OnDrawItem(this, static_cast<int>(item.itemID), item.rcItem, item.itemState);
    } else {
        const int index = static_cast<int>(item.itemID);
        // An itemID outside the item range draws no text.
        if (index >= 0 && index < items_->GetCount()) {
            const std::wstring text = items_->Get(index);
            RECT area = item.rcItem;
            // The text is drawn on one line, centred vertically, with ampersands shown as they
            // are.
            DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &area,
                      DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        }
    }
    return TRUE;
}
