// Reading the control under a point, in this process: controls whose window procedure gives huge
// answers about their text, and an honest long text read at its end, are read with a few
// kilobytes at most and without an exception; a label's font is taken only from the answer to
// its own question.

#include <windows.h>
#include <richedit.h>

#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "capture/ControlQuery.h"
#include "capture/ControlProbeBlock.h"

// Defined in capture/ControlText.cpp, which this test compiles.
bool ReadTextUnderCursor(POINT screen, DWORD skippedProcess, std::wstring& text, size_t& cursor);

namespace {

// The largest single allocation while counting.
bool g_counting = false;
size_t g_largest = 0;

} // namespace

void* operator new(size_t size) {
    if (g_counting && size > g_largest) {
        g_largest = size;
    }
    if (void* memory = std::malloc(size != 0 ? size : 1)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, size_t) noexcept {
    std::free(memory);
}

namespace {

constexpr LRESULT Huge = LRESULT(1) << 62;
constexpr size_t FewKilobytes = 8192;

std::map<UINT, LRESULT> g_answers; // messages the control answers falsely
WNDPROC g_original = nullptr;

LRESULT CALLBACK HostileProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto answer = g_answers.find(message);
    if (answer != g_answers.end()) {
        // Still copies the text where it is asked for, and then claims far more.
        if (message == EM_GETLINE || message == WM_GETTEXT || message == EM_GETTEXTRANGE) {
            CallWindowProcW(g_original, window, message, wParam, lParam);
        }
        return answer->second;
    }
    return CallWindowProcW(g_original, window, message, wParam, lParam);
}

// The word is the last of a text of `Lines` lines before it and `Indent` letters before it on its
// line (a list box: its first item); NothingRead when the answers must leave nothing read.
struct THostileCase {
    const char* Name;
    const wchar_t* Class;
    DWORD Style;
    std::map<UINT, LRESULT> Answers;
    size_t Lines;
    size_t Indent;
    bool NothingRead;
};

constexpr int ListItemHeight = 20;

HWND MakeControl(const THostileCase& c, const std::wstring& text) {
    HWND control = CreateWindowExW(WS_EX_TOPMOST, c.Class, text.c_str(), WS_POPUP | WS_VISIBLE | WS_BORDER | c.Style,
                                   60, 600, 700, 120, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
    if (c.Class[0] == L'L') {
        SendMessageW(control, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        SendMessageW(control, LB_SETITEMHEIGHT, 0, ListItemHeight);
        return control;
    }
    SendMessageW(control, c.Class[0] == L'R' ? EM_EXLIMITTEXT : EM_SETLIMITTEXT, 0, 0x7FFFFFFE);
    SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    return control;
}

// A screen point a little inside the character.
POINT OnCharacter(HWND control, bool rich, size_t index) {
    POINT point = {};
    if (wchar_t name[16] = {}; GetClassNameW(control, name, 16) && name[0] == L'L') {
        wchar_t text[64] = {};
        SendMessageW(control, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
        const HDC dc = GetDC(control);
        SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SIZE before = {};
        GetTextExtentPoint32W(dc, text, static_cast<int>(index), &before);
        ReleaseDC(control, dc);
        point = {before.cx + 4, ListItemHeight / 2};
    } else if (rich) {
        POINTL where = {};
        SendMessageW(control, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&where), static_cast<LPARAM>(index));
        point = {where.x + 2, where.y + 5};
    } else {
        const LRESULT packed = SendMessageW(control, EM_POSFROMCHAR, index, 0);
        point = {static_cast<short>(LOWORD(packed)) + 2, static_cast<short>(HIWORD(packed)) + 5};
    }
    ClientToScreen(control, &point);
    return point;
}

// A text of more than 131072 characters in many lines; the word to find is the last one.
constexpr size_t LongLines = 6000;
std::wstring LongText(size_t lines, size_t indent) {
    std::wstring text;
    for (size_t i = 0; i < lines; ++i) {
        text += L"Без татарча сөйләшәбез\r\n";
    }
    for (size_t i = 0; i < indent; ++i) {
        text += i % 8 == 7 ? L' ' : L'ә';
    }
    return text + L"китапларны";
}

void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageW(&message);
    }
}

} // namespace

TEST(ReadTextUnderCursor, ReadsABoundedLineWhateverTheControlAnswers) {
    LoadLibraryW(L"msftedit.dll");
    constexpr DWORD Multi = ES_MULTILINE | WS_VSCROLL;
    constexpr DWORD Wide = Multi | ES_AUTOHSCROLL | WS_HSCROLL; // lines as long as they are
    const LRESULT Ffff = 0xFFFFFFFF;
    const size_t Far = 1780; // letters before the word, as far into its line as it is read
    const THostileCase cases[] = {
        {"honest edit, cursor at the end of a long text", L"EDIT", Multi, {}, LongLines, 0, false},
        {"honest edit, a line ending near the largest start read", L"EDIT", Multi, {}, 5400, 0, false},
        {"honest edit, the word far into the text's first line", L"EDIT", Wide, {}, 0, Far, false},
        {"honest edit, the word far into the last line of a long text", L"EDIT", Wide, {}, LongLines, Far, false},
        {"honest rich edit, cursor at the end of a long text", L"RICHEDIT50W", Multi, {}, LongLines, 0, false},
        {"edit: huge length, first visible line -1", L"EDIT", Multi,
         {{WM_GETTEXTLENGTH, Huge}, {EM_GETFIRSTVISIBLELINE, Ffff}}, LongLines, 0, false},
        {"single-line edit: huge length, first visible character -1", L"EDIT", ES_AUTOHSCROLL,
         {{WM_GETTEXTLENGTH, Huge}, {EM_GETFIRSTVISIBLELINE, Ffff}}, 0, 0, false},
        {"edit: huge line start, length and copies", L"EDIT", Multi,
         {{WM_GETTEXTLENGTH, Huge}, {EM_LINEINDEX, Huge}, {EM_LINELENGTH, Huge}, {EM_GETLINE, Huge},
          {WM_GETTEXT, Huge}},
         LongLines, 0, false},
        {"edit: line length and copies huge", L"EDIT", Multi,
         {{EM_LINELENGTH, Huge}, {EM_GETLINE, Huge}, {WM_GETTEXT, Huge}}, LongLines, 0, false},
        {"edit: a line near the start, its length and copies huge", L"EDIT", Multi,
         {{EM_LINELENGTH, Huge}, {WM_GETTEXTLENGTH, Huge}, {WM_GETTEXT, Huge}}, 60, 0, false},
        {"rich edit: huge lengths and copies", L"RICHEDIT50W", Multi,
         {{WM_GETTEXTLENGTH, Huge},
          {EM_GETTEXTLENGTHEX, Huge},
          {EM_GETTEXTEX, Huge},
          {EM_LINELENGTH, Huge},
          {EM_GETTEXTRANGE, Huge},
          {EM_GETFIRSTVISIBLELINE, Ffff}},
         LongLines, 0, false},
        {"rich edit: huge line start", L"RICHEDIT50W", Multi, {{EM_LINEINDEX, Huge}, {EM_CHARFROMPOS, Huge}},
         LongLines, 0, false},
        {"honest list box", L"LISTBOX", LBS_NOINTEGRALHEIGHT, {}, 0, 0, false},
        {"list box: an item height that wraps to its own in 32 bits", L"LISTBOX", LBS_NOINTEGRALHEIGHT,
         {{LB_GETITEMHEIGHT, (LRESULT(1) << 32) + ListItemHeight}}, 0, 0, true},
        {"list box: huge item height, top and count", L"LISTBOX", LBS_NOINTEGRALHEIGHT,
         {{LB_GETITEMHEIGHT, Huge}, {LB_GETTOPINDEX, Huge}, {LB_GETCOUNT, Huge}}, 0, 0, true},
        {"list box: the point's item far below the top", L"LISTBOX", LBS_NOINTEGRALHEIGHT,
         {{LB_ITEMFROMPOINT, 0xFFFF}, {LB_GETCOUNT, 0x10000}}, 0, 0, true},
    };
    for (const THostileCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const bool rich = c.Class[0] == L'R';
        const bool single = (c.Style & ES_MULTILINE) == 0;
        const std::wstring text = single ? L"Без китапларны укыйбыз" : LongText(c.Lines, c.Indent);
        const HWND control = MakeControl(c, single && c.Class[0] == L'L' ? L"китапларны" : text);
        ASSERT_NE(control, nullptr);
        // The а of китапларны; a rich edit counts a line end as one character.
        const size_t word = single ? 6 : text.size() - 4 - (rich ? c.Lines : 0);
        SendMessageW(control, EM_SETSEL, word, word);
        SendMessageW(control, EM_SCROLLCARET, 0, 0);
        Pump();
        const POINT point = OnCharacter(control, rich, word);
        g_answers = c.Answers;
        g_original = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(HostileProc)));

        std::wstring read;
        size_t cursor = 0;
        g_largest = 0;
        g_counting = true;
        bool found = false;
        EXPECT_NO_THROW(found = ReadTextUnderCursor(point, 0, read, cursor));
        g_counting = false;
        EXPECT_LE(g_largest, FewKilobytes);
        if (c.NothingRead) {
            EXPECT_FALSE(found) << "read: " << read.size() << " characters";
        } else if (c.Answers.empty()) {
            // The line up to the word, which ends it.
            ASSERT_TRUE(found);
            ASSERT_GE(read.size(), 10u);
            EXPECT_EQ(read.substr(read.size() - 10), L"китапларны");
            EXPECT_EQ(cursor, read.size() - 4);
        } else if (found) {
            EXPECT_LE(read.size(), 1024u);
            EXPECT_LE(cursor, read.size());
        }
        g_answers.clear();
        DestroyWindow(control);
    }
}

namespace {

// A label on a thread of its own; its window procedure, which runs after the probe's hook has
// answered, lets another writer at the block first.
enum class TWriter { None, FontOnly, WholeAnswer };
TWriter g_writer = TWriter::None;
WNDPROC g_labelProc = nullptr;

void WriteIntoProbeBlock() {
    const HANDLE mapping = OpenFileMappingW(FILE_MAP_WRITE, FALSE, FontProbeBlockName);
    if (mapping == nullptr) {
        return;
    }
    if (auto* block = static_cast<TFontProbeBlock*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(TFontProbeBlock)))) {
        LOGFONTW other = {};
        other.lfHeight = -77;
        wcscpy(other.lfFaceName, L"Courier New");
        block->Font = other;
        if (g_writer == TWriter::WholeAnswer) { // all the block shows of the question, without the key
            TProbeHeader& header = block->Header;
            header.AnsweredControl = header.Control;
            header.AnsweredSequence = header.Sequence;
            header.Seal = ProbeSeal(header.Control, header.Sequence, 0, &other, sizeof other);
        }
        UnmapViewOfFile(block);
    }
    CloseHandle(mapping);
}

LRESULT CALLBACK LabelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == RegisterWindowMessageW(FontProbeBlockName) && g_writer != TWriter::None) {
        WriteIntoProbeBlock();
    }
    return CallWindowProcW(g_labelProc, window, message, wParam, lParam);
}

} // namespace

TEST(ForeignControlFont, TakesOnlyTheAnswerToItsOwnQuestion) {
    HWND label = nullptr;
    DWORD ownerThread = 0;
    const HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread owner([&] {
        label = CreateWindowExW(0, L"STATIC", L"китап", WS_POPUP, 0, 0, 100, 30, nullptr, nullptr, nullptr, nullptr);
        const HFONT font = CreateFontW(-23, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
        SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        g_labelProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(label, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LabelProc)));
        ownerThread = GetCurrentThreadId();
        SetEvent(ready);
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            DispatchMessageW(&message);
        }
        DestroyWindow(label);
        DeleteObject(font);
    });
    WaitForSingleObject(ready, 10000);
    const struct {
        TWriter Writer;
        bool Found;
    } cases[] = {{TWriter::None, true}, {TWriter::FontOnly, false}, {TWriter::WholeAnswer, false}, {TWriter::None, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Writer));
        g_writer = c.Writer;
        LOGFONTW font = {};
        const bool found = ForeignControlFont(label, font);
        EXPECT_EQ(found, c.Found);
        if (found) {
            EXPECT_EQ(font.lfHeight, -23);
            EXPECT_STREQ(font.lfFaceName, L"Tahoma");
        }
    }
    PostThreadMessageW(ownerThread, WM_QUIT, 0, 0);
    owner.join();
    CloseHandle(ready);
}
