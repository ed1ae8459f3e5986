// The window kit: the object attached before the first handler call and freed once after the
// last, the exception barrier of window procedures and timer callbacks, checked registration, and
// pointer messages refused unless the system sends them.

#include "display/win32/WindowKit.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"

namespace {

// Registered once for the suite and unregistered after it.
constexpr wchar_t kClassName[] = L"WindowKitTest_Jyx";
constexpr UINT kDestroySelf = WM_APP; // the handler destroys its own window, then notes it
constexpr UINT kFreed = WM_APP + 1;   // noted by the object's destructor
// Zero cannot collide with a real note, since the handler notes only creation, destruction and DPI
// messages.
constexpr UINT kDetached = 0;         // noted for a message that reached the handler without its object

// What the handlers and destructors noted, in order.
std::vector<UINT> notes;
// Texts passed to the error report installed in SetUp.
std::vector<std::wstring> reports;

// The object the kit attaches to each window. Its answers steer creation, and its destructor marks
// the moment the kit frees it.
struct TObject {
    bool NcCreateAnswer = true;
    LRESULT CreateAnswer = 0;
    UINT Throws = 0; // the message the handler throws at
    ~TObject() { notes.push_back(kFreed); }
};

// For the four lifetime messages, notes whether KitObject returns this same object, so a kDetached
// note exposes a message delivered before the object is attached or after it is detached.
LRESULT Handle(TObject& object, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE || message == WM_CREATE || message == WM_DESTROY || message == WM_NCDESTROY) {
        notes.push_back(KitObject<TObject>(window) == &object ? message : kDetached);
    }
    // Throwing before the switch lets a test make any message fail, creation messages included.
    if (message == object.Throws) {
        throw std::runtime_error("handler failed");
    }
    switch (message) {
    case WM_NCCREATE:
        // FALSE from WM_NCCREATE makes window creation fail; otherwise the default procedure must
        // run for the window to be set up.
        return object.NcCreateAnswer ? KitDefault(window, message, wParam, lParam) : FALSE;
    case WM_CREATE:
        // An answer of -1 here makes creation fail.
        return object.CreateAnswer;
    case WM_DPICHANGED: // as a handler reads it: through the pointer
        // Dereferences lParam as the suggested rectangle, so this note appears only when a real
        // pointer arrived.
        notes.push_back(reinterpret_cast<const RECT*>(lParam)->right > 0 ? WM_DPICHANGED : kDetached);
        return 0;
    case kDestroySelf:
        DestroyWindow(window);
        notes.push_back(kDestroySelf);
        return 0;
    default:
        return KitDefault(window, message, wParam, lParam);
    }
}

// Throws the project's Exception, so the barrier is checked with that type as well as with the
// std::runtime_error thrown in Handle.
void FailingTick(HWND, UINT_PTR) {
    throw Exception(L"tick failed");
}

// The window is message-only through HWND_MESSAGE. Ownership of the object passes to the kit, and
// a null result means creation failed.
HWND Create(std::unique_ptr<TObject> object, const wchar_t* className = kClassName) {
    TKitWindowParams params;
    params.ClassName = className;
    params.Title = L"kit";
    params.Parent = HWND_MESSAGE;
    return KitCreateWindow(params, std::move(object));
}

class WindowKitTest : public testing::Test {
protected:
    // Registered once for the suite, since registering the same name again raises.
    static void SetUpTestSuite() {
        TKitClass windowClass;
        windowClass.Name = kClassName;
        KitRegister<TObject, Handle>(windowClass);
    }
    static void TearDownTestSuite() { KitUnregisterClass(kClassName); }

    // Swaps the error report for one that collects into reports. TearDown restores the previous
    // one.
    void SetUp() override {
        notes.clear();
        reports.clear();
        previous_ = SetErrorReport([](const std::wstring& text) { reports.push_back(text); });
    }
    void TearDown() override { SetErrorReport(previous_); }

private:
    TErrorReport previous_ = nullptr;
};

} // namespace

TEST_F(WindowKitTest, TheObjectLivesFromTheFirstHandlerCallToAfterTheLast) {
    const HWND window = Create(std::make_unique<TObject>());
    ASSERT_NE(window, nullptr);
    // Both creation messages already see the object.
    EXPECT_EQ(notes, (std::vector<UINT>{WM_NCCREATE, WM_CREATE}));
    DestroyWindow(window);
    // kFreed comes last: the object outlives WM_NCDESTROY.
    EXPECT_EQ(notes, (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY, kFreed}));
    EXPECT_TRUE(reports.empty());
}

TEST_F(WindowKitTest, AFailedCreationFreesTheObjectOnce) {
    const struct {
        bool NcCreateAnswer;
        LRESULT CreateAnswer;
    } cases[] = {{false, 0}, {true, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.CreateAnswer);
        notes.clear();
        auto object = std::make_unique<TObject>();
        object->NcCreateAnswer = c.NcCreateAnswer;
        object->CreateAnswer = c.CreateAnswer;
        EXPECT_EQ(Create(std::move(object)), nullptr);
        ASSERT_FALSE(notes.empty());
        EXPECT_EQ(notes.front(), static_cast<UINT>(WM_NCCREATE));
        EXPECT_EQ(notes.back(), kFreed);
        EXPECT_EQ(std::count(notes.begin(), notes.end(), kFreed), 1);
        EXPECT_EQ(std::count(notes.begin(), notes.end(), kDetached), 0);
    }

    // A class that is not a kit class takes no object: it is freed at once.
    notes.clear();
    // STATIC never calls Handle, so the only note is the freeing.
    EXPECT_EQ(Create(std::make_unique<TObject>(), L"STATIC"), nullptr);
    EXPECT_EQ(notes, std::vector<UINT>{kFreed});
}

TEST_F(WindowKitTest, AHandlerThatDestroysItsWindowKeepsItsObjectUntilItReturns) {
    const HWND window = Create(std::make_unique<TObject>());
    ASSERT_NE(window, nullptr);
    notes.clear();
    SendMessageW(window, kDestroySelf, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    // Although WM_NCDESTROY ran inside DestroyWindow, kFreed follows kDestroySelf: the object is
    // freed only after the running handler returns.
    EXPECT_EQ(notes, (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY, kDestroySelf, kFreed}));
}

TEST_F(WindowKitTest, AThrowingHandlerIsReportedOnceAndAnswersWithTheDefault) {
    auto object = std::make_unique<TObject>();
    object->Throws = WM_GETTEXTLENGTH;
    const HWND window = Create(std::move(object));
    ASSERT_NE(window, nullptr);
    // After the report, the default procedure answers with the length of the title.
    EXPECT_EQ(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0), 3); // "kit"
    EXPECT_EQ(reports, std::vector<std::wstring>{L"handler failed"});
    DestroyWindow(window);
}

TEST_F(WindowKitTest, AWindowTheKitDidNotCreateGetsTheDefaultOnly) {
    int foreignData = 0;
    // Created directly with a creation parameter that is not the kit's, so KitObject gives null
    // and Handle never runs.
    const HWND window = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                        GetModuleHandleW(nullptr), &foreignData);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(KitObject<TObject>(window), nullptr);
    DestroyWindow(window);
    EXPECT_TRUE(notes.empty());
}

TEST_F(WindowKitTest, RegisteringAClassTwiceRaises) {
    TKitClass windowClass;
    windowClass.Name = kClassName;
    try {
        KitRegister<TObject, Handle>(windowClass);
        ADD_FAILURE() << "registered twice";
    } catch (const EOSError& e) {
        EXPECT_EQ(e.ErrorCode(), static_cast<unsigned long>(ERROR_CLASS_ALREADY_EXISTS));
    }
}

TEST_F(WindowKitTest, ATimerCallbackThatThrowsIsReported) {
    // Calls the timer procedure directly with a null window, id 1 and time 0.
    KitTimer<FailingTick>(nullptr, WM_TIMER, 1, 0);
    EXPECT_EQ(reports, std::vector<std::wstring>{L"tick failed"});
}

// Posted messages with a pointer reach no procedure, a modal loop's dispatch included, and the DPI
// change sent from another thread is refused; sent by this thread, as the system does, it arrives.
TEST_F(WindowKitTest, PointerMessagesArriveOnlyAsTheSystemSendsThem) {
    // Installed before anything is posted.
    KitRefusePostedPointers();
    const HWND window = Create(std::make_unique<TObject>());
    const HWND edit = CreateWindowExW(0, L"EDIT", L"abc", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(edit, nullptr);
    notes.clear();
    // An lParam of 1 is not a valid pointer, so any of these messages that got through would be
    // dereferenced.
    PostMessageW(window, WM_DPICHANGED, MAKEWPARAM(120, 120), 1);
    PostMessageW(edit, EM_GETSEL, 1, 1);
    PostMessageW(edit, WM_GETTEXT, 64, 1);
    // MessageBoxW blocks in its own modal loop, which dispatches the posted messages. This thread
    // finds the box by title and posts IDOK to close it.
    std::thread closer([] {
        HWND box = nullptr;
        while ((box = FindWindowW(L"#32770", L"kit modal loop")) == nullptr) {
            Sleep(20);
        }
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    MessageBoxW(nullptr, L"", L"kit modal loop", MB_OK);
    closer.join();

    std::atomic<bool> sent{false};
    // A cross-thread send is delivered only while this thread pumps messages, so the loop pumps
    // until the sender returns.
    std::thread sender([&] {
        SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(120, 120), 1);
        sent = true;
    });
    while (!sent) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
        Sleep(5);
    }
    sender.join();
    EXPECT_TRUE(notes.empty());

    RECT suggested = {0, 0, 300, 200};
    // Sent from the window's own thread with a real rectangle, so it reaches Handle.
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(120, 120), reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(notes, std::vector<UINT>{WM_DPICHANGED});
    DestroyWindow(edit);
    DestroyWindow(window);
}
