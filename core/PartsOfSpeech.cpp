/*
 * Makes every form of a noun, adjective, numeral or verb by running its paradigm builder over each
 * combination of the category codes it takes. It also ties each of the four parts of speech to its
 * source name, suffix table file and form maker.
 */
#include "core/PartsOfSpeech.h"

namespace {

// Makes 2 × 4 × 6 = 48 records, number outermost, then possessor 0..3, with the case changing
// fastest, so a form's place is ((number − 1) × 4 + possessor) × 6 + case − 1.
std::vector<TGP_Proc_Rec> NounForms(const std::wstring& word) {
    std::vector<TGP_Proc_Rec> forms;
    TGP_Proc_Rec rec;
    for (uint8_t number = 1; number <= 2; ++number) {
        for (uint8_t possessor = 0; possessor <= 3; ++possessor) {
            for (uint8_t caseCode = 1; caseCode <= 6; ++caseCode) {
                BuildNounForm(word, caseCode, possessor, number, rec);
                forms.push_back(rec);
            }
        }
    }
    return forms;
}

std::vector<TGP_Proc_Rec> AdjectiveForms(const std::wstring& word) {
    std::vector<TGP_Proc_Rec> forms;
    TGP_Proc_Rec rec;
    for (uint8_t degree = 1; degree <= 2; ++degree) {
        BuildAdjectiveForm(word, degree, rec);
        forms.push_back(rec);
    }
    return forms;
}

std::vector<TGP_Proc_Rec> NumeralForms(const std::wstring& word) {
    std::vector<TGP_Proc_Rec> forms;
    TGP_Proc_Rec rec;
    for (uint8_t kind = 1; kind <= 5; ++kind) {
        for (uint8_t caseCode = 1; caseCode <= 6; ++caseCode) {
            BuildNumeralForm(word, caseCode, kind, rec);
            forms.push_back(rec);
        }
    }
    return forms;
}

std::vector<TGP_Proc_Rec> VerbForms(const std::wstring& word) {
    std::vector<TGP_Proc_Rec> forms;
    for (uint8_t negation = 0; negation <= 1; ++negation) {
        for (uint8_t kind = 1; kind <= 5; ++kind) {
            // Kind 5 alone goes through five tenses, and kinds 3 to 5 go through three persons and
            // two numbers, so one negation gives 1 + 1 + 6 + 6 + 30 = 44 records and the paradigm
            // 88.
            const uint8_t tenses = kind == 5 ? 5 : 1;
            const uint8_t persons = kind >= 3 ? 3 : 1;
            const uint8_t numbers = kind >= 3 ? 2 : 1;
            for (uint8_t tense = 1; tense <= tenses; ++tense) {
                for (uint8_t person = 1; person <= persons; ++person) {
                    for (uint8_t number = 1; number <= numbers; ++number) {
                        TGP_Proc_Rec rec; // the verb builder leaves the record alone for an empty word
                        BuildVerbForm(word, kind, tense, person, number, negation, rec);
                        forms.push_back(std::move(rec));
                    }
                }
            }
        }
    }
    return forms;
}

} // namespace

// InflectingPart reaches these entries by their place in kInflectingPartCodes, so this list must
// keep that list's order.
const TPartOfSpeechInfo InflectingParts[kInflectingParts] = {
    {posNoun, "noun", L"ntailes.bin", NounForms},
    {posAdjective, "adj", L"atailes.bin", AdjectiveForms},
    {posNumeral, "num", L"dtailes.bin", NumeralForms},
    {posVerb, "verb", L"vtailes.bin", VerbForms},
};

const TPartOfSpeechInfo* InflectingPart(TPartOfSpeech part) {
    const int index = InflectingPartIndex(part);
    return index < 0 ? nullptr : &InflectingParts[index];
}
