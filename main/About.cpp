/*
 * Shows the program's About box: the texts come from a section file chosen by interface language,
 * are checked for overlong lines, and are put into labels and two read-only address fields.
 * Clicking an address field passes its text through OpenAddress, which accepts only http, https
 * and mailto addresses and hands them to a replaceable opener, the shell by default. TForm7 builds
 * its controls with zero rectangles and lets Design place them inside an etched panel. FillAbout
 * must run before ShowModal, as ShowAbout does, so that a text that is too long throws before the
 * form appears.
 */
#include "main/About.h"

#include <shellapi.h>

#include <algorithm>

#include "main/Help.h"
#include "main/InterfaceStrings.h"

// Set by the constructor and cleared by the destructor only while it still points at that form, so
// a later form is never cleared by an earlier one's destruction.
TForm7* Form7 = nullptr;

namespace {

TFormParams AboutParams() {
    TFormParams params;
    params.Caption = L"О Программе";
    params.ClientWidth = 488;
    params.ClientHeight = 229;
    params.Style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    params.Maximized = true;
    return params;
}

// The shell's result is ignored; OpenAddress reports only whether the address passed the scheme
// check.
void ShellOpen(const std::wstring& address) {
    ShellExecuteW(nullptr, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// Replaceable through SetAddressOpener, so clicks can be observed without starting the shell.
TAddressOpener addressOpener = ShellOpen;

// An empty string both for a missing section and for one with no lines.
std::wstring FirstLine(const TSectionList& sections, const wchar_t* name) {
    const TSectionObj* section = sections.FindSection(name);
    return section != nullptr && section->Count() > 0 ? section->Get(0) : std::wstring();
}

bool StartsWithNoCase(const std::wstring& text, const wchar_t* prefix) {
    const size_t length = wcslen(prefix);
    return text.size() > length && CompareStringOrdinal(text.c_str(), static_cast<int>(length), prefix,
                                                        static_cast<int>(length), TRUE) == CSTR_EQUAL;
}

std::unique_ptr<TEdit_Qel> AddressField(HWND parent) {
    auto field = std::make_unique<TEdit_Qel>(parent);
    field->SetAutoSize(false);
    field->SetBorderStyle(bsNone);
    field->SetReadOnly(true);
    field->SetCursor(LoadCursorW(nullptr, IDC_HAND));
    field->SetTabStop(true);
    return field;
}

} // namespace

const wchar_t* AboutFileName(int language) {
    return language == 0 ? L"tirel_abt.dat" : L"tirel_abr.dat";
}

// The about section's lines are joined with CRLF, so "a","b" becomes "a\r\nb"; the other fields
// take only the first line of their section.
TAboutTexts AboutTexts(const TSectionList& sections) {
    TAboutTexts texts;
    if (const TSectionObj* about = sections.FindSection(L"about")) {
        for (int i = 0; i < about->Count(); ++i) {
            texts.About += (i > 0 ? L"\r\n" : L"") + about->Get(i);
        }
    }
    texts.Copyright = FirstLine(sections, L"copyright");
    texts.EMail = FirstLine(sections, L"e-mail");
    texts.Www = FirstLine(sections, L"www");
    return texts;
}

bool IsOpenableAddress(const std::wstring& address) {
    for (const wchar_t* scheme : {L"http://", L"https://", L"mailto:"}) {
        if (StartsWithNoCase(address, scheme)) {
            return true;
        }
    }
    return false;
}

// Returns the opener that was in use; an empty opener puts ShellOpen back instead of leaving none.
TAddressOpener SetAddressOpener(TAddressOpener opener) {
    TAddressOpener previous = std::move(addressOpener);
    addressOpener = opener ? std::move(opener) : TAddressOpener(ShellOpen);
    return previous;
}

bool OpenAddress(const std::wstring& address) {
    if (!IsOpenableAddress(address)) {
        return false;
    }
    addressOpener(address);
    return true;
}

TForm7::TForm7() : TForm(AboutParams()) {
    using K = TLayoutKind;
    // All children start at zero size; Design places them in ApplyLayout.
    Panel1 = AddChild(L"STATIC", L"", SS_ETCHEDFRAME, 0, 0, 0, 0, 0);
    Image1 = AddChild(L"STATIC", L"", SS_ICON | SS_CENTERIMAGE, 0, 0, 0, 0, 0);
    SendMessageW(Image1, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(GetModuleHandleW(nullptr), L"BOOKSS")), 0);
    lbAbout = AddChild(L"STATIC", L"", SS_CENTER | SS_NOPREFIX, 0, 0, 0, 0, 0);
    lbCopyright = AddChild(L"STATIC", L"", SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0, 0);
    lbEMail_Title = AddChild(L"STATIC", L"E-MAIL:", SS_LEFTNOWORDWRAP, 0, 0, 0, 0, 0);
    edEmail = AddressField(Handle());
    edEmail->OnClick = [this](TObject*) { ed2OnClick(); };
    Label1 = AddLabel(L"WWW:", 0, 0, 0, 0);
    edHTTP = AddressField(Handle());
    edHTTP->OnClick = [this](TObject*) { ed1OnClick(); };
    btnOK = AddChild(L"BUTTON", L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 0, 0, 0, idbtnOK);
    // At the bottom of the Z order the panel's frame is drawn beneath the controls that sit inside
    // it.
    SetWindowPos(Panel1, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    // The panel's contents are the form's children, placed inside it.
    const int panel = Design.Add(Panel1, {10, 8, 473, 177}, K::Frame);
    Design.Add(Image1, {18, 16, 41, 41}, K::Plain, panel);
    Design.Add(lbAbout, {74, 20, 385, 33}, K::Label, panel);
    Design.Add(lbCopyright, {18, 88, 163, 13}, K::Label, panel);
    Design.Add(lbEMail_Title, {18, 113, 41, 13}, K::Label, panel);
    AddToDesign(*edEmail, {59, 109, 392, 21}, panel);
    Design.Add(Label1, {18, 138, 36, 13}, K::Label, panel);
    AddToDesign(*edHTTP, {58, 134, 401, 21}, panel);
    Design.Add(btnOK, {208, 196, 75, 25}, K::Button);
    ApplyLayout();
    // The web address field gets the focus when the form is first activated.
    ActiveControl = edHTTP->Handle();
    Form7 = this;
}

TForm7::~TForm7() {
    if (Form7 == this) {
        Form7 = nullptr;
    }
}

void TForm7::ShowAbout(int language) {
    // FillAbout can throw EReadError, and the form is then never shown.
    FillAbout(language);
    ShowModal();
}

namespace {

// Counts characters between line breaks: "ab\r\ncde" gives 3, and CR and LF each reset the count.
size_t LongestLine(const std::wstring& text) {
    size_t longest = 0;
    size_t current = 0;
    for (const wchar_t c : text) {
        current = c == L'\n' || c == L'\r' ? 0 : current + 1;
        longest = std::max(longest, current);
    }
    return longest;
}

} // namespace

void TForm7::FillAbout(int language) {
    TSectionList sections;
    OpeningFiles([&] { sections.LoadFromFile(AboutFileName(language)); });
    const TAboutTexts texts = AboutTexts(sections);
    // A label wraps a paragraph in time that grows with the square of its length, as the help does.
    for (const std::wstring* field : {&texts.About, &texts.Copyright, &texts.EMail, &texts.Www}) {
        // Every field is checked before any is shown, so a long line in any of them leaves all the
        // labels as they were.
        if (LongestLine(*field) > MaxShownParagraph) {
            wchar_t path[MAX_PATH] = {};
            // The full path goes into the message only when it was found and fits: a result of
            // MAX_PATH or more means the buffer was too small, and the bare file name is used
            // then.
            const DWORD length = GetFullPathNameW(AboutFileName(language), MAX_PATH, path, nullptr);
            throw EReadError(TooLongParagraphText(length > 0 && length < MAX_PATH ? path : AboutFileName(language),
                                                  MaxShownParagraph));
        }
    }
    SetWindowTextW(lbAbout, texts.About.c_str());
    SetWindowTextW(lbCopyright, texts.Copyright.c_str());
    edEmail->SetText(texts.EMail);
    edHTTP->SetText(texts.Www);
    // New texts change what the labels need, so the layout is applied again.
    ApplyLayout();
}

void TForm7::ed1OnClick() {
    OpenAddress(edHTTP->Text());
}

void TForm7::ed2OnClick() {
    // The field holds the bare address; adding the scheme lets it pass IsOpenableAddress.
    OpenAddress(L"mailto:" + edEmail->Text());
}

void TForm7::btnOKClick() {
    Close();
}

void TForm7::OnCommand(int id, int, HWND) {
    // The form's own button, IDOK and IDCANCEL (Escape) all close the form and so end ShowModal.
    if (id == idbtnOK || id == IDOK || id == IDCANCEL) {
        btnOKClick();
    }
}
