#include "core/UILanguage.h"

#include "core/GlobalCustoms.h"

TLanguage CurrentUILanguage() {
    // The byte lives in memory another process writes: a value it does not know reads as Russian.
    return LanguageOf(SharedCustomsOrDefaults().UILanguage);
}

std::wstring CannotOpenFileText(const std::wstring& fileName) {
    const std::wstring quoted = L"\"" + fileName + L"\"";
    return CurrentUILanguage() == langTatar ? quoted + L" файлын ачып булмады" : L"Не удалось открыть файл " + quoted;
}

std::wstring TooLongParagraphText(const std::wstring& fileName, size_t limit) {
    const std::wstring quoted = L"\"" + fileName + L"\"";
    const std::wstring count = std::to_wstring(limit);
    return CurrentUILanguage() == langTatar
               ? quoted + L" файлында " + count + L" билгедән озынрак абзац бар: аны күрсәтеп булмый"
               : L"В файле " + quoted + L" есть абзац длиннее " + count + L" знаков: его нельзя показать";
}
