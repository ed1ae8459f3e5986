/*
 * Builds and runs the main translator window: a word entry, a list of dictionary rows with its own
 * scroll bar, an article view and a dictionary combo. All of these are placed through Design and
 * rescaled in Arrange. Handler drives the rows, scroll bar, article view and entry, while the form
 * forwards row clicks, scrolling, wheel and colour messages to it. Changes to the entry are stored
 * in MainWord and flagged in MainWordChanged, which the paradigm generators read when they are
 * shown or activated. Menu items and buttons share command handlers, and the program ends through
 * PostQuitMessage or EndMainProcess.
 */
#include "main/Main.h"

#include <windowsx.h>

#include <algorithm>

#include "core/GlobalCustoms.h"
#include "core/Translator.h"
#include "display/CardWindow.h"
#include "display/win32/Dpi.h"
#include "display/win32/ErrorReport.h"
#include "main/About.h"
#include "main/Adjustment.h"
#include "main/GP.h"
#include "main/Help.h"
#include "main/InterfaceStrings.h"
#include "main/MainDictHandler.h"
#include "main/MainProgramBody.h"

std::wstring MainWord;
// Set by every change of the entry and by a change of interface language; a generator's FormShow
// clears it.
bool MainWordChanged = false;
TForm1* Form1 = nullptr;

namespace {

constexpr int kClientWidth = 655;
constexpr int kClientHeight = 469;
// SS_NOTIFY makes the row statics send STN_CLICKED and STN_DBLCLK, which OnCommand passes to
// Handler. SS_NOPREFIX shows an ampersand in a word as it is.
constexpr DWORD kRowStyle = SS_LEFTNOWORDWRAP | SS_CENTERIMAGE | SS_NOTIFY | SS_NOPREFIX;

// The menu exists before the window, so that the window's client area is measured below it.
HMENU BuildMainMenu() {
    HMENU trans = CreatePopupMenu();
    AppendMenuW(trans, MF_STRING, TForm1::idMMTrans_Trans, L"Перевод");
    AppendMenuW(trans, MF_STRING, TForm1::idMMTrans_GP, L"Генератор парадигмы");
    AppendMenuW(trans, MF_STRING, TForm1::idMMTrans_Exit, L"Выход\tCtrl+F12");
    HMENU language = CreatePopupMenu();
    AppendMenuW(language, MF_STRING, TForm1::idMMService_OrigLang_Rus, L"Русский");
    AppendMenuW(language, MF_STRING, TForm1::idMMService_OrigLang_Tat, L"Татарский");
    HMENU service = CreatePopupMenu();
    AppendMenuW(service, MF_POPUP, reinterpret_cast<UINT_PTR>(language), L"Язык интерфейса");
    AppendMenuW(service, MF_STRING, TForm1::idMMService_DictMan, L"Словари");
    AppendMenuW(service, MF_STRING, TForm1::idMMService_Adjust, L"Настройки");
    HMENU help = CreatePopupMenu();
    AppendMenuW(help, MF_STRING, TForm1::idMMHelp_Help, L"Справка ТИРЕЛ");
    AppendMenuW(help, MF_STRING, TForm1::idMMHelp_About, L"О программе");
    // TForm1's constructor finds these popups by position, so this order must stay: translation
    // first, service second with the language list as its first item, help third.
    HMENU menu = CreateMenu();
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(trans), L"Перевод");
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(service), L"Сервис");
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(help), L"Справка");
    return menu;
}

TFormParams MainParams() {
    TFormParams params;
    params.Caption = L"ТИРЕЛ";
    params.ClientWidth = kClientWidth;
    params.ClientHeight = kClientHeight;
    params.Menu = BuildMainMenu();
    return params;
}

// Two arrows, one each way: the glyph of the direction button, drawn for the DPI.
HBITMAP DrawSwapGlyph(int dpi) {
    // The points below are on a 24 by 16 grid and are scaled by ScaleToDpi, just like the bitmap's
    // size.
    const int w = ScaleToDpi(24, dpi), h = ScaleToDpi(16, dpi);
    const HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
    TOwnedMemoryDC dc(CreateCompatibleDC(screen));
    ReleaseDC(nullptr, screen);
    // If the bitmap or the memory DC could not be made, the bitmap is returned undrawn, possibly
    // null.
    if (bitmap == nullptr || !dc) {
        return bitmap;
    }
    TOwnedBrush face(CreateSolidBrush(GetSysColor(COLOR_BTNFACE)));
    TSelectObject select(dc.Get(), bitmap);
    const RECT all = {0, 0, w, h};
    FillRect(dc.Get(), &all, face.Get());
    // The pen is at least one pixel wide at any DPI.
    TOwned<HPEN, GdiObjectDeleter> pen(CreatePen(PS_SOLID, std::max(ScaleToDpi(1, dpi), 1), RGB(0, 0, 0)));
    select.Select(pen.Get());
    // Each arrow is a single polyline: the shaft, then one barb, then back through the tip to the
    // other barb. The upper arrow points right and the lower one left.
    POINT right[] = {{2, 4}, {21, 4}, {17, 0}, {21, 4}, {17, 8}};
    POINT left[] = {{21, 11}, {2, 11}, {6, 7}, {2, 11}, {6, 15}};
    for (POINT* line : {right, left}) {
        for (int i = 0; i < 5; ++i) {
            line[i] = {ScaleToDpi(line[i].x, dpi), ScaleToDpi(line[i].y, dpi)};
        }
        Polyline(dc.Get(), line, 5);
    }
    // Locals are destroyed in reverse order, so pen goes before select. The stock pen is selected
    // first so that the deleted pen is not left selected in the DC.
    select.Select(GetStockObject(BLACK_PEN));
    return bitmap;
}

// A panel or frame: drawn beneath the controls it holds.
HWND SendToBack(HWND frame) {
    // HWND_BOTTOM puts the frame last in the z order, so its siblings paint over it.
    SetWindowPos(frame, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return frame;
}

} // namespace

TForm* GeneratorForm(int language) {
    return ParadigmGenerator(language);
}

void CreateGeneratorForms() {
    CreateParadigmGenerators();
}

void FreeGeneratorForms() {
    FreeParadigmGenerators();
}

TForm1::TForm1() : TForm(MainParams()) {
    // The submenus are found by position and depend on BuildMainMenu's order: the language list is
    // the first item of the second popup.
    mainMenu_ = GetMenu(Handle());
    transMenu_ = GetSubMenu(mainMenu_, 0);
    serviceMenu_ = GetSubMenu(mainMenu_, 1);
    languageMenu_ = GetSubMenu(serviceMenu_, 0);
    helpMenu_ = GetSubMenu(mainMenu_, 2);
    // Ctrl+F12 sends the same command id as the Exit item.
    ACCEL exit = {FCONTROL | FVIRTKEY, VK_F12, idMMTrans_Exit};
    accelerators_ = CreateAcceleratorTableW(&exit, 1);
    CreateControls();

    MainWordChanged = false;
    // The hidden read-only ed becomes Handler's key edit.
    Handler.KeyEdit = ed.get();
    for (const HWND row : Rows) {
        Handler.AddRow(row);
    }
    Handler.RowCount = kRowCount;
    Handler.AttachScrollBar(SB);
    Handler.Browser = TB;
    Handler.AttachEdit(Edit1.get());
    // Handler reports word changes to EditOnChange, which feeds MainWord.
    Handler.OnWordChange = [this](TObject* sender) { EditOnChange(sender); };
    Edit1->OnReturnPressed = [this](TObject*) { btnTransClick(); };
    // Without the tables only Russian words go unanalysed; the window is still of use.
    Guarded([] { OpeningFiles([] { CreateParadigmTable(); }); });
    OpenDictionarySet();
    // The direction starts from the shared source language, or from the defaults when there is no
    // block. The swap button is enabled only when the other direction has dictionaries.
    direction_ = LanguageOf(SharedCustomsOrDefaults().SourceLang);
    EnableWindow(btnLang, !LangGroups[OtherDirection()].empty());
    ShowDirectionLabels();
    FillDictionaryCombo();
    LocalizeCaptions();
    EnableGenerator();
    // This makes OnShow swap the generator forms once, at the first showing.
    FirstShowDone = false;
    Handler.ClearEdit();
    ActiveControl = Edit1->Handle();
    Form1 = this;
}

TForm1::~TForm1() {
    FreeParadigmTable();
    // The accelerator table is destroyed only if it was created.
    if (accelerators_ != nullptr) {
        DestroyAcceleratorTable(accelerators_);
    }
    if (Form1 == this) {
        Form1 = nullptr;
    }
}

void TForm1::CreateControls() {
    using K = TLayoutKind;
    Edit1 = std::make_unique<TEdit_Qel>(Handle());
    Edit1->SetAutoSize(false);
    Edit1->SetTabStop(true);

    lbOrigLang = AddChild(L"STATIC", L"Рус", SS_CENTER | SS_CENTERIMAGE | SS_NOPREFIX, 0, 0, 0, 0, 0);
    btnLang = AddChild(L"BUTTON", L"", WS_TABSTOP | BS_PUSHBUTTON | BS_BITMAP, 0, 0, 0, 0, idbtnLang);
    lbTransLang = AddChild(L"STATIC", L"Тат", SS_CENTER | SS_CENTERIMAGE | SS_NOPREFIX, 0, 0, 0, 0, 0);
    // Panel2 is sent back as soon as it exists, so the language labels and swap button laid out in
    // its frame draw above it.
    Panel2 = SendToBack(AddChild(L"STATIC", L"", SS_SUNKEN | WS_CLIPSIBLINGS, 0, 0, 0, 0, 0));
    const int panel = Design.Add(Panel2, {8, 5, 137, 24}, K::Frame);
    Design.Add(lbOrigLang, {10, 9, 32, 17}, K::Label, panel);
    Design.Add(btnLang, {48, 5, 49, 24}, K::Plain, panel);
    Design.Add(lbTransLang, {102, 9, 32, 17}, K::Label, panel);

    CB = std::make_unique<TComboBox_Qel>(Handle());
    CB->SetStyle(csDropDownList);
    CB->SetTabStop(true);
    CB->OnClick = [this](TObject* sender) { CBOnClick(sender); };
    AddToDesign(*CB, {220, 5, 421, 24});

    TB = TTextBrowser::Create(Handle(), 0, 0, 0, 0, idTB);
    Design.Add(TB.Window(), {220, 32, 421, 353}, K::Plain);
    PM_TB.Add(NewMenuRec(
        L"Копировать", 0, nullptr, [this](TObject*) { N11Click(); }, nullptr));
    PM_TB.Add(NewMenuRec(
        L"Выделить всё", 0, nullptr, [this](TObject*) { N21Click(); }, nullptr));

    GroupBox1 = AddChild(L"STATIC", L"", SS_SUNKEN | WS_CLIPSIBLINGS, 0, 0, 0, 0, 0);
    const int list = Design.Add(GroupBox1, {8, 32, 211, 326}, K::Frame);
    // Rows are stacked 18 units apart from 34, so row k starts at 34 + 18 k; row 2, for example,
    // starts at 70. Each row's id is idFirstRow + k, which OnCommand maps back.
    for (int k = 0; k < kRowCount; ++k) {
        Rows[k] = AddChild(L"STATIC", L"", kRowStyle, 0, 0, 0, 0, idFirstRow + k);
        Design.Add(Rows[k], {10, 34 + 18 * k, 190, 18}, K::Row, list, ListRowFont);
    }
    SB = AddChild(L"SCROLLBAR", L"", SBS_VERT, 0, 0, 0, 0, idSB);
    // sbItem_ keeps the design index so that Arrange can read the scroll bar's placed rectangle.
    sbItem_ = Design.Add(SB, {199, 34, 18, 322}, K::Plain, list);
    SendToBack(GroupBox1);
    AddToDesign(*Edit1, {8, 360, 209, 24});

    ed = std::make_unique<TEdit_Qel>(Handle());
    ed->SetAutoSize(false);
    ed->SetBorderStyle(bsNone);
    ed->SetBounds(160, 1, 1, 1);
    ed->SetReadOnly(true);
    ed->SetAutoSelect(false);
    ed->SetText(L"ed");

    btnTrans = AddButton(L"Перевод", 0, 0, 0, 0, idbtnTrans);
    btnGP = AddButton(L"Генератор парадигмы", 0, 0, 0, 0, idbtnGP);
    btnClose = AddButton(L"Закрыть", 0, 0, 0, 0, idbtnClose);
    Design.Add(btnTrans, {8, 400, 75, 25}, K::Button);
    Design.Add(btnGP, {96, 400, 137, 25}, K::Button);
    Design.Add(btnClose, {560, 400, 75, 25}, K::Button);
}

// The list's scroll bar runs along its rows, which are as high as their font; the article view
// ends with the word entry; the combo's items are as high as its text.
void TForm1::Arrange(int dpi) {
    RECT first = {}, last = {}, bar = {};
    GetWindowRect(Rows[0], &first);
    GetWindowRect(Rows[kRowCount - 1], &last);
    // Only the height from the first row's top to the last row's bottom is used, so screen
    // coordinates serve. The bar spans the rows exactly, whatever height their font gave them.
    bar = Design.Placed(sbItem_);
    MoveWindow(SB, bar.left, bar.top, bar.right - bar.left, last.bottom - first.top, TRUE);
    RECT browser = {}, entry = {};
    GetWindowRect(TB.Window(), &browser);
    GetWindowRect(Edit1->Handle(), &entry);
    // Both rectangles are mapped to client coordinates, which MoveWindow expects for a child
    // window.
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&browser), 2);
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&entry), 2);
    // The view keeps its top and reaches at least one scaled unit below the entry's bottom; it is
    // never made shorter than its placed height.
    MoveWindow(TB.Window(), browser.left, browser.top, browser.right - browser.left,
               std::max(entry.bottom + Design.Scale().Y(1), browser.bottom) - browser.top, TRUE);
    // The item height is the larger of 18 scaled units and the font's height plus 2.
    CB->SetItemHeight(std::max(Design.Scale().Y(18), static_cast<int>(MeasureFontUnits(CB->Font()).Height) + 2));
    // The button lets go of the old glyph before it is deleted.
    TOwnedBitmap glyph(DrawSwapGlyph(dpi));
    SendMessageW(btnLang, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(glyph.Get()));
    // The previous glyph is released here, when langGlyph_ takes over the new one.
    langGlyph_ = std::move(glyph);
}

LRESULT TForm1::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CTLCOLORSTATIC:
        // Handler colours the rows; a null brush from it leaves the default painting.
        if (const HBRUSH brush = Handler.RowColours(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam))) {
            return reinterpret_cast<LRESULT>(brush);
        }
        return TForm::OnMessage(message, wParam, lParam);
    case WM_VSCROLL: {
        if (reinterpret_cast<HWND>(lParam) != SB) {
            return TForm::OnMessage(message, wParam, lParam);
        }
        SCROLLINFO info = {};
        info.cbSize = sizeof info;
        // The 32-bit track position is read because the position carried in wParam is only 16 bits
        // wide.
        info.fMask = SIF_TRACKPOS;
        GetScrollInfo(SB, SB_CTL, &info);
        Handler.ScrollBarScroll(LOWORD(wParam), info.nTrackPos);
        return 0;
    }
    case WM_MOUSEWHEEL:
        // A handled wheel message returns 0; any other goes to the base handler.
        if (MouseWheel(GET_WHEEL_DELTA_WPARAM(wParam), {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)})) {
            return 0;
        }
        return TForm::OnMessage(message, wParam, lParam);
    case WM_CONTEXTMENU:
        if (reinterpret_cast<HWND>(wParam) == TB.Window()) {
            ShowContextMenu(PM_TB, Handle(), TB.Window(), lParam);
        }
        // Right clicks outside the article view show no menu.
        return 0;
    default:
        return TForm::OnMessage(message, wParam, lParam);
    }
}

// The wheel comes to the focused control, which hands it on to the form: it scrolls the list or
// the article under the cursor.
bool TForm1::MouseWheel(int delta, POINT at) {
    RECT area = {};
    // The list frame's whole area, rows and scroll bar included, scrolls the list.
    if (GetWindowRect(GroupBox1, &area) && PtInRect(&area, at)) {
        Handler.WheelScroll(delta);
        return true;
    }
    // wheelToArticle_ stops the recursion when the view hands the wheel back. The re-entered call
    // finds the flag set and returns false, so the message goes to the base handler.
    if (!wheelToArticle_ && GetWindowRect(TB.Window(), &area) && PtInRect(&area, at)) {
        // A view with nothing to scroll may hand the wheel back.
        wheelToArticle_ = true;
        // The key flags are sent as 0, and the point stays in screen coordinates as WM_MOUSEWHEEL
        // carries it.
        SendMessageW(TB.Window(), WM_MOUSEWHEEL, MAKEWPARAM(0, delta), MAKELPARAM(at.x, at.y));
        wheelToArticle_ = false;
        return true;
    }
    return false;
}

void TForm1::OnCommand(int id, int code, HWND control) {
    // Row ids are contiguous from idFirstRow; any row notification other than a click or a double
    // click is ignored.
    if (id >= idFirstRow && id < idFirstRow + kRowCount) {
        if (code == STN_CLICKED || code == STN_DBLCLK) {
            Handler.RowClick(control);
        }
        return;
    }
    switch (id) {
    case idMMTrans_Trans:
    case idbtnTrans:
        btnTransClick();
        break;
    case idMMTrans_GP:
    case idbtnGP:
        btnGPClick();
        break;
    case idMMTrans_Exit:
        MMTrans_ExitClick();
        break;
    case idMMService_OrigLang_Rus:
        MMService_ILang_RusClick();
        break;
    case idMMService_OrigLang_Tat:
        MMService_ILang_TatClick();
        break;
    case idMMService_DictMan:
        MMService_DictManClick();
        break;
    case idMMService_Adjust:
        MMService_AdjustClick();
        break;
    case idMMHelp_Help:
        MMHelp_HelpClick();
        break;
    case idMMHelp_About:
        MMHelp_AboutClick();
        break;
    case idbtnLang:
        btnLangClick();
        break;
    case idbtnClose:
        btnExitClick();
        break;
    case IDCANCEL:
        break; // Escape keeps the main window: only its close box, Close and Exit end the program
    default:
        break;
    }
}

void TForm1::OnCloseQuery() {
    btnExitClick(); // the close button ends the main program, not only the window
}

void TForm1::OnShow() {
    if (!FirstShowDone) {
        SwapGeneratorForms();
        FirstShowDone = true;
    }
}

void TForm1::OnShown() {
    // Open generator windows stay in front of the main window.
    for (const int language : {0, 1}) {
        // Only generators that are showing are raised, and none of them is activated.
        if (TForm* generator = GeneratorForm(language); generator != nullptr && generator->Showing()) {
            SetWindowPos(generator->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
    }
    Edit1->SetFocus();
}

void TForm1::Activated(bool active) {
    // On activation the base handler is not called; the entry simply takes the focus.
    if (active) {
        FormActivate();
    } else {
        TForm::Activated(active);
    }
}

void TForm1::FormActivate() {
    Edit1->SetFocus();
}

void TForm1::EditOnChange(TObject*) {
    // Every change marks the word for the generator windows, which take it when they are next
    // shown or activated.
    MainWord = Edit1->Text();
    MainWordChanged = true;
}

void TForm1::btnTransClick() {
    const TGlobalCustoms& block = SharedCustomsOrDefaults();
    // The word is trimmed before the card is shown; the card's mono setting comes from the shared
    // block or from the defaults.
    CardWindow_Show(TrimmedWord(Edit1->Text()).c_str(), block.CardMono != 0, true);
}

void TForm1::btnGPClick() {
    // The generator that opens is the one for the interface language; any other index has none.
    if (TForm* generator = GeneratorForm(UILanguageIndex())) {
        generator->Show();
    }
}

void TForm1::btnExitClick() {
    // This only posts the quit message to end the message loop; unlike MMTrans_ExitClick, it sends
    // nothing to the tray window.
    PostQuitMessage(0);
}

void TForm1::MMTrans_ExitClick() {
    if (const TGlobalCustoms* block = SharedCustoms()) {
        // TrayWindow is kept as a 32-bit value in the shared block and widened back to a handle;
        // the tray window is sent WM_DESTROY directly.
        SendMessageA(static_cast<HWND>(LongToHandle(block->TrayWindow)), WM_DESTROY, 0, 0);
    }
    // Both programs end: the tray program, which owns the block, has gone already.
    EndMainProcess();
}

void TForm1::MMService_ILang_RusClick() {
    if (TGlobalCustoms* block = SharedCustoms()) {
        // The choice is stored in the shared block when there is one. MainWordChanged is set so
        // that a generator takes the word again.
        block->UILanguage = langRussian;
    }
    MainWordChanged = true;
    LocalizeCaptions();
    SwapGeneratorForms();
}

void TForm1::MMService_ILang_TatClick() {
    if (TGlobalCustoms* block = SharedCustoms()) {
        block->UILanguage = langTatar;
    }
    MainWordChanged = true;
    LocalizeCaptions();
    SwapGeneratorForms();
}

void TForm1::MMService_AdjustClick() {
    // The settings and dictionary dialogs are shown modally, and only when their forms exist.
    if (Form4 != nullptr) {
        Form4->ShowModal();
    }
}

void TForm1::MMService_DictManClick() {
    if (Form3 != nullptr) {
        Form3->ShowModal();
    }
}

void TForm1::MMHelp_HelpClick() {
    if (Form6 != nullptr) {
        // ShowHelp reads the file and can throw its read error out of this handler, including the
        // error for a paragraph that is too long.
        Form6->ShowHelp(UILanguageIndex());
    }
}

void TForm1::MMHelp_AboutClick() {
    if (Form7 != nullptr) {
        Form7->ShowAbout(UILanguageIndex());
    }
}

void TForm1::N11Click() {
    TB.Copy();
}

void TForm1::N21Click() {
    TB.SelectAll();
}
