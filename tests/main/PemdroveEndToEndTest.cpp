// Pemdrove as its own process under the test in the tray program's role.

#include <windows.h>

#include <richedit.h>

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "display/CardWindow.h"
#include "main/Main.h"
#include "main/html/TextBrowser.h"
#include "tests/main/MainTestSupport.h"
#include "tests/main/PemdroveSession.h"
#include "tests/support/TopWindows.h"
#include "tests/support/UserInput.h"

namespace {

// Where the keyboard focus is when a key row's keys are pressed: a control of the main window (in
// the order of TFocusPlaces::Window's controls), or a place in a secondary window.
enum class TPlace {
    // The first eight values index the controls array in TFocusPlaces::Window, so their order must
    // match it; the later ones are found by caption in Secondary, or, for Card, by window class.
    Word,
    Direction,
    Dictionaries,
    Article,
    List,
    Translation,
    Generator,
    Close,
    GeneratorWord,
    GeneratorArticle,
    HelpText,
    About,
    Settings,
    DictionaryWindow,
    Card,
};

enum class TOutcome {
    Card,   // a translation card opens
    Focus,  // the focus goes to the row's Then
    Closed, // the window of the place goes
};

// Extended tells keypad Enter from the main Enter key, which share VK_RETURN; it is passed on to
// TypeKey.
struct TKey {
    WORD VirtualKey;
    bool Extended;
};

constexpr TKey kReturn{VK_RETURN, false};
constexpr TKey kKeypadEnter{VK_RETURN, true};
constexpr TKey kEscape{VK_ESCAPE, false};
constexpr TKey kTab{VK_TAB, false};

// Then is read only for a Focus outcome, as the control the focus must reach after the keys.
struct TKeyRow {
    TPlace Place;
    bool Clicked; // the user clicked there; else the focus came there by Tab or with its window
    std::vector<TKey> Keys;
    TOutcome Outcome;
    TPlace Then = TPlace::Word;
};

// A secondary window, by its caption, opened by a command of the main window's; the class of the
// control that a click puts the focus in.
struct TSecondary {
    TPlace Place;
    const wchar_t* Caption;
    int Command;
    const wchar_t* FocusClass;
};

// The main program's windows that the key rows name, found from outside.
class TFocusPlaces {
public:
    // thread_ is the thread that owns the main window, so Focus can ask that thread for its focus,
    // which the test thread's own focus would not show.
    TFocusPlaces(const TPemdroveSession& session, HWND main)
        : session_(session), main_(main), view_(main), thread_(GetWindowThreadProcessId(main, nullptr)) {}

    // A control of the main window, or the control the user clicks in a secondary window.
    HWND Window(TPlace place) const {
        // Indexed by TPlace: for example TPlace::List, value 4, gives view_.KeyEdit, the one-pixel
        // edit that takes the list's keys.
        const HWND controls[] = {view_.Edit1,
                                 GetDlgItem(main_, TForm1::idbtnLang),
                                 FindWindowExW(main_, nullptr, L"ComboBox", nullptr),
                                 view_.Browser,
                                 view_.KeyEdit,
                                 GetDlgItem(main_, TForm1::idbtnTrans),
                                 GetDlgItem(main_, TForm1::idbtnGP),
                                 view_.Close};
        // Places past Close are not main controls; Card has no entry in Secondary, so it gets
        // nullptr here.
        if (static_cast<size_t>(place) < std::size(controls)) {
            return controls[static_cast<size_t>(place)];
        }
        const TSecondary* secondary = Secondary(place);
        // About, Settings and DictionaryWindow have no focus class, so they also get nullptr, and
        // Reach then accepts the focus anywhere in their window.
        return secondary != nullptr ? VisibleChild(Owner(place), secondary->FocusClass) : nullptr;
    }

    // The top-level window of the place.
    HWND Owner(TPlace place) const {
        // A card is the first visible top-level window of the program's process whose class is the
        // card class; nullptr when none is open.
        if (place == TPlace::Card) {
            for (const HWND window : TopWindows(session_.ProcessId())) {
                if (IsWindowVisible(window) && ClassNameOf(window) == CardWindowClass) {
                    return window;
                }
            }
            return nullptr;
        }
        const TSecondary* secondary = Secondary(place);
        // Places that are not secondary windows are the main window's controls, so their owner is
        // main_.
        return secondary != nullptr ? session_.FindWindowOf(secondary->Caption) : main_;
    }

    // nullptr when the thread's GUI state cannot be read.
    HWND Focus() const {
        GUITHREADINFO info = {};
        info.cbSize = sizeof info;
        return GetGUIThreadInfo(thread_, &info) ? info.hwndFocus : nullptr;
    }

    // Counts the visible cards; each comparison adds 0 or 1.
    int Cards() const {
        int count = 0;
        for (const HWND window : TopWindows(session_.ProcessId())) {
            count += IsWindowVisible(window) && ClassNameOf(window) == CardWindowClass;
        }
        return count;
    }

    // The focus where the row has it, as the user puts it there: a click, Tab from where it is, or
    // the window that opens with it.
    bool Reach(const TKeyRow& row) const {
        HWND owner = Owner(row.Place);
        // A secondary window that is not open yet is opened by its menu command. The command is
        // posted: Settings disables the main window while open, and a send would wait for the
        // handler, which may not return until the window closes.
        if (const TSecondary* secondary = Secondary(row.Place); secondary != nullptr && owner == nullptr) {
            PostMessageW(main_, WM_COMMAND, MAKEWPARAM(secondary->Command, 0), 0);
            if (!PumpUntil([&] { return (owner = Owner(row.Place)) != nullptr; })) {
                return false;
            }
        }
        // Only an open card is clicked, at a point 4 pixels below its top. With no card open,
        // Window(Card) is nullptr and the check below fails, because owner is nullptr.
        if (row.Place == TPlace::Card && owner != nullptr) {
            RECT card = {};
            GetWindowRect(owner, &card);
            ClickAt({(card.left + card.right) / 2, card.top + 4}); // its title strip
            return PumpUntil([&] { return Focus() == owner; });
        }
        const HWND target = Window(row.Place);
        // No single control to aim at: the window is reached once the focus is in it. The main
        // window never passes this way.
        if (target == nullptr) {
            return owner != nullptr && owner != main_ &&
                   PumpUntil([&] { return Focus() == owner || IsChild(owner, Focus()); });
        }
        if (row.Clicked) {
            ClickAt(CentreOf(target));
            return PumpUntil([&] { return Focus() == target; });
        }
        // Tab at most 12 times, each time waiting for the focus to move, so a control outside the
        // tab order fails the row rather than looping.
        for (int presses = 0; presses < 12 && Focus() != target; ++presses) {
            const HWND before = Focus();
            TypeKey(VK_TAB);
            PumpUntil([&] { return Focus() != before; });
        }
        return Focus() == target;
    }

private:
    // GeneratorWord and GeneratorArticle share a caption and a command, so either opens the same
    // window when it is closed.
    static const TSecondary* Secondary(TPlace place) {
        static const TSecondary secondaries[] = {
            {TPlace::GeneratorWord, L"Генератор парадигмы", TForm1::idbtnGP, L"Edit"},
            {TPlace::GeneratorArticle, L"Генератор парадигмы", TForm1::idbtnGP, TextBrowserClassName()},
            {TPlace::HelpText, L"Справка", TForm1::idMMHelp_Help, TextBrowserClassName()},
            {TPlace::About, L"О Программе", TForm1::idMMHelp_About, nullptr},
            {TPlace::Settings, L"Настройки", TForm1::idMMService_Adjust, nullptr},
            {TPlace::DictionaryWindow, L"Словари", TForm1::idMMService_DictMan, nullptr},
        };
        for (const TSecondary& secondary : secondaries) {
            if (secondary.Place == place) {
                return &secondary;
            }
        }
        return nullptr;
    }

    // Returns the first visible descendant with the given class, compared without case; the
    // callback's FALSE stops the enumeration there.
    static HWND VisibleChild(HWND parent, const wchar_t* className) {
        struct TFind {
            const wchar_t* ClassName;
            HWND Found;
        } find{className, nullptr};
        if (parent == nullptr || className == nullptr) {
            return nullptr;
        }
        EnumChildWindows(
            parent,
            [](HWND child, LPARAM data) -> BOOL {
                auto& f = *reinterpret_cast<TFind*>(data);
                if (IsWindowVisible(child) && lstrcmpiW(ClassNameOf(child).c_str(), f.ClassName) == 0) {
                    f.Found = child;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&find));
        return find.Found;
    }

    // Held by reference: a TFocusPlaces must not outlive its session.
    const TPemdroveSession& session_;
    HWND main_;
    // The main window's control handles are found once, at construction.
    TMainWindowView view_;
    DWORD thread_;
};

class PemdroveTest : public ::testing::Test {
protected:
    // A started main program with the Tatar test dictionary and the Russian one.
    HWND StartWithDictionaries() {
        // CreateBlock first, because Share records each dictionary in the block; Start last, so
        // the block and both dictionaries exist when the process starts.
        session_.CreateBlock(rsLaunchRequested);
        session_.Share(TestDictImage(TatarEntries(), langTatar, L"Татарча"));
        session_.Share(TestDictImage(RussianEntries(), langRussian, L"Русский"));
        if (!session_.Start()) {
            return nullptr;
        }
        return session_.WaitForMainWindow();
    }

    TPemdroveSession session_;
};

TEST_F(PemdroveTest, WithoutALaunchRequestTheProgramEndsAtOnce) {
    // Without the shared block the program still ends with code 0.
    ASSERT_TRUE(session_.Start()); // no block at all
    ASSERT_TRUE(session_.WaitForExit());
    EXPECT_EQ(session_.ExitCode(), 0u);
}

TEST_F(PemdroveTest, OnlyRunStateTwoStartsIt) {
    // Each state other than rsLaunchRequested gets its own session and block; the program must
    // leave the state and the message window field untouched.
    for (const uint8_t state : {rsNotRunning, rsRunning}) {
        TPemdroveSession session;
        session.CreateBlock(state);
        ASSERT_TRUE(session.Start());
        ASSERT_TRUE(session.WaitForExit()) << int(state);
        EXPECT_EQ(session.ExitCode(), 0u);
        EXPECT_EQ(session.Block()->RunState, state);
        EXPECT_EQ(session.Block()->MainMesgWindow, 0);
    }
}

// Once running, the program sets RunState to rsRunning and publishes its message window;
// WM_MAIN_QUIT to that window ends it with rsNotRunning and the window cleared, and the tray-role
// window gets no WM_DESTROY.
TEST_F(PemdroveTest, RunsWithStateThreeAndEndsOn1528WithStateOne) {
    const HWND main = StartWithDictionaries();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(session_.Block()->RunState, rsRunning);
    const HWND mesg = session_.MesgWindow();
    ASSERT_NE(mesg, nullptr);
    wchar_t name[64] = {};
    GetClassNameW(mesg, name, 64);
    EXPECT_STREQ(name, L"QuorvaMainMesgHandler");
    SendMessageW(mesg, WM_MAIN_QUIT, 0, 0);
    ASSERT_TRUE(session_.WaitForExit());
    EXPECT_EQ(session_.Block()->RunState, rsNotRunning);
    EXPECT_EQ(session_.Block()->MainMesgWindow, 0);
    EXPECT_EQ(session_.TrayDestroys(), 0);
}

TEST_F(PemdroveTest, TheListFollowsTypingAndKeys) {
    const HWND main = StartWithDictionaries();
    ASSERT_NE(main, nullptr);
    const TMainWindowView view(main);
    ASSERT_NE(view.Edit1, nullptr);
    ASSERT_NE(view.KeyEdit, nullptr);
    // Empty the word so that typing builds it from scratch.
    SendMessageW(view.Edit1, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    struct Typed {
        wchar_t Char;
        const wchar_t* Article;
    } typed[] = {{L'а', L"а\rah"}, {L'б', L"аб\rab"}, {L'в', L"абв\rabv <a> & b"}, {L'я', L"абв\rabv <a> & b"}};
    for (const Typed& t : typed) {
        view.TypeChar(t.Char);
        // The character masked to 7 bits only labels a failure.
        EXPECT_EQ(view.Article(), t.Article) << char(t.Char & 0x7F);
    }
    EXPECT_EQ(view.Word(), L"абвя");
    // The headword is bold and blue; the article follows in the control's colour.
    const std::optional<CHARFORMAT2W> headword = view.ArticleFormat(session_.ProcessId(), 0);
    ASSERT_TRUE(headword);
    EXPECT_TRUE(headword->dwEffects & CFE_BOLD);
    EXPECT_EQ(headword->crTextColor, RGB(0, 0, 255));
    // Position 5 is in the article's body: 0 to 2 are "абв", 3 is the break, 4 and 5 are "ab".
    const std::optional<CHARFORMAT2W> article = view.ArticleFormat(session_.ProcessId(), 5);
    ASSERT_TRUE(article);
    EXPECT_FALSE(article->dwEffects & CFE_BOLD);

    // Rows 4 to 6 show three homographs of "ак" with their numbers.
    const std::wstring rows = view.Row(4) + L"|" + view.Row(5) + L"|" + view.Row(6);
    EXPECT_EQ(rows, L" ак I| ак II| ак III");
    struct Key {
        UINT VirtualKey;
        const wchar_t* Headword;
    } keys[] = {{VK_HOME, L"а"},  {VK_UP, L"а"},     {VK_DOWN, L"аб"}, {VK_END, L"ху"},
                {VK_DOWN, L"ху"}, {VK_PRIOR, L"му"}, {VK_NEXT, L"ху"}};
    for (const Key& k : keys) {
        view.ListKey(k.VirtualKey);
        EXPECT_EQ(view.Article().substr(0, view.Article().find(L'\r')), k.Headword) << k.VirtualKey;
        EXPECT_EQ(view.Word(), k.Headword);
    }
    // At the end the last entry is in row 17, and its number, 47, is in the shared block.
    EXPECT_EQ(view.Row(17), L" ху");
    EXPECT_EQ(session_.Block()->CurEntry, 47);
}

// The article is drawn at its own sizes whatever lays the window out: the start, a switch of the
// interface language, a lookup.
TEST_F(PemdroveTest, TheArticlesFormatIsTheSameAtTheStartAfterALanguageSwitchAndAfterALookup) {
    const HWND main = StartWithDictionaries();
    ASSERT_NE(main, nullptr);
    const TMainWindowView view(main);
    // Size and face of the headword and of the article's first letter.
    const auto format = [&] {
        std::vector<std::wstring> found;
        // Position 0 is the headword; Article has the '\n' characters removed, so the index after
        // '\r' is the body's first character as the control counts it.
        for (const int position : {0, static_cast<int>(view.Article().find(L'\r')) + 1}) {
            const std::optional<CHARFORMAT2W> f = view.ArticleFormat(session_.ProcessId(), position);
            // "none" stands for a read that failed, so a failed read is still compared.
            found.push_back(f ? std::to_wstring(f->yHeight) + L" " + f->szFaceName : L"none");
        }
        return found;
    };
    const std::vector<std::wstring> atStart = format();
    // Switching the interface language lays the window out again.
    view.Command(TForm1::idMMService_OrigLang_Tat);
    const std::vector<std::wstring> afterSwitch = format();
    SendMessageW(view.Edit1, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    view.TypeChar(L'а');
    view.TypeChar(L'б');
    ASSERT_EQ(view.Article(), L"аб\rab");
    const std::vector<std::wstring> afterLookup = format();
    EXPECT_EQ(atStart, afterLookup);
    EXPECT_EQ(afterSwitch, afterLookup);
}

TEST_F(PemdroveTest, LanguageAndDirectionRelabelAndSwitchTheDictionary) {
    const HWND main = StartWithDictionaries();
    ASSERT_NE(main, nullptr);
    const TMainWindowView view(main);
    // The Close button's caption shows the interface language, and idbtnLang switches the source
    // language.
    EXPECT_EQ(WindowTextOf(view.Close), L"Закрыть");
    view.Command(TForm1::idMMService_OrigLang_Tat);
    EXPECT_EQ(WindowTextOf(view.Close), L"Ябу");
    EXPECT_EQ(session_.Block()->UILanguage, langTatar);
    view.Command(TForm1::idbtnLang);
    EXPECT_EQ(session_.Block()->SourceLang, langRussian);
    // The Russian dictionary fills fewer rows, and the generator button is disabled while it is
    // the source.
    EXPECT_EQ(view.Row(0), L" белый");
    EXPECT_EQ(view.Row(5), L"");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(main, TForm1::idbtnGP)));
    view.Command(TForm1::idbtnLang);
    EXPECT_EQ(view.Row(0), L" а");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(main, TForm1::idbtnGP)));
}

// Keys as the user presses them, into the program's own message loop: Enter in the word field is
// the Translation button; Escape leaves the main window as it was from every place of its focus
// (the Tab after it shows that it was handled, and the program runs) and closes the secondary
// windows, giving the main window back, and the cards; Tab goes round the main window, the article
// included.
TEST_F(PemdroveTest, KeysDoAtEachPlaceOfTheFocusWhatTheUserExpects) {
    const HWND main = StartWithDictionaries();
    ASSERT_NE(main, nullptr);
    const TFocusPlaces places(session_, main);
    using P = TPlace;
    using O = TOutcome;
    // Order matters. Each focus row starts where the row before it left the focus; the Enter rows
    // open the cards that the last row closes; the secondary rows open their windows through
    // Reach.
    const TKeyRow rows[] = {
        {P::Word, false, {kReturn}, O::Card},
        {P::Word, false, {kKeypadEnter}, O::Card},
        {P::Word, false, {kEscape, kTab}, O::Focus, P::Direction},
        {P::Direction, false, {kEscape, kTab}, O::Focus, P::Dictionaries},
        {P::Dictionaries, false, {kEscape, kTab}, O::Focus, P::Article},
        {P::Article, false, {kEscape, kTab}, O::Focus, P::List},
        {P::List, false, {kEscape, kTab}, O::Focus, P::Translation},
        {P::Translation, false, {kEscape, kTab}, O::Focus, P::Generator},
        {P::Generator, false, {kEscape, kTab}, O::Focus, P::Close},
        {P::Close, false, {kEscape, kTab}, O::Focus, P::Word},
        {P::Article, true, {kEscape, kTab}, O::Focus, P::List},
        {P::GeneratorWord, true, {kEscape}, O::Closed},
        {P::GeneratorArticle, true, {kEscape}, O::Closed},
        {P::HelpText, true, {kEscape}, O::Closed},
        {P::About, false, {kEscape}, O::Closed},
        {P::Settings, false, {kEscape}, O::Closed},
        {P::DictionaryWindow, false, {kEscape}, O::Closed},
        {P::Card, true, {kEscape}, O::Closed},
    };
    // The typed keys go to the foreground window, so the main window must be in front before any
    // row.
    SetForegroundWindow(main);
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == main; }));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const TKeyRow& row = rows[i];
        SCOPED_TRACE(testing::Message() << "row " << i);
        ASSERT_TRUE(places.Reach(row));
        // The card count is taken before the keys, so that a Card outcome sees a new one.
        const int cards = places.Cards();
        // The owner is taken before the keys, because a Closed row then watches that handle.
        const HWND owner = places.Owner(row.Place);
        for (const TKey key : row.Keys) {
            TypeKey(key.VirtualKey, key.Extended);
        }
        switch (row.Outcome) {
        case O::Card:
            EXPECT_TRUE(PumpUntil([&] { return places.Cards() > cards; }));
            break;
        case O::Focus:
            EXPECT_TRUE(PumpUntil([&] { return places.Focus() == places.Window(row.Then); }));
            break;
        case O::Closed:
            EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(owner); }));
            // The other card, when there is one, comes forward after a card.
            EXPECT_TRUE(row.Place == P::Card || PumpUntil([&] { return GetForegroundWindow() == main; }))
                << "the main window is not back";
            break;
        }
        // No key in any row may end the program or hide the main window.
        ASSERT_TRUE(session_.Running());
        EXPECT_TRUE(IsWindowVisible(main));
    }
}

TEST_F(PemdroveTest, ResyncWithValuesOutOfRangeChangesNothing) {
    const HWND main = StartWithDictionaries();
    ASSERT_NE(main, nullptr);
    const TMainWindowView view(main);
    const std::wstring before = view.Article();
    struct Case {
        uint8_t Source;
        int32_t Dict;
        int32_t Entry;
    } cases[] = {{langTatar, 5, 0}, {langTatar, -1, 3}, {9, 0, 3}, {langRussian, 0, 2}, {langTatar, 0x7FFFFFFF, -9}};
    for (const Case& c : cases) {
        session_.Block()->SourceLang = c.Source;
        session_.Block()->CurDict = c.Dict;
        session_.Block()->CurEntry = c.Entry;
        SendMessageW(session_.MesgWindow(), WM_MAIN_RESYNC, 0, 0);
        ASSERT_TRUE(session_.Running());
        EXPECT_EQ(view.Article(), before);
    }
    session_.Block()->SourceLang = langTatar;
    session_.Block()->CurDict = 0;
    session_.Block()->CurEntry = 5; // the second "ак"
    SendMessageW(session_.MesgWindow(), WM_MAIN_RESYNC, 0, 0);
    EXPECT_EQ(view.Article(), L"ак\rтечь");
    // An entry number beyond the end, in a valid dictionary, shows the last entry.
    session_.Block()->CurEntry = 1000;
    SendMessageW(session_.MesgWindow(), WM_MAIN_RESYNC, 0, 0);
    EXPECT_EQ(view.Article(), L"ху\rx");
}

TEST_F(PemdroveTest, AQuitDuringAModalWindowEndsTheProgram) {
    const HWND main = StartWithDictionaries();
    ASSERT_NE(main, nullptr);
    // Posted, because Settings disables the main window while it is open, and a send could wait
    // until it closed.
    PostMessageW(main, WM_COMMAND, MAKEWPARAM(TForm1::idMMService_Adjust, 0), 0);
    HWND settings = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (settings = session_.FindWindowOf(L"Настройки")) != nullptr; }));
    EXPECT_FALSE(IsWindowEnabled(main));
    // The quit arrives while the Settings window is open, and it must still end the program with
    // the block reset.
    SendMessageW(session_.MesgWindow(), WM_MAIN_QUIT, 0, 0);
    ASSERT_TRUE(session_.WaitForExit());
    EXPECT_EQ(session_.Block()->RunState, rsNotRunning);
    EXPECT_EQ(session_.Block()->MainMesgWindow, 0);
}

TEST_F(PemdroveTest, TheCloseButtonEndsOnlyTheMainProgram) {
    const HWND main = StartWithDictionaries();
    ASSERT_NE(main, nullptr);
    // Closing the main window ends only this program: the tray-role window gets no WM_DESTROY.
    PostMessageW(main, WM_CLOSE, 0, 0);
    ASSERT_TRUE(session_.WaitForExit());
    EXPECT_EQ(session_.Block()->RunState, rsNotRunning);
    EXPECT_EQ(session_.TrayDestroys(), 0);
}

TEST_F(PemdroveTest, ExitEndsTheTrayProgramThenItself) {
    const HWND main = StartWithDictionaries();
    ASSERT_NE(main, nullptr);
    // Exit makes the tray-role window get one WM_DESTROY, and leaves RunState at rsRunning.
    PostMessageW(main, WM_COMMAND, MAKEWPARAM(TForm1::idMMTrans_Exit, 0), 0);
    ASSERT_TRUE(session_.WaitForExit());
    EXPECT_EQ(session_.TrayDestroys(), 1);
    EXPECT_EQ(session_.ExitCode(), 0u);
    EXPECT_EQ(session_.Block()->RunState, rsRunning); // no end of the run on this way
}

TEST_F(PemdroveTest, TheTrayProgramStartsItOnTheSampleData) {
    // Here the real tray program starts the main program, so no process of the session's own is
    // known, and the main window is looked for in every process.
    ASSERT_TRUE(session_.StartTray());
    HWND main = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (main = session_.FindWindowOf(L"ТИРЕЛ")) != nullptr; }))
        << "tray running: " << session_.TrayRunning();
    const TMainWindowView view(main);
    EXPECT_FALSE(view.Row(0).empty());
    EXPECT_FALSE(view.Article().empty());
    PostMessageW(main, WM_COMMAND, MAKEWPARAM(TForm1::idMMTrans_Exit, 0), 0);
    // Exit from the menu must end the tray program as well as the main window.
    EXPECT_TRUE(PumpUntil([&] { return !session_.TrayRunning() && !IsWindow(main); }));
}

} // namespace
