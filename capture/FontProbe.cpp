// The font a control of another process draws with. A font handle means nothing outside its
// process (Wine even answers WM_GETFONT from another process with none), so the question is
// asked inside it: a message hook of this library, set on the control's thread for one
// message, answers a registered message there with the font's LOGFONTW in a small named block,
// tied to the question it answers.

#include <windows.h>

#include <cstdint>

#include "capture/ControlQuery.h"
#include "capture/FontProbeBlock.h"

namespace {

constexpr LONG MaxFontSize = 1000; // pixels; a larger answer is no control's font

UINT ProbeMessage() {
    static const UINT message = RegisterWindowMessageW(L"QvTextOutSpyFontProbe");
    return message;
}

// Runs in the control's process, on its thread. A system that cannot load this library there
// calls the hook in the asking process instead, where the control's font handle means nothing.
void AnswerProbe(HWND control, uint32_t sequence, uint32_t key) {
    DWORD process = 0;
    if (GetWindowThreadProcessId(control, &process) == 0 || process != GetCurrentProcessId()) {
        return;
    }
    HANDLE mapping = OpenFileMappingW(FILE_MAP_WRITE, FALSE, FontProbeBlockName);
    if (mapping == nullptr) {
        return;
    }
    auto* block = static_cast<TFontProbeBlock*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(TFontProbeBlock)));
    const uint64_t asked = reinterpret_cast<uintptr_t>(control);
    if (block != nullptr && block->Control == asked && block->Sequence == sequence) {
        HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0));
        LOGFONTW described = {};
        if (GetObjectW(font != nullptr ? font : GetStockObject(SYSTEM_FONT), sizeof described, &described) ==
            sizeof described) {
            block->Font = described;
            block->AnsweredControl = asked;
            block->AnsweredSequence = sequence;
            block->Seal = FontProbeSeal(asked, sequence, key, described);
        }
    }
    if (block != nullptr) {
        UnmapViewOfFile(block);
    }
    CloseHandle(mapping);
}

LRESULT CALLBACK ProbeHook(int code, WPARAM wParam, LPARAM lParam) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call != nullptr && call->message == ProbeMessage() && call->message != 0) {
        AnswerProbe(call->hwnd, static_cast<uint32_t>(call->wParam), static_cast<uint32_t>(call->lParam));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// A number no earlier question of this process had, and unlike another process's.
uint32_t NextSequence() {
    static uint32_t last = GetCurrentProcessId() * 2654435761u ^ GetTickCount();
    return ++last;
}

// Not to be guessed by a program that sees only the block.
uint32_t NewKey(uint32_t sequence) {
    LARGE_INTEGER now = {};
    QueryPerformanceCounter(&now);
    const uint64_t mixed = (static_cast<uint64_t>(now.QuadPart) ^ reinterpret_cast<uintptr_t>(&now)) *
                           0x9E3779B97F4A7C15ull ^ (uint64_t(sequence) << 32 | GetTickCount());
    return static_cast<uint32_t>(mixed >> 29);
}

} // namespace

bool ForeignControlFont(HWND control, LOGFONTW& font) {
    HMODULE module = nullptr;
    const DWORD thread = GetWindowThreadProcessId(control, nullptr);
    if (thread == 0 || ProbeMessage() == 0 ||
        !GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&ProbeHook), &module)) {
        return false;
    }
    HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(TFontProbeBlock),
                                        FontProbeBlockName);
    auto* block = mapping != nullptr ? static_cast<TFontProbeBlock*>(
                                           MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(TFontProbeBlock)))
                                     : nullptr;
    bool found = false;
    if (block != nullptr) {
        const uint64_t asked = reinterpret_cast<uintptr_t>(control);
        const uint32_t sequence = NextSequence();
        block->Control = asked;
        block->Sequence = sequence;
        block->AnsweredSequence = sequence - 1;
        const uint32_t key = NewKey(sequence);
        if (HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, ProbeHook, module, thread)) {
            LRESULT ignored = 0;
            Query(control, ProbeMessage(), sequence, key, ignored);
            UnhookWindowsHookEx(hook);
        }
        // Other programs can write here too: copied once, taken only when it answers this
        // question and its seal matches, its name ended within its field.
        const TFontProbeBlock answer = *block;
        font = answer.Font;
        font.lfFaceName[LF_FACESIZE - 1] = L'\0';
        found = answer.AnsweredControl == asked && answer.AnsweredSequence == sequence &&
                answer.Seal == FontProbeSeal(asked, sequence, key, answer.Font) && font.lfHeight >= -MaxFontSize &&
                font.lfHeight <= MaxFontSize && font.lfWidth >= 0 && font.lfWidth <= MaxFontSize;
        UnmapViewOfFile(block);
    }
    if (mapping != nullptr) {
        CloseHandle(mapping);
    }
    return found;
}
