#pragma once
// The small named block through which a control's own process tells the capture its font. The
// asker writes the question (control and a sequence number, both also carried by the probe
// message, with a key that only the message carries); the answer repeats the question and seals
// the font with it and the key, so that nothing another program writes into the block is taken
// for the answer.

#include <windows.h>

#include <cstdint>

inline constexpr wchar_t FontProbeBlockName[] = L"QvTextOutSpyFontProbe";

struct TFontProbeBlock {
    uint64_t Control;  // the question: the control asked about
    uint32_t Sequence; // and its number
    uint32_t AnsweredSequence;
    uint64_t AnsweredControl;
    uint64_t Seal; // FontProbeSeal of the answer
    LOGFONTW Font;
};

// FNV-1a over the question, the key and the font.
inline uint64_t FontProbeSeal(uint64_t control, uint32_t sequence, uint32_t key, const LOGFONTW& font) {
    uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](const void* data, size_t size) {
        for (size_t i = 0; i < size; ++i) {
            hash = (hash ^ static_cast<const unsigned char*>(data)[i]) * 1099511628211ull;
        }
    };
    mix(&control, sizeof control);
    mix(&sequence, sizeof sequence);
    mix(&key, sizeof key);
    mix(&font, sizeof font);
    return hash;
}
