/*
 * Sets up shared sample data and a fixture for card-window tests. A global gtest environment opens
 * the two sample dictionaries once per run and initialises the suffix tables, the paradigm table,
 * the customs and the card class. It releases all of them in reverse order. Each CardTest installs
 * its own settings block as the shared customs and collects error reports into a static list. On
 * teardown it destroys every card on the thread and pumps messages. The helpers find lines by kind
 * or text, turn a line and character into a screen point, and drive cards with real cursor moves
 * plus sent mouse, key and command messages. They are backed by a message pump, a synthetic left
 * button, a forced Ctrl state and a message-only main window that counts resync requests.
 */
#include "tests/display/CardTestSupport.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "core/TableTailes.h"
#include "core/Translator.h"
#include "core/UILanguage.h"
#include "core/Utf8.h"
#include "display/CardWindow.h"
#include "display/ViewMouse.h"
#include "display/win32/ErrorReport.h"
#include "display/win32/ViewWindow.h"
#include "tests/support/BuiltData.h"
#include "tests/support/DpiOverride.h"
#include "tests/support/OpenDictionaries.h"

namespace {

// The sample dictionaries, the suffix tables and the Russian paradigm table, as the programs
// load them, and the card class.
class TSampleData : public ::testing::Environment {
public:
    // The dictionaries are opened first. Then the tables are read from the build output folder,
    // which is QV_BIN_DIR converted to wide characters with a trailing backslash. The card class
    // is initialised last.
    void SetUp() override {
        dictionaries_.Open(ReadBuiltFile("tatrus.dict"));
        dictionaries_.Open(ReadBuiltFile("rustat.dict"));
        const std::wstring folder = Utf8ToWide(QV_BIN_DIR) + L"\\";
        TableTailesInit(folder);
        CreateParadigmTable(folder);
        GlobalCustomsInit();
        CardWindowInit();
    }
    // Releases everything in exactly the reverse order of SetUp.
    void TearDown() override {
        CardWindowDone();
        FreeParadigmTable();
        TableTailesDone();
        dictionaries_.Close();
    }

private:
    // Keeps the opened dictionaries for the whole test run until TearDown closes them.
    TOpenDictionaries dictionaries_;
};

// gtest takes ownership of the environment and runs its SetUp before the first test. The pointer
// is kept only so that registration happens during static initialisation.
const auto* const sampleData = ::testing::AddGlobalTestEnvironment(new TSampleData);

// Error-report hook that CardTest::SetUp installs. Each report is appended, so tests can compare
// the exact sequence, duplicates included.
void RecordReport(const std::wstring& text) {
    CardTestReports().push_back(text);
}

// Counts the WM_MAIN_RESYNC messages the message-only window receives. Constructing a
// TMainMessageWindow resets it to zero.
int resyncs = 0;

// Swallows resync requests and returns 0. Every other message goes to the default procedure.
LRESULT CALLBACK MainMessageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MAIN_RESYNC) {
        ++resyncs;
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// EnumThreadWindows callback that keeps windows whose class name equals CardWindowClass. The
// zero-filled 64-character buffer keeps the name terminated. Returning TRUE continues through all
// of the thread's top-level windows.
BOOL CALLBACK CollectCard(HWND window, LPARAM list) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (std::wstring(name) == CardWindowClass) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    }
    return TRUE;
}

} // namespace

// A function-local static, so the list exists as soon as anything calls this, whatever the static
// initialisation order.
std::vector<std::wstring>& CardTestReports() {
    static std::vector<std::wstring> reports;
    return reports;
}

void CardTest::SetUp() {
    // Each test starts with Tatar-to-Russian lookups and a Russian interface. Tests change block_
    // fields before they show a card.
    block_.UILanguage = langRussian;
    block_.SourceLang = langTatar;
    block_.TargetLang = langRussian;
    block_.RunState = rsLaunchRequested; // RunMainProgram does nothing
    block_.CardMaxLines = 32;
    block_.PopupMaxLines = 32;
    // The card code reads its settings through the shared customs. TearDown uninstalls this block
    // again.
    SetSharedCustoms(&block_);
    CardTestReports().clear();
    SetErrorReport(RecordReport);
    // Together these prove no card leaked from an earlier test: with no card open, the last card
    // is the desktop window.
    ASSERT_TRUE(OpenCards().empty());
    ASSERT_EQ(CardWindow_LastCard(), GetDesktopWindow());
}

void CardTest::TearDown() {
    // Stops the drag timer, destroys every card still open on this thread, and pumps the resulting
    // messages while the report hook and customs are still installed.
    ViewStopDragTimer();
    for (HWND card : OpenCards()) {
        DestroyWindow(card);
    }
    Pump();
    SetErrorReport(nullptr);
    SetSharedCustoms(nullptr);
}

// Throws instead of returning null, so a handle that is not a card fails the test with an
// exception rather than a null dereference.
TWindowData& CardTest::Data(HWND card) {
    TWindowData* data = ViewWindowData(card);
    if (data == nullptr) {
        throw std::runtime_error("not a card");
    }
    return *data;
}

RECT CardTest::ScreenRect(HWND card) {
    RECT rect = {};
    GetWindowRect(card, &rect);
    return rect;
}

std::vector<HWND> CardTest::OpenCards() {
    std::vector<HWND> cards;
    EnumThreadWindows(GetCurrentThreadId(), CollectCard, reinterpret_cast<LPARAM>(&cards));
    return cards;
}

// Scans from max(from, 0) to the last line and returns -1 when no line has the kind. Passing one
// past a previous hit finds the next line of that kind.
int32_t CardTest::FindLine(HWND card, uint8_t kind, int32_t from) {
    const TLineLayout& layout = Data(card).Layout;
    for (int32_t i = std::max(from, 0); i < layout.LineCount; ++i) {
        if (layout.Line(i).Kind == kind) {
            return i;
        }
    }
    return -1;
}

// Returns the first line whose raw text, markup characters included, contains part, or -1 if none
// does.
int32_t CardTest::FindText(HWND card, const std::wstring& part) {
    const TLineLayout& layout = Data(card).Layout;
    for (int32_t i = 0; i < layout.LineCount; ++i) {
        if (LineText(card, i).find(part) != std::wstring::npos) {
            return i;
        }
    }
    return -1;
}

// The line's Text is not terminated, so exactly Length characters are copied.
std::wstring CardTest::LineText(HWND card, int32_t line) {
    const TDisplayLine& record = Data(card).Layout.Line(line);
    return std::wstring(record.Text, static_cast<size_t>(record.Length));
}

// The first call (atDesign 0) records the current text height as the design height. Later calls
// expect a height within 2 pixels of design×dpi/96; for example, design 16 at 144 dpi expects 24.
// The second line must also start at least one text height below the first.
void CardTest::ExpectLineHeightFor(const TWindowData& w, int dpi, int32_t& atDesign) {
    ASSERT_GT(w.Layout.LineCount, 1);
    atDesign = atDesign == 0 ? w.Layout.TextHeight : atDesign;
    EXPECT_NEAR(w.Layout.TextHeight, MulDiv(atDesign, dpi, 96), 2);
    EXPECT_GE(w.Layout.Line(1).Rect.Top - w.Layout.Line(0).Rect.Top, w.Layout.TextHeight);
}

// The message carries 144 dpi, 1.5 times 96, so the text height should grow to about 3/2 of
// before. The card should move to the suggested top-left corner, become more than 5/4 as wide, and
// keep Width equal to its real outer width.
void CardTest::ExpectRefitOnDpiChange(HWND window) {
    const TWindowData& w = Data(window);
    const int32_t lineHeight = w.Layout.TextHeight;
    RECT before = {};
    GetWindowRect(window, &before);
    // The message tells the new DPI: no system call is asked for it.
    RECT suggested = {50, 60, 300, 400};
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    RECT after = {};
    GetWindowRect(window, &after);
    EXPECT_NEAR(w.Layout.TextHeight, lineHeight * 3 / 2, 2);
    EXPECT_EQ(after.left, 50);
    EXPECT_EQ(after.top, 60);
    EXPECT_GT(after.right - after.left, (before.right - before.left) * 5 / 4);
    EXPECT_EQ(w.Width, after.right - after.left);
}

// X is the left edge of the character, CharX. Y is the middle of the line's rectangle minus
// FirstPixel, which turns layout coordinates into scrolled client coordinates before the
// conversion to screen coordinates.
POINT CardTest::CharPoint(HWND card, int32_t line, int32_t character) {
    const TWindowData& w = Data(card);
    const TDisplayLine& record = w.Layout.Line(line);
    POINT point = {record.CharX[character], (record.Rect.Top + record.Rect.Bottom) / 2 - w.Layout.FirstPixel};
    ClientToScreen(card, &point);
    return point;
}

// Moves the real cursor, then pumps for 30 ms so the card receives the resulting mouse messages
// before the test goes on.
void CardTest::MoveCursor(POINT screen) {
    SetCursorPos(screen.x, screen.y);
    PumpFor(30);
}

void CardTest::MoveCursorTo(HWND card, int32_t line, int32_t character) {
    MoveCursor(CharPoint(card, line, character));
}

// The messages carry zero coordinates. Tests place the real cursor with MoveCursorTo before
// clicking.
void CardTest::Click(HWND card) {
    SendMessageW(card, WM_MOUSEMOVE, 0, 0);
    SendMessageW(card, WM_LBUTTONUP, 0, 0);
}

// The target point is computed before any movement. The sequence is: press at the start, move the
// real cursor, send a move with MK_LBUTTON so the selection extends, then release.
void CardTest::Drag(HWND card, int32_t fromLine, int32_t fromChar, int32_t toLine, int32_t toChar) {
    const POINT to = CharPoint(card, toLine, toChar);
    MoveCursorTo(card, fromLine, fromChar);
    SendMessageW(card, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    MoveCursor(to);
    SendMessageW(card, WM_MOUSEMOVE, MK_LBUTTON, 0);
    SendMessageW(card, WM_LBUTTONUP, 0, 0);
}

// Sent as a menu command: id 0, notification code 0 and no control handle.
void CardTest::Copy(HWND card) {
    SendMessageW(card, WM_COMMAND, MAKEWPARAM(0, 0), 0);
}

// Same form as Copy, with id 1.
void CardTest::SelectAll(HWND card) {
    SendMessageW(card, WM_COMMAND, MAKEWPARAM(1, 0), 0);
}

// Dispatches queued messages until done returns true or the time runs out, and returns which of
// the two happened. done is checked before each message, so nothing more is dispatched once it
// holds. With a null done, it pumps for the whole time and returns false.
bool PumpUntil(const std::function<bool()>& done, DWORD milliseconds, const TMessageObserver& observer) {
    const DWORD start = GetTickCount();
    for (;;) {
        MSG message;
        while (!(done && done()) && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (observer) {
                observer(message);
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (done && done()) {
            return true;
        }
        // Unsigned DWORD subtraction keeps the elapsed time right even if GetTickCount wraps
        // during the wait.
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= milliseconds) {
            return false;
        }
        // Sleeps until any input or message arrives or the remaining time passes, instead of
        // spinning.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - elapsed, QS_ALLINPUT);
    }
}

void PumpFor(DWORD milliseconds, const TMessageObserver& observer) {
    PumpUntil(nullptr, milliseconds, observer);
}

// With zero time, dispatches whatever is already queued and returns once the queue is empty.
void Pump() {
    PumpFor(0);
}

// Injects a real left-button press at the current cursor position. down_ records the press so that
// Release does nothing without one. The 20 ms pump lets the press be delivered.
void TLeftButton::Press() {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    SendInput(1, &input, sizeof input);
    down_ = true;
    PumpFor(20);
}

void TLeftButton::Release() {
    if (!down_) {
        return;
    }
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(1, &input, sizeof input);
    down_ = false;
    PumpFor(20);
}

// Copies the thread's keyboard state and marks Control and left Control as down with the 0x80 high
// bit. The destructor restores the saved copy, so the object is scoped around the key messages
// that need Ctrl.
TControlKey::TControlKey() {
    GetKeyboardState(saved_);
    BYTE state[256];
    std::copy(std::begin(saved_), std::end(saved_), state);
    state[VK_CONTROL] = 0x80;
    state[VK_LCONTROL] = 0x80;
    SetKeyboardState(state);
}

TControlKey::~TControlKey() {
    SetKeyboardState(saved_);
}

// The class is registered once per process through the static lambda. The window is message-only
// (HWND_MESSAGE), so it receives messages but is never shown. Construction resets the resync
// count, so each instance counts from zero.
TMainMessageWindow::TMainMessageWindow() {
    static const bool registered = [] {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = MainMessageProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"CardTestMainMessages";
        return RegisterClassW(&windowClass) != 0;
    }();
    (void)registered;
    window_ = CreateWindowExW(0, L"CardTestMainMessages", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    resyncs = 0;
}

TMainMessageWindow::~TMainMessageWindow() {
    DestroyWindow(window_);
}

int TMainMessageWindow::Resyncs() const {
    return resyncs;
}
