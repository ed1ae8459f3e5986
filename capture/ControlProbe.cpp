// What a control of another process cannot tell across processes: its font (a font handle means
// nothing outside its process, and Wine even answers WM_GETFONT from another process with none)
// and an edit's line (Wine's copy of EM_GETLINE between processes loses it). The question is asked
// inside that process: a message hook of this library, set on the control's thread for one
// message, answers a registered message there in a small named block, tied to the question it
// answers.

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "capture/ControlProbeBlock.h"
#include "capture/ControlQuery.h"

namespace {

constexpr LONG MaxFontSize = 1000; // pixels; a larger answer is no control's font

UINT FontProbeMessage() {
    static const UINT message = RegisterWindowMessageW(FontProbeBlockName);
    return message;
}

UINT LineProbeMessage() {
    static const UINT message = RegisterWindowMessageW(LineProbeBlockName);
    return message;
}

// The answer's bytes, for the seal.
using TAnswerBytes = std::pair<const void*, size_t>;

TAnswerBytes AnswerBytes(const TFontProbeBlock& block) {
    return {&block.Font, sizeof block.Font};
}

TAnswerBytes AnswerBytes(const TLineProbeBlock& block) {
    return {block.Text, std::min<size_t>(block.Copied, LineProbeUnits) * sizeof(wchar_t)};
}

// A view of a probe block; null when there is none.
class TProbeView {
public:
    TProbeView(const wchar_t* name, size_t size, bool create) {
        mapping_ = create ? CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                               static_cast<DWORD>(size), name)
                          : OpenFileMappingW(FILE_MAP_WRITE, FALSE, name);
        if (mapping_ != nullptr) {
            view_ = MapViewOfFile(mapping_, FILE_MAP_WRITE | FILE_MAP_READ, 0, 0, size);
        }
    }
    ~TProbeView() {
        if (view_ != nullptr) {
            UnmapViewOfFile(view_);
        }
        if (mapping_ != nullptr) {
            CloseHandle(mapping_);
        }
    }
    TProbeView(const TProbeView&) = delete;
    TProbeView& operator=(const TProbeView&) = delete;
    template <typename T> T* As() const { return static_cast<T*>(view_); }

private:
    HANDLE mapping_ = nullptr;
    void* view_ = nullptr;
};

// Runs in the control's process, on its thread. A system that cannot load this library there
// calls the hook in the asking process instead, where the control's answers mean nothing.
template <typename TBlock, typename Fill>
void Answer(const wchar_t* blockName, HWND control, uint32_t sequence, uint32_t key, Fill&& fill) {
    DWORD process = 0;
    if (GetWindowThreadProcessId(control, &process) == 0 || process != GetCurrentProcessId()) {
        return;
    }
    const TProbeView view(blockName, sizeof(TBlock), false);
    TBlock* block = view.As<TBlock>();
    const uint64_t asked = reinterpret_cast<uintptr_t>(control);
    if (block == nullptr || block->Header.Control != asked || block->Header.Sequence != sequence) {
        return;
    }
    if (const auto answer = fill(*block)) {
        block->Header.AnsweredControl = asked;
        block->Header.AnsweredSequence = sequence;
        block->Header.Seal = ProbeSeal(asked, sequence, key, answer->first, answer->second);
    }
}


std::optional<TAnswerBytes> FillFont(HWND control, TFontProbeBlock& block) {
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0));
    LOGFONTW described = {};
    if (GetObjectW(font != nullptr ? font : GetStockObject(SYSTEM_FONT), sizeof described, &described) !=
        sizeof described) {
        return std::nullopt;
    }
    block.Font = described;
    return TAnswerBytes{&block.Font, sizeof block.Font};
}

// The line from its start, as EM_GETLINE gives it in the control's own process.
std::optional<TAnswerBytes> FillLine(HWND control, TLineProbeBlock& block) {
    const size_t count = std::min<size_t>(block.Count, LineProbeUnits);
    std::wstring line(std::max<size_t>(count, 1), L'\0');
    line[0] = static_cast<wchar_t>(count);
    const LRESULT copied =
        count == 0 ? 0 : SendMessageW(control, EM_GETLINE, block.Line, reinterpret_cast<LPARAM>(line.data()));
    block.Copied = static_cast<uint32_t>(std::clamp<LRESULT>(copied, 0, static_cast<LRESULT>(count)));
    std::copy_n(line.data(), block.Copied, block.Text);
    return TAnswerBytes{block.Text, block.Copied * sizeof(wchar_t)};
}

LRESULT CALLBACK ProbeHook(int code, WPARAM wParam, LPARAM lParam) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call != nullptr && call->message != 0) {
        const auto sequence = static_cast<uint32_t>(call->wParam);
        const auto key = static_cast<uint32_t>(call->lParam);
        if (call->message == FontProbeMessage()) {
            Answer<TFontProbeBlock>(FontProbeBlockName, call->hwnd, sequence, key,
                                    [&](TFontProbeBlock& block) { return FillFont(call->hwnd, block); });
        } else if (call->message == LineProbeMessage()) {
            Answer<TLineProbeBlock>(LineProbeBlockName, call->hwnd, sequence, key,
                                    [&](TLineProbeBlock& block) { return FillLine(call->hwnd, block); });
        }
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
                               0x9E3779B97F4A7C15ull ^
                           (uint64_t(sequence) << 32 | GetTickCount());
    return static_cast<uint32_t>(mixed >> 29);
}

// Asks the control's process with the question `ask` wrote into the block, and gives a copy of
// the block taken once afterwards, when it answers that question: other programs can write into
// the block too.
template <typename TBlock, typename Ask>
bool AskInItsProcess(HWND control, UINT message, const wchar_t* blockName, Ask&& ask, TBlock& answer) {
    HMODULE module = nullptr;
    const DWORD thread = GetWindowThreadProcessId(control, nullptr);
    if (thread == 0 || message == 0 ||
        !GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&ProbeHook), &module)) {
        return false;
    }
    const TProbeView view(blockName, sizeof(TBlock), true);
    TBlock* block = view.As<TBlock>();
    if (block == nullptr) {
        return false;
    }
    const uint64_t asked = reinterpret_cast<uintptr_t>(control);
    const uint32_t sequence = NextSequence();
    const uint32_t key = NewKey(sequence);
    ask(*block);
    block->Header.Control = asked;
    block->Header.Sequence = sequence;
    block->Header.AnsweredSequence = sequence - 1;
    if (HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, ProbeHook, module, thread)) {
        LRESULT ignored = 0;
        Query(control, message, sequence, key, ignored);
        UnhookWindowsHookEx(hook);
    }
    answer = *block;
    return answer.Header.AnsweredControl == asked && answer.Header.AnsweredSequence == sequence &&
           answer.Header.Seal == ProbeSeal(asked, sequence, key, AnswerBytes(answer).first, AnswerBytes(answer).second);
}

} // namespace

bool ForeignControlFont(HWND control, LOGFONTW& font) {
    TFontProbeBlock answer = {};
    if (!AskInItsProcess(control, FontProbeMessage(), FontProbeBlockName, [](TFontProbeBlock&) {}, answer)) {
        return false;
    }
    font = answer.Font;
    font.lfFaceName[LF_FACESIZE - 1] = L'\0';
    return font.lfHeight >= -MaxFontSize && font.lfHeight <= MaxFontSize && font.lfWidth >= 0 &&
           font.lfWidth <= MaxFontSize;
}

bool ForeignEditLine(HWND control, size_t line, size_t count, std::wstring& text) {
    if (line > UINT32_MAX || count > LineProbeUnits) {
        return false;
    }
    TLineProbeBlock answer = {};
    const auto ask = [&](TLineProbeBlock& block) {
        block.Line = static_cast<uint32_t>(line);
        block.Count = static_cast<uint32_t>(count);
        block.Copied = 0;
    };
    if (!AskInItsProcess(control, LineProbeMessage(), LineProbeBlockName, ask, answer) || answer.Copied > count) {
        return false;
    }
    text.assign(answer.Text, answer.Copied);
    return true;
}
