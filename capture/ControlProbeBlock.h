#pragma once
// The small named blocks through which a control's own process answers the capture what another
// process cannot learn or read itself: a label's font, an edit's line. The asker writes the
// question (control and a sequence number, both also carried by the probe message, with a key
// that only the message carries); the answer repeats the question and seals what it gives with
// it and the key, so that nothing another program writes into a block is taken for the answer.

#include <windows.h>

#include <cstddef>
#include <cstdint>

inline constexpr wchar_t FontProbeBlockName[] = L"QvTextOutSpyFontProbe";
inline constexpr wchar_t LineProbeBlockName[] = L"QvTextOutSpyLineProbe";

// The question and the tie of the answer to it, at the start of each block.
struct TProbeHeader {
    uint64_t Control;  // the question: the control asked about
    uint32_t Sequence; // and its number
    uint32_t AnsweredSequence;
    uint64_t AnsweredControl;
    uint64_t Seal; // ProbeSeal of the answer
};

struct TFontProbeBlock {
    TProbeHeader Header;
    LOGFONTW Font;
};

// The most of a line an edit's process copies: the capture reads no more of a line.
inline constexpr size_t LineProbeUnits = 2048;

struct TLineProbeBlock {
    TProbeHeader Header;
    uint32_t Line;   // the question: the line's number
    uint32_t Count;  // and how many of its characters, from its start
    uint32_t Copied; // the answer: characters in Text
    uint32_t Unused;
    wchar_t Text[LineProbeUnits];
};

// FNV-1a over the question, the key and the answer's bytes.
inline uint64_t ProbeSeal(uint64_t control, uint32_t sequence, uint32_t key, const void* answer, size_t size) {
    uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](const void* data, size_t length) {
        for (size_t i = 0; i < length; ++i) {
            hash = (hash ^ static_cast<const unsigned char*>(data)[i]) * 1099511628211ull;
        }
    };
    mix(&control, sizeof control);
    mix(&sequence, sizeof sequence);
    mix(&key, sizeof key);
    mix(answer, size);
    return hash;
}
