/*
 * Shows the help page of an interface language in a modal window. The page is read whole from the
 * program's folder, decoded from code page 1251 and parsed into HTML runs. Those runs go to the
 * text browser, which fills the window. Form6 points to the live window: it is set on construction
 * and cleared on destruction.
 */
#include "main/Help.h"

#include "core/SysUtils_Qel.h"
#include "core/UFileStream.h"
#include "main/InterfaceStrings.h"

TForm6* Form6 = nullptr;

namespace {

TFormParams HelpParams() {
    TFormParams params;
    params.Caption = L"Справка";
    params.ClientWidth = 757;
    params.ClientHeight = 520;
    params.Style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    return params;
}

} // namespace

const wchar_t* HelpFileName(int language) {
    // Language 0 gets the Tatar page; any other value gets the Russian one.
    return language == 0 ? L"tirel_ht.htm" : L"tirel_hr.htm";
}

std::wstring DecodeHelpPage(const std::vector<char>& bytes) {
    // An empty input gives empty text, since MultiByteToWideChar fails when given a zero length.
    if (bytes.empty()) {
        return std::wstring();
    }
    const int length = static_cast<int>(bytes.size());
    // The first call only measures the wide length; the second converts into the string sized by
    // it.
    std::wstring text(static_cast<size_t>(MultiByteToWideChar(1251, 0, bytes.data(), length, nullptr, 0)), L'\0');
    MultiByteToWideChar(1251, 0, bytes.data(), length, text.data(), static_cast<int>(text.size()));
    return text;
}

TForm6::TForm6() : TForm(HelpParams()) {
    TB = TTextBrowser::Create(Handle(), 0, 0, 0, 0);
    Design.Add(TB.Window(), {0, 0, 757, 520}, TLayoutKind::Plain);
    PM.Add(NewMenuRec(
        L"Копировать", 0, nullptr, [this](TObject*) { N11Click(); }, nullptr));
    PM.Add(NewMenuRec(
        L"Выделить всё", 0, nullptr, [this](TObject*) { N21Click(); }, nullptr));
    ApplyLayout();
    ActiveControl = TB.Window();
    Form6 = this;
}

TForm6::~TForm6() {
    // The pointer is cleared only while it still refers to this window.
    if (Form6 == this) {
        Form6 = nullptr;
    }
}

void TForm6::ShowHelp(int language) {
    std::vector<char> bytes;
    const std::wstring file = GetProgramFolder() + HelpFileName(language);
    OpeningFiles([&] {
        TUFileStream stream(file, fmOpenRead | fmShareDenyWrite);
        const int64_t size = stream.Size();
        // An empty file leaves bytes empty, which decodes to an empty page.
        if (size > 0) {
            bytes.resize(static_cast<size_t>(size));
            stream.ReadBuffer(bytes.data(), bytes.size());
        }
    });
    const std::vector<THtmlRun> runs = ReadHtml(DecodeHelpPage(bytes));
    // The rich edit lays a paragraph out in time that grows with the square of its length.
    if (LongestHtmlParagraph(runs) > MaxShownParagraph) {
        // The check runs before the browser is filled, so a refused page leaves the old contents
        // and the window is not shown.
        throw EReadError(TooLongParagraphText(file, MaxShownParagraph));
    }
    TB.SetRuns(runs);
    ShowModal();
}

void TForm6::OnShow() {
    const int l = UILanguageIndex();
    // The captions follow the interface language at every showing.
    PM[0].Caption = sCopy[l];
    PM[1].Caption = sSelectAll[l];
}

void TForm6::Arrange(int) {
    RECT client = {};
    GetClientRect(Handle(), &client);
    MoveWindow(TB.Window(), 0, 0, client.right, client.bottom, TRUE);
}

LRESULT TForm6::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        Arrange(0);
        return 0;
    case WM_CONTEXTMENU:
        if (reinterpret_cast<HWND>(wParam) == TB.Window()) {
            ShowContextMenu(PM, Handle(), TB.Window(), lParam);
        }
        // Right clicks outside the browser show no menu.
        return 0;
    default:
        return TForm::OnMessage(message, wParam, lParam);
    }
}

void TForm6::N11Click() {
    TB.Copy();
}

void TForm6::N21Click() {
    TB.SelectAll();
}
