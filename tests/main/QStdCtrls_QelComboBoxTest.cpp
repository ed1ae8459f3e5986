/*
 * Drives TComboBox_Qel through its item list and through real keys and clicks on its edit field
 * and dropped list. The fixture places the combo on the test host window and records every
 * OnChange, OnClick, OnSelect and OnKeyPress as a string in events, so whole sequences of events
 * can be compared at once. Fill gives each line a distinct object, which lets the list tests tell
 * where a line and its object went after replacing, moving, sorting or deleting. Further tests
 * cover Enter, auto-completion, hot keys, paste, the context menu, style changes and owner
 * drawing.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "main/controls/QStdCtrls_Qel.h"
#include "tests/main/ControlsTestSupport.h"

namespace {

class ComboBoxTest : public TControlTest {
protected:
    // The zero height is left for the control to choose;
    // ANewStyleRecreatesTheWidgetWithoutItsItems checks that Left 10 and Width 200 survive a
    // recreation. The select event carries its index so that order and index are compared in one
    // vector.
    ComboBoxTest() : combo(host.Window()) {
        combo.SetBounds(10, 10, 200, 0);
        combo.OnChange = [this](TObject*) { events.push_back("change"); };
        combo.OnClick = [this](TObject*) { events.push_back("click"); };
        combo.OnSelect = [this](TObject*, int index) { events.push_back("select " + std::to_string(index)); };
        combo.OnKeyPress = [this](TObject*, wchar_t&) { events.push_back("press"); };
    }

    // The objects count up from 1 as pointer values (nullptr + 1, + 2, ...), restarting at 1 on
    // every call, so the k-th text of one call holds object k and tests can turn an object back
    // into the line it was filled with.
    void Fill(std::initializer_list<const wchar_t*> texts) {
        TListObject object = nullptr;
        for (const wchar_t* text : texts) {
            combo.Items().AddObject(text, object = static_cast<char*>(object) + 1);
        }
    }
    // Lines joined by commas with none trailing; an empty list gives an empty string, which is how
    // Clear is checked.
    std::wstring Joined() const {
        std::wstring joined;
        for (int i = 0; i < combo.Items().Count(); ++i) {
            joined += (i ? L"," : L"") + combo.Items()[i];
        }
        return joined;
    }

    TComboBox_Qel combo;
    std::vector<std::string> events;
};

// The message of an EStringListError thrown by the action, or an empty string when nothing is
// thrown; any other exception is not caught here and fails the test.
std::wstring ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EStringListError& e) {
        return e.Message();
    }
    return L"";
}

} // namespace

// With a limit of 3 the fourth Add raises a message that names the limit and keeps the three
// lines; a limit of 0 refuses even the first line; a limit of -1 lets 40 lines in.
TEST_F(ComboBoxTest, AddingBeyondMaxItemsFailsAndAddsNothing) {
    combo.SetMaxItems(3);
    Fill({L"a", L"b", L"c"});
    EXPECT_EQ(ErrorOf([&] { combo.Items().Add(L"d"); }), L"List capacity out of bounds (3)");
    EXPECT_EQ(Joined(), L"a,b,c");
    combo.SetMaxItems(0);
    combo.Items().Clear();
    EXPECT_NE(ErrorOf([&] { combo.Items().Add(L"a"); }), L"");
    EXPECT_EQ(combo.Items().Count(), 0);
    combo.SetMaxItems(-1);
    for (int i = 0; i < 40; ++i) {
        combo.Items().Add(std::to_wstring(i));
    }
    EXPECT_EQ(combo.Items().Count(), 40);
}

// Duplicates are found regardless of case: "ALPHA" matches "alpha". dupIgnore drops the new line
// without an error, dupError raises and keeps one line, and dupAccept keeps both.
TEST_F(ComboBoxTest, DuplicatesFollowThePolicy) {
    struct TCase {
        TDuplicates Policy;
        const wchar_t* Error;
        const wchar_t* Items;
    };
    const TCase cases[] = {
        {dupIgnore, L"", L"alpha"},
        {dupError, L"String list does not allow duplicates", L"alpha"},
        {dupAccept, L"", L"alpha,ALPHA"},
    };
    for (const TCase& c : cases) {
        combo.Items().Clear();
        combo.SetDuplicates(c.Policy);
        Fill({L"alpha"});
        EXPECT_EQ(ErrorOf([&] { combo.Items().Add(L"ALPHA"); }), c.Error);
        EXPECT_EQ(Joined(), c.Items);
    }
}

// Replacing a line by a duplicate never loses the line or its object.
TEST_F(ComboBoxTest, ReplacingByADuplicateKeepsTheLineAndItsObject) {
    // Result is the index that ReplaceSorted returns, and ObjectAt is where the object of the line
    // at Index ends up.
    struct TCase {
        TDuplicates Policy;
        int Index;
        const wchar_t* Text;
        int Result;
        const wchar_t* Error;
        const wchar_t* Items;
        int ObjectAt; // where the replaced line's object ends up
    };
    // Traces: replacing beta by GAMMA under dupIgnore leaves the list as it was, keeps beta's
    // object at 1 and returns 2, the place of the existing gamma. Replacing beta by BETA is not a
    // duplicate of itself, so the text changes in place. Replacing alpha by zeta moves alpha's
    // object, with the new text, to index 2.
    const TCase cases[] = {
        {dupIgnore, 1, L"GAMMA", 2, L"", L"alpha,beta,gamma", 1},
        {dupError, 1, L"GAMMA", 0, L"String list does not allow duplicates", L"alpha,beta,gamma", 1},
        {dupIgnore, 1, L"BETA", 1, L"", L"alpha,BETA,gamma", 1},
        {dupIgnore, 0, L"zeta", 2, L"", L"beta,gamma,zeta", 2},
    };
    for (const TCase& c : cases) {
        combo.Items().Clear();
        // The list is filled under dupAccept, so the fill itself never raises; the policy under
        // test is switched on only for the replacement.
        combo.SetDuplicates(dupAccept);
        Fill({L"alpha", L"beta", L"gamma"});
        const TListObject moved = combo.Items().GetObject(c.Index);
        combo.SetDuplicates(c.Policy);
        int result = -1;
        EXPECT_EQ(ErrorOf([&] { result = combo.Items().ReplaceSorted(c.Index, c.Text); }), c.Error);
        EXPECT_EQ(Joined(), c.Items);
        EXPECT_EQ(combo.Items().IndexOfObject(moved), c.ObjectAt) << c.Text;
        // The result is compared only when no error is expected, because a throw leaves it at -1.
        if (*c.Error == 0) {
            EXPECT_EQ(result, c.Result) << c.Text;
        }
    }
    // The last case left beta,gamma,zeta. Put(0, "Gamma") under dupIgnore changes nothing, and
    // ReplaceSorted at -1 with the list at its limit of 3 raises and leaves the list as it was.
    combo.SetDuplicates(dupIgnore);
    combo.Items().Put(0, L"Gamma");
    EXPECT_EQ(Joined(), L"beta,gamma,zeta");
    combo.SetMaxItems(3);
    EXPECT_NE(ErrorOf([&] { combo.Items().ReplaceSorted(-1, L"omega"); }), L"");
    EXPECT_EQ(Joined(), L"beta,gamma,zeta");
}

// Lines that change places keep their objects under every policy, and sorting sorts.
TEST_F(ComboBoxTest, ExchangeMoveAndSortKeepEachLineWithItsObject) {
    struct TCase {
        const char* What;
        std::function<void(TWideStrings&)> Action;
        const wchar_t* Items;
    };
    // Worked on delta,alpha,gamma,beta: Exchange(0, 2) swaps delta and gamma, Move(0, 3) takes
    // delta to the end, and Sort orders the lines alphabetically.
    const TCase cases[] = {
        {"exchange", [](TWideStrings& items) { items.Exchange(0, 2); }, L"gamma,alpha,delta,beta"},
        {"move", [](TWideStrings& items) { items.Move(0, 3); }, L"alpha,gamma,beta,delta"},
        {"sort", [](TWideStrings& items) { items.Sort({}); }, L"alpha,beta,delta,gamma"},
    };
    // The text that object k was filled with is filled[k - 1], so each line's object can be
    // checked against its text.
    const std::wstring filled[] = {L"delta", L"alpha", L"gamma", L"beta"}; // objects 1..4
    for (const TDuplicates policy : {dupIgnore, dupAccept, dupError}) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(c.What) + " under policy " + std::to_string(policy));
            combo.Items().Clear();
            Fill({L"delta", L"alpha", L"gamma", L"beta"});
            combo.SetDuplicates(policy);
            // The current index is set to 1 before the action and is expected to be 1 after it,
            // whichever line now sits there (alpha after the exchange, gamma after the move, beta
            // after the sort).
            combo.SetItemIndex(1);
            EXPECT_EQ(ErrorOf([&] { c.Action(combo.Items()); }), L"");
            EXPECT_EQ(Joined(), c.Items);
            for (int i = 0; i < combo.Items().Count(); ++i) {
                const auto object = reinterpret_cast<intptr_t>(combo.Items().GetObject(i));
                ASSERT_TRUE(object >= 1 && object <= 4);
                EXPECT_EQ(combo.Items()[i], filled[object - 1]);
            }
            EXPECT_EQ(combo.ItemIndex(), 1);
            // The policy is set back so that the next case's Fill runs under dupAccept.
            combo.SetDuplicates(dupAccept);
        }
    }
    // Different indexes out of range raise; equal ones do nothing, in range or not.
    for (const auto& [from, to, raises] : {std::tuple{0, 4, true}, {7, 1, true}, {-1, 0, true}, {4, 4, false},
                                           {-1, -1, false}, {2, 2, false}}) {
        // The list left by the last case (a sort) must come through every one of these Moves
        // unchanged, whether they raise or not.
        SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
        EXPECT_EQ(ErrorOf([&] { combo.Items().Move(from, to); }) != L"", raises);
        EXPECT_EQ(Joined(), L"alpha,beta,delta,gamma");
    }
}

// Traces on a,b,c,d,e: with c current, deleting a makes it index 1; deleting the current c makes d
// current at the same index 2; deleting the current last line leaves no current item and an empty
// text; deleting a line after the current one changes nothing; with no current item there is still
// none.
TEST_F(ComboBoxTest, DeletingKeepsTheCurrentItemWhereItCan) {
    struct TCase {
        int Current, Deleted;
        int Index;
        const wchar_t* Text;
    };
    const TCase cases[] = {{2, 0, 1, L"c"}, {2, 2, 2, L"d"}, {4, 4, -1, L""}, {1, 3, 1, L"b"}, {-1, 0, -1, L""}};
    for (const TCase& c : cases) {
        combo.Items().Clear();
        Fill({L"a", L"b", L"c", L"d", L"e"});
        combo.SetItemIndex(c.Current);
        combo.Items().Delete(c.Deleted);
        EXPECT_EQ(combo.ItemIndex(), c.Index) << c.Current << " " << c.Deleted;
        EXPECT_EQ(combo.Text(), c.Text) << c.Current << " " << c.Deleted;
    }
    // The list is now b,c,d,e; Put on the current line keeps it current, and reading index 7
    // raises a message that names the index.
    combo.Items().Put(1, L"zz");
    EXPECT_EQ(combo.ItemIndex(), 1);
    EXPECT_EQ(ErrorOf([&] { combo.Items()[7]; }), L"List index out of bounds (7)");
}

// Enter stores the typed "delta" at its sorted place 2 and makes it current. Typed over the
// selected beta, "zeta" replaces that line: beta goes, and zeta takes its object at sorted index
// 3. The 9 presses are the five letters of delta and the four of zeta.
TEST_F(ComboBoxTest, EnterStoresTheEditedTextAtItsSortedPlace) {
    Fill({L"alpha", L"beta", L"gamma"});
    TypeText(combo.EditField(), L"delta");
    PressKey(combo.EditField(), VK_RETURN);
    EXPECT_EQ(Joined(), L"alpha,beta,delta,gamma");
    EXPECT_EQ(combo.ItemIndex(), 2);

    combo.SetItemIndex(1); // beta, with its object
    const TListObject object = combo.Items().GetObject(1);
    combo.SelectAll();
    TypeText(combo.EditField(), L"zeta");
    PressKey(combo.EditField(), VK_RETURN);
    EXPECT_EQ(Joined(), L"alpha,delta,gamma,zeta");
    EXPECT_EQ(combo.ItemIndex(), 3);
    EXPECT_EQ(combo.Items().GetObject(3), object);
    EXPECT_EQ(std::count(events.begin(), events.end(), "press"), 9); // Enter never reaches the key events
}

// Setting the same text twice raises one change, and each of the two typed characters raises one
// more, which makes 3. "ONE" matches the item "one" regardless of case, becomes current and raises
// a single change, with no click or select.
TEST_F(ComboBoxTest, ChangeIsRaisedOncePerNewText) {
    combo.SetText(L"new");
    combo.SetText(L"new");
    TypeText(combo.EditField(), L"ab");
    EXPECT_EQ(std::count(events.begin(), events.end(), "change"), 3);
    EXPECT_EQ(combo.Text(), L"newab");
    Fill({L"one"});
    events.clear();
    combo.SetText(L"ONE"); // an item's text makes it current
    EXPECT_EQ(combo.ItemIndex(), 0);
    EXPECT_EQ(events, std::vector<std::string>{"change"});
}

// On a drop-down list the Down key moves to the next item and raises click, change and select, in
// that order.
TEST_F(ComboBoxTest, ChoosingFromADropDownListClicksChangesAndSelects) {
    combo.SetStyle(csDropDownList);
    Fill({L"one", L"two"});
    combo.SetItemIndex(0);
    events.clear();
    PressKey(combo.Handle(), VK_DOWN);
    const std::vector<std::string> expected = {"click", "change", "select 1"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(combo.Text(), L"two");
}

// A mouse choice from the dropped list: one round of events, every one with the new index.
TEST_F(ComboBoxTest, AMouseChoiceFromTheDroppedListRaisesItsEventsOnce) {
    combo.SetStyle(csDropDownList);
    Fill({L"one", L"two", L"three"});
    combo.SetItemIndex(0);
    combo.OnClick = [this](TObject*) { events.push_back("click " + std::to_string(combo.ItemIndex())); };
    combo.OnChange = [this](TObject*) { events.push_back("change " + std::to_string(combo.ItemIndex())); };
    events.clear();
    combo.SetDroppedDown(true);
    Pump();
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(combo.Handle(), &info));
    const int height = static_cast<int>(SendMessageW(info.hwndList, LB_GETITEMHEIGHT, 0, 0));
    ClickMouse(info.hwndList, {5, height * 2 + height / 2}, false);
    const std::vector<std::string> expected = {"click 2", "change 2", "select 2"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(combo.ItemIndex(), 2);
    EXPECT_EQ(combo.Text(), L"three");
}

// With the upper-case filter, "q5" comes out as "Q5". Ctrl+X on the empty text reaches no key
// event, so the two presses are q and 5; after SelectAll, Ctrl+X moves the text to the clipboard.
TEST_F(ComboBoxTest, HotKeysAndTheCaseFilterWorkOnTheEditField) {
    combo.CharCase = ecUpperCase;
    PressKey(combo.EditField(), 'X', ssCtrl); // empty: disabled, and swallowed
    TypeText(combo.EditField(), L"q5");
    EXPECT_EQ(combo.Text(), L"Q5");
    EXPECT_EQ(std::count(events.begin(), events.end(), "press"), 2);
    combo.SelectAll();
    PressKey(combo.EditField(), 'X', ssCtrl);
    EXPECT_EQ(combo.Text(), L"");
    EXPECT_EQ(ClipboardText(), L"Q5");
}

// Items are tried in list order regardless of case: beta is skipped and Alphabet matches "al". The
// typed part is kept as typed and the rest of the item is added and left selected.
TEST_F(ComboBoxTest, AutoCompleteOffersTheFirstItemThatBeginsWithTheTypedText) {
    Fill({L"beta", L"Alphabet", L"alpha"});
    combo.AutoComplete = true;
    TypeText(combo.EditField(), L"al");
    EXPECT_EQ(combo.Text(), L"alphabet");
    EXPECT_EQ(EditSelectedText(combo.EditField()), L"phabet");
    combo.AutoComplete = false;
    combo.SetText(L"");
    TypeText(combo.EditField(), L"al");
    EXPECT_EQ(combo.Text(), L"al");
}

// Paste takes what it pastes out of the clipboard: "word" leaves it empty. With a limit of 6 after
// "word", only "12" fits and "34" stays on the clipboard.
TEST_F(ComboBoxTest, PasteEmptiesTheClipboardOrLeavesWhatDidNotFit) {
    PutClipboardText(L"word");
    PressKey(combo.EditField(), 'V', ssCtrl);
    EXPECT_EQ(combo.Text(), L"word");
    EXPECT_EQ(ClipboardText(), L"");
    combo.SetMaxLength(6);
    PutClipboardText(L"1234");
    combo.PasteFromClipboard();
    EXPECT_EQ(combo.Text(), L"word12");
    EXPECT_EQ(ClipboardText(), L"34");
}

// Each letter of the pattern stands for one menu entry and shows as a dot while that entry is
// disabled: all of them are disabled on an empty combo and all are enabled once there is an item,
// a text and clipboard text. The menu entry chosen by its caption empties the text and keeps the
// items.
TEST_F(ComboBoxTest, MenuEntriesAreEnabledAsTheStateAllows) {
    EXPECT_EQ(EnabledPattern(*combo.ContextMenuList, "XCVL-A"), "....-.");
    Fill({L"one"});
    combo.SetText(L"ab");
    PutClipboardText(L"x");
    EXPECT_EQ(EnabledPattern(*combo.ContextMenuList, "XCVL-A"), "XCVL-A");
    TMenuRecorder menus;
    menus.Choose = L"Очистить";
    ClickMouse(combo.EditField(), {5, 5});
    EXPECT_EQ(menus.Shown, 1);
    EXPECT_EQ(combo.Text(), L"");
    EXPECT_EQ(combo.Items().Count(), 1);

    // A drop-down list has no edit field, so the click shows no menu (Shown stays 1), and only the
    // second and fourth entries are enabled.
    combo.SetStyle(csDropDownList); // no edit field: no menu, no hot keys
    Fill({L"one"});
    combo.SetItemIndex(0);
    ClickMouse(combo.Handle(), {5, 5});
    EXPECT_EQ(menus.Shown, 1);
    EXPECT_EQ(EnabledPattern(*combo.ContextMenuList, "XCVL-A"), ".C.L-.");
}

// Switching to owner-draw fixed recreates the control without an edit field and drops the items.
// Back in drop-down style, the edit field returns with its max length, case filter, duplicate
// policy and bounds kept.
TEST_F(ComboBoxTest, ANewStyleRecreatesTheWidgetWithoutItsItems) {
    Fill({L"a", L"b"});
    combo.SetMaxLength(7);
    combo.CharCase = ecLowerCase;
    combo.SetDuplicates(dupError);
    combo.SetText(L"сүз");
    combo.SetStyle(csOwnerDrawFixed);
    EXPECT_EQ(combo.EditField(), nullptr);
    EXPECT_EQ(combo.Items().Count(), 0);
    combo.SetStyle(csDropDown);
    ASSERT_NE(combo.EditField(), nullptr);
    EXPECT_EQ(combo.MaxLength(), 7);
    EXPECT_EQ(combo.CharCase, ecLowerCase);
    EXPECT_EQ(combo.Duplicates(), dupError);
    EXPECT_EQ(combo.Left(), 10);
    EXPECT_EQ(combo.Width(), 200);
}

// An item height of 20 gives a control height of 26. OnMeasureItem sets each item's height to 10
// plus its index, so item 2 measures 12.
TEST_F(ComboBoxTest, OwnerDrawnItemsAreMeasuredAndDrawnByTheEvents) {
    combo.SetStyle(csOwnerDrawVariable);
    combo.SetItemHeight(20);
    EXPECT_EQ(combo.Height(), 26);
    combo.OnMeasureItem = [](TObject*, int index, int& height) { height = 10 + index; };
    Fill({L"a", L"b", L"c"});
    EXPECT_EQ(SendMessageW(combo.Handle(), CB_GETITEMHEIGHT, 2, 0), 12);

    std::vector<int> drawn;
    HDC canvas = nullptr;
    combo.OnDrawItem = [&](TObject*, int index, RECT, TOwnerDrawState) {
        drawn.push_back(index);
        canvas = combo.Canvas();
    };
    TOwnedMemoryDC dc(CreateCompatibleDC(nullptr));
    // The control id is 0, the item is 1, and the item state and item data are 0; the message goes
    // to the host window, which routes it to the combo named in hwndItem.
    DRAWITEMSTRUCT item{ODT_COMBOBOX, 0, 1, ODA_DRAWENTIRE, 0, combo.Handle(), dc.Get(), {0, 0, 50, 12}, 0};
    SendMessageW(host.Window(), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(drawn, std::vector<int>{1});
    // During OnDrawItem, Canvas is the DC from the message; it is null again once the call
    // returns.
    EXPECT_EQ(canvas, dc.Get());
    EXPECT_EQ(combo.Canvas(), nullptr);
}
