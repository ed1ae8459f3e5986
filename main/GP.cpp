/*
 * Runs a paradigm generator window for one interface language. The user types a base word and
 * picks a part of speech and grammatical categories with radio buttons; the matching builder then
 * fills paradigmRec_, which ShowParadigm renders as HTML into TB. Controls come from the
 * GP_Controls table through controls_. RadioClick routes each radio click by its parent group to a
 * handler, which may adjust other groups before rebuilding. The verb kind can disable the three
 * verb groups, and remembered_ keeps each group's last button so it can be restored. The main
 * window passes its word through MainWord and MainWordChanged, which this window takes when it is
 * shown or activated.
 */
#include "main/GP.h"

#include <iterator>

#include "core/Dictionary.h"
#include "core/GlobalCustoms.h"
#include "main/GP_Html.h"
#include "main/InterfaceStrings.h"
#include "main/Main.h"

namespace {

using C = TGP_Control;

// The four part-of-speech panels; ShowPanel leaves exactly one of them visible.
constexpr C kPanels[] = {C::NounsPanel, C::AdjPanel, C::DigPanel, C::VerbPanel};
// The order matches remembered_: index 0 is GB_Verb_Time, 1 is GB_Verb_Face and 2 is GB_Verb_Num.
// VerbTime_Click, VerbFace_Click, VerbNum_Click, VerbKindChanged and Remembered all rely on this
// order.
constexpr C kVerbGroups[] = {C::GB_Verb_Time, C::GB_Verb_Face, C::GB_Verb_Num};

// The range test comes first, so GP_Row is only asked about ids between MainPanel and TB. Any id
// outside that range gives false without a table lookup.
bool IsRadioButton(int id) {
    return id >= static_cast<int>(C::MainPanel) && id <= static_cast<int>(C::TB) &&
           GP_Row(static_cast<C>(id)).Kind == TGP_Kind::RadioButton;
}

// Caption, client size and the maximised state come from the per-language GP_Windows table.
TFormParams GeneratorParams(TLanguage language) {
    const TGP_WindowLayout& layout = GP_Windows[language];
    TFormParams p;
    p.Caption = layout.Caption;
    p.ClientWidth = layout.ClientWidth;
    p.ClientHeight = layout.ClientHeight;
    if (layout.Maximized) {
        p.Style |= WS_MAXIMIZE; // at creation only, so that bounds given later are kept when it is shown
    }
    return p;
}

// The platform's lower case, unit by unit, the length unchanged.
std::wstring LowerCased(std::wstring word) {
    if (!word.empty()) {
        CharLowerBuffW(word.data(), static_cast<DWORD>(word.size()));
    }
    return word;
}

} // namespace

// The builders are called through this table rather than directly, so BuildNoun and the others use
// whatever functions it holds at the moment of the call.
TGP_Builders GP_Builders = {BuildNounForm, BuildAdjectiveForm, BuildNumeralForm, BuildVerbForm};

// ---- creation --------------------------------------------------------------------------------

TGP_Form::TGP_Form(TLanguage language)
    : TForm(GeneratorParams(language)),
      language_(language), remembered_{C::VerbTime_Present, C::VerbFace_Prim, C::VerbNum_Single} {
    // controls_ must exist before FormCreate, which disables, hides and captions controls through
    // it; ApplyLayout places them afterwards. remembered_ starts at VerbTime_Present,
    // VerbFace_Prim and VerbNum_Single, the buttons a verb kind restores before the user has
    // picked any.
    controls_ = std::make_unique<TGP_Controls>(Handle(), language, Design);
    FormCreate();
    ApplyLayout();
}

TGP_Form::~TGP_Form() = default;

void TGP_Form::FormCreate() {
    // The layout has checked the first button of every group but the three verb groups, which
    // start disabled with their remembered buttons unchecked; only the noun panel is shown.
    for (C group : kVerbGroups) {
        controls_->Enable(group, false);
    }
    ShowPanel(C::NounsPanel);
    edBase().CharCase = ecLowerCase;
    // Every edit of the base word rebuilds the paradigm of the checked part of speech.
    edBase().OnChange = [this](TObject*) { edBaseOnChange(); };
    pm_ = std::make_unique<TMenuList>();
    // The paradigm view's context menu is captioned in Russian here; only the Tatar window has its
    // captions replaced, by LocalizeCaptions.
    pm_->Add(NewMenuRec(
        sCopy[langRussian], 0, nullptr, [this](TObject*) { N11Click(); }, nullptr));
    pm_->Add(NewMenuRec(
        sSelectAll[langRussian], 0, nullptr, [this](TObject*) { N21Click(); }, nullptr));
    if (language_ == langTatar) {
        LocalizeCaptions();
    }
}

void TGP_Form::LocalizeCaptions() {
    // Only group boxes, radio buttons and check boxes take the Tatar caption from the table;
    // controls of other kinds keep theirs.
    for (size_t i = 0; i < GP_ControlCount; ++i) {
        const TGP_ControlRow& row = GP_Controls[i];
        if (row.Kind == TGP_Kind::GroupBox || row.Kind == TGP_Kind::RadioButton || row.Kind == TGP_Kind::CheckBox) {
            controls_->SetCaption(row.Id, row.Caption[langTatar]);
        }
    }
    (*pm_)[0].Caption = sCopy[langTatar];
    (*pm_)[1].Caption = sSelectAll[langTatar];
    // The edit's entries 2 and 7 are separators.
    const InterfaceStringPair* const entries[] = {&sUndo,  &sRedo,  nullptr, &sCut,      &sCopy,
                                                  &sPaste, &sClear, nullptr, &sSelectAll};
    TMenuList& menu = *edBase().ContextMenuList;
    // The loop stops at whichever is shorter, the table of nine or the edit's menu, so a shorter
    // menu just keeps its trailing captions.
    for (int i = 0; i < static_cast<int>(std::size(entries)) && i < menu.Count(); ++i) {
        if (entries[i] != nullptr) {
            menu[i].Caption = (*entries[i])[langTatar];
        }
    }
}

// ---- messages --------------------------------------------------------------------------------

LRESULT TGP_Form::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SHOWWINDOW:
        // Sent only when the window turns visible, however it is shown.
        if (wParam != FALSE) {
            FormShow();
        }
        // After FormShow the message still goes on to Default, so showing proceeds as usual.
        return Default(message, wParam, lParam);
    case WM_CONTEXTMENU:
        // Returning 0 keeps the message from the base handler; ContextMenu itself passes any
        // target other than TB on to Default.
        ContextMenu(reinterpret_cast<HWND>(wParam), lParam);
        return 0;
    default:
        return TForm::OnMessage(message, wParam, lParam);
    }
}

void TGP_Form::Activated(bool active) {
    if (active) {
        // The main word is taken first, so any panel switch it causes has already happened when
        // the focus target is chosen below, before the base handler runs.
        FormActivate();
        // An unchecked radio button that gets the focus reports a click, which would check it.
        ActiveControl = FocusTarget(ActiveControl);
    }
    TForm::Activated(active);
}

HWND TGP_Form::FocusTarget(HWND control) const {
    // A control that is not a radio button, or one that is already checked, keeps the focus as it
    // is.
    const int id = control != nullptr ? GetDlgCtrlID(control) : 0;
    if (!IsRadioButton(id) || controls_->Checked(static_cast<C>(id))) {
        return control;
    }
    // Otherwise the focus moves to the checked button of the same parent group. For example, an
    // unchecked GB_Adj button hands the focus to whichever GB_Adj button is checked.
    const C group = GP_Row(static_cast<C>(id)).Parent;
    for (size_t i = 0; i < GP_ControlCount; ++i) {
        if (GP_Controls[i].Parent == group && IsRadioButton(static_cast<int>(GP_Controls[i].Id)) &&
            controls_->Checked(GP_Controls[i].Id)) {
            return Control(GP_Controls[i].Id);
        }
    }
    // A group with nothing checked sends the focus to the base word edit. An example is a verb
    // group whose remembered button VerbKindChanged unchecked.
    return edBase().Handle();
}

void TGP_Form::OnCommand(int id, int code, HWND) {
    // Only clicks matter; all other button notifications are dropped.
    if (code != BN_CLICKED) {
        return;
    }
    const C control = static_cast<C>(id);
    // Escape, arriving as IDCANCEL, and the close button both just hide the window.
    if (control == C::btnClose || id == IDCANCEL) {
        btnCloseClick();
    } else if (control == C::VerbAbsent) {
        VerbAbsentClick();
    } else if (IsRadioButton(id)) {
        // A click checks the button, checked or not, and always raises its handler.
        controls_->Check(control);
        RadioClick(control);
    }
}

void TGP_Form::ContextMenu(HWND target, LPARAM at) {
    // Only the paradigm view gets pm_; any other window gets the default handling.
    if (target == TB().Window()) {
        ShowContextMenu(*pm_, Handle(), target, at);
    } else {
        Default(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(target), at);
    }
}

// ---- radio buttons ---------------------------------------------------------------------------

void TGP_Form::Check(C button) {
    // A check made from code raises the handler only when controls_->Check returns true, whereas
    // OnCommand raises it for every click.
    if (controls_->Check(button)) {
        RadioClick(button);
    }
}

void TGP_Form::RadioClick(C button) {
    // The handler is chosen by the button's parent group. Within GB_Main the button picks the
    // panel, and any GB_Main button other than the first three leads to GB_Main_VerbClick.
    switch (GP_Row(button).Parent) {
    case C::GB_Main:
        if (button == C::GB_Main_Nouns) {
            GB_Main_NounsClick();
        } else if (button == C::GB_Main_Adj) {
            GB_Main_AdjClick();
        } else if (button == C::GB_Main_Dig) {
            GB_Main_DigClick();
        } else {
            GB_Main_VerbClick();
        }
        break;
    case C::GB_Nouns_Pad:
    case C::GB_Nouns_Face:
    case C::GB_Nouns_Num:
        Noun_Click();
        break;
    case C::GB_Adj:
        Adj_Click();
        break;
    case C::GB_Dig_Pad:
        DigPad_Click(button);
        break;
    case C::GB_Dig_Kind:
        Dig_Click();
        break;
    case C::GB_Verb_Kind:
        VerbKind_Click(button);
        break;
    case C::GB_Verb_Time:
        VerbTime_Click(button);
        break;
    case C::GB_Verb_Face:
        VerbFace_Click(button);
        break;
    // Every group not listed above ends here, GB_Verb_Num among them.
    default:
        VerbNum_Click(button);
        break;
    }
}

C TGP_Form::Remembered(C group) const {
    // A position in kVerbGroups is also the position in remembered_; a group that is not a verb
    // group gives C::Form.
    for (size_t i = 0; i < remembered_.size(); ++i) {
        if (kVerbGroups[i] == group) {
            return remembered_[i];
        }
    }
    return C::Form;
}

void TGP_Form::FocusButton(C button) {
    // A hidden window is not made active by a rule that ran from code.
    if (Showing()) {
        SetFocus(Control(button));
    }
}

// ---- event handlers --------------------------------------------------------------------------

void TGP_Form::FormShow() {
    if (MainWordChanged) {
        TakeMainWord();
        // Showing clears the flag, so the word is not taken again until the main window sets it.
        MainWordChanged = false;
    }
}

void TGP_Form::FormActivate() {
    // Activation takes the word without clearing the flag. While the flag stays set, every
    // activation reloads the main word over anything typed here. The flag is shared with the other
    // generator window and the main window.
    if (MainWordChanged) {
        TakeMainWord();
    }
}

void TGP_Form::TakeMainWord() {
    // The part of speech then comes from the current dictionary entry; it may check a GB_Main
    // button and so switch the panel and build.
    SetBaseWord(MainWord);
    SelectPartOfSpeechFromEntry();
}

void TGP_Form::ShowPanel(C panel) {
    // The other panels are hidden before the chosen one is shown.
    for (C other : kPanels) {
        if (other != panel) {
            controls_->SetVisible(other, false);
        }
    }
    controls_->SetVisible(panel, true);
}

void TGP_Form::GB_Main_NounsClick() {
    ShowPanel(C::NounsPanel);
    BuildNoun();
}

void TGP_Form::GB_Main_AdjClick() {
    ShowPanel(C::AdjPanel);
    BuildAdjective();
}

void TGP_Form::GB_Main_DigClick() {
    ShowPanel(C::DigPanel);
    BuildNumeral();
}

void TGP_Form::GB_Main_VerbClick() {
    ShowPanel(C::VerbPanel);
    BuildVerb();
}

void TGP_Form::Noun_Click() {
    BuildNoun();
}

void TGP_Form::Adj_Click() {
    BuildAdjective();
}

void TGP_Form::DigPad_Click(C button) {
    DigCaseChanged(button);
    BuildNumeral();
}

void TGP_Form::Dig_Click() {
    BuildNumeral();
}

void TGP_Form::VerbKind_Click(C button) {
    VerbKindChanged(button);
    BuildVerb();
}

void TGP_Form::VerbTime_Click(C button) {
    // Index 0 is GB_Verb_Time's slot, the one VerbKindChanged restores for that group.
    remembered_[0] = button;
    BuildVerb();
}

void TGP_Form::VerbFace_Click(C button) {
    remembered_[1] = button;
    BuildVerb();
}

void TGP_Form::VerbNum_Click(C button) {
    remembered_[2] = button;
    BuildVerb();
}

void TGP_Form::VerbAbsentClick() {
    BuildVerb();
}

void TGP_Form::edBaseOnChange() {
    // A change of the base word reshows and rebuilds the panel for PartOfSpeechCode. A value equal
    // to none of the four codes rebuilds nothing.
    switch (PartOfSpeechCode()) {
    case posNoun:
        GB_Main_NounsClick();
        break;
    case posAdjective:
        GB_Main_AdjClick();
        break;
    case posNumeral:
        GB_Main_DigClick();
        break;
    case posVerb:
        GB_Main_VerbClick();
        break;
    default:
        break;
    }
}

void TGP_Form::btnCloseClick() {
    // Hiding keeps the window and all its choices; the window is deleted only by
    // FreeParadigmGenerators.
    Hide();
}

void TGP_Form::N11Click() {
    TB().Copy();
}

void TGP_Form::N21Click() {
    TB().SelectAll();
}

// ---- building --------------------------------------------------------------------------------

bool TGP_Form::BuildWord(std::wstring& word) {
    // This is shared by the four builders. A false return means the record has already been
    // cleared and the empty view shown, so the caller skips building.
    word = LowerCased(edBase().Text());
    if (word.empty()) {
        // Not the previous word's form: the verb builder would leave it in the record.
        paradigmRec_ = TGP_Proc_Rec();
        ShowParadigm();
        return false;
    }
    return true;
}

void TGP_Form::BuildNoun() {
    std::wstring word;
    if (BuildWord(word)) {
        // The grammatical codes are read from the checked buttons at call time, and the builder
        // writes its result into paradigmRec_.
        GP_Builders.Noun(word, NounCaseCode(), NounPossessorCode(), NounNumberCode(), paradigmRec_);
        ShowParadigm();
    }
}

void TGP_Form::BuildAdjective() {
    std::wstring word;
    if (BuildWord(word)) {
        GP_Builders.Adjective(word, AdjDegreeCode(), paradigmRec_);
        ShowParadigm();
    }
}

void TGP_Form::BuildNumeral() {
    std::wstring word;
    if (BuildWord(word)) {
        GP_Builders.Numeral(word, DigCaseCode(), DigKindCode(), paradigmRec_);
        ShowParadigm();
    }
}

void TGP_Form::BuildVerb() {
    std::wstring word;
    if (BuildWord(word)) {
        GP_Builders.Verb(word, VerbKindCode(), VerbTenseCode(), VerbPersonCode(), VerbNumberCode(), VerbNegation(),
                         paradigmRec_);
        ShowParadigm();
    }
}

void TGP_Form::ShowParadigm() {
    // The whole view is replaced from paradigmRec_ each time.
    TB().SetHtml(ParadigmHtml(paradigmRec_));
}

// ---- rules -----------------------------------------------------------------------------------

void TGP_Form::DigCaseChanged(C button) {
    constexpr C kinds[] = {C::DigKind_Count, C::DigKind_Num, C::DigKind_Aprox, C::DigKind_Coll, C::DigKind_Sep};
    // A case button with Tag 1 enables all five kinds; any other case enables only the first two,
    // Count and Num, through i < 2.
    const bool baseCase = GP_Row(button).Tag == 1;
    for (size_t i = 0; i < std::size(kinds); ++i) {
        controls_->Enable(kinds[i], baseCase || i < 2);
    }
    // If neither enabled kind is checked, Count is checked from code, which also rebuilds through
    // Dig_Click. For example, picking a case with Tag 3 while DigKind_Coll is checked disables
    // Coll and moves the check to Count.
    if (!baseCase && !controls_->Checked(C::DigKind_Count) && !controls_->Checked(C::DigKind_Num)) {
        Check(C::DigKind_Count);
    }
    // The focus returns to the clicked case button, but only while the window is showing.
    FocusButton(button);
}

void TGP_Form::VerbKindChanged(C button) {
    const uint8_t tag = GP_Row(button).Tag;
    // Tags outside 1 to 5 leave the verb groups as they are; the caller still rebuilds.
    if (tag < 1 || tag > 5) {
        return;
    }
    for (size_t i = 0; i < std::size(kVerbGroups); ++i) {
        // Kinds 1 and 2 take none of the three; 3 and 4 take person and number; 5 takes all.
        const bool enable = tag == 5 || ((tag == 3 || tag == 4) && i > 0);
        if (enable) {
            controls_->Enable(kVerbGroups[i], true);
            // Re-enabling checks the remembered button through Check; its handler may rebuild and
            // rewrite the same remembered_ entry.
            Check(remembered_[i]);
        } else {
            // The button is unchecked before its group is disabled but stays in remembered_, so
            // enabling the group later restores it. For example, tag 3 unchecks the remembered
            // GB_Verb_Time button while the person and number buttons are checked again.
            controls_->Uncheck(remembered_[i]);
            controls_->Enable(kVerbGroups[i], false);
        }
    }
    FocusButton(button);
}

// ---- the main window's word ------------------------------------------------------------------

void TGP_Form::SetBaseWord(const std::wstring& word) {
    // Nothing is set while controls_ does not exist.
    if (controls_ != nullptr) {
        edBase().SetText(LowerCased(word));
    }
}

void TGP_Form::SelectPartOfSpeechFromEntry() {
    const TGlobalCustoms* block = SharedCustoms();
    // Nothing is selected when there is no shared block, when IsLanguage rejects the source
    // language, or when CurDict lies outside that language's dictionary group.
    if (block == nullptr || !IsLanguage(block->SourceLang)) {
        return;
    }
    const TLangGroup& group = LangGroups[block->SourceLang];
    if (block->CurDict < 0 || static_cast<size_t>(block->CurDict) >= group.size()) {
        return;
    }
    // Only the low byte of CurFlags is compared. A value whose low byte equals posVerb checks the
    // verb button whatever its higher bits hold.
    SelectPartOfSpeech(static_cast<uint8_t>(group[static_cast<size_t>(block->CurDict)].CurFlags)); // its low byte
}

void TGP_Form::SelectPartOfSpeech(uint8_t flags) {
    // The byte must equal one of the four codes exactly; any other value leaves the selection
    // unchanged.
    switch (flags) {
    case posNoun:
        Check(C::GB_Main_Nouns);
        break;
    case posAdjective:
        Check(C::GB_Main_Adj);
        break;
    case posNumeral:
        Check(C::GB_Main_Dig);
        break;
    case posVerb:
        Check(C::GB_Main_Verb);
        break;
    default:
        break;
    }
}

// ---- the two windows -------------------------------------------------------------------------

TGP_Form* Form5 = nullptr;
// There is one generator per interface language; ParadigmGenerator maps a language to its window.
TGP_Form* GP_tat = nullptr;

void CreateParadigmGenerators() {
    // Both windows are created together and live until FreeParadigmGenerators.
    Form5 = new TGP_Form(langRussian);
    GP_tat = new TGP_Form(langTatar);
}

void FreeParadigmGenerators() {
    // Each pointer is reset after deletion, so ParadigmGenerator gives null afterwards.
    delete GP_tat;
    GP_tat = nullptr;
    delete Form5;
    Form5 = nullptr;
}

TForm* ParadigmGenerator(int language) {
    switch (language) {
    case langTatar:
        return GP_tat;
    case langRussian:
        return Form5;
    // Any other language value has no generator.
    default:
        return nullptr;
    }
}
