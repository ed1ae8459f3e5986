/*
 * Keeps one headword index for each Tatar dictionary, at the dictionary's place in
 * LangGroups[langTatar], and answers the analysis's probes through them. Build stores each run of
 * entries with one headword in an open-addressed slot table under its TTextKey, and fills one
 * filter with whole headwords and another with every beginning. Probe asks the whole-headword
 * filter, then the slots, then the entries; a dictionary without Headwords goes through
 * DictFindWord instead. RefreshHeadwordIndexes must run after dictionaries open and before any
 * probe, as the other functions index its vector by the dictionary's place.
 */
#include "core/TatarHeadwordIndex.h"

#include <algorithm>
#include <cwchar>

// Takes the smallest power of two of 64-bit words that holds items × bitsPerItem bits, at least
// one, so mask_ can pick a word: 1000 items at 16 bits need 16000 bits, 250 words, rounded up to
// 256.
void TKeyFilter::Reset(size_t items, size_t bitsPerItem) {
    size_t words = 1;
    while (words * 64 < items * bitsPerItem) {
        words *= 2;
    }
    bits_.assign(words, 0);
    mask_ = words - 1;
}

void THeadwordIndex::Build(const TDictHandle& dict) {
    owner_ = dict.Headwords.get();
    ownerRef_ = dict.Headwords;
    const auto count = static_cast<size_t>(std::max(dict.EntryCount, 0));
    size_t size = 16;
    // The slots are a power of two, at least 16 and at least 5/4 of the entries (100 entries give
    // 128); with no more headwords than entries, a free slot always remains, so the probing loops
    // end.
    while (4 * size < 5 * count) {
        size *= 2;
    }
    slots_.assign(size, TSlot{});
    mask_ = size - 1;
    capitals_.assign((count + 63) / 64, 0);
    anyCapital_ = false;
    std::vector<int32_t> headwords; // the first entry of each headword in the slots
    size_t letters = 0;
    for (int32_t e = 0; e < dict.EntryCount;) {
        int32_t next = e + 1;
        while (next < dict.EntryCount && SameHeadword(dict, e, next)) {
            ++next;
        }
        const wchar_t* headword = dict.Headword(e);
        size_t length = 0;
        while (length <= kMaxProbeLength && headword[length] != 0) {
            ++length;
        }
        // Longer than any probe, or empty as none is.
        if (length > 0 && length <= kMaxProbeLength) {
            letters += length;
            headwords.push_back(e);
            // A nonempty text's key is never 0, the mark of a free slot: a Tatar letter adds its
            // place + 1 and any other sets the fingerprint bits.
            const uint64_t key = TTextKey::Of(headword, length);
            uint64_t at = TTextKey::Mix(key) & mask_;
            while (slots_[at].Key != 0) {
                at = (at + 1) & mask_;
            }
            TSlot& slot = slots_[at];
            slot.Key = key;
            slot.Entry = e;
            // A run of 65535 entries or more is stored as kManyEntries, and Probe then finds its
            // end by comparing headwords.
            slot.Entries = static_cast<uint16_t>(std::min<int32_t>(next - e, kManyEntries));
            slot.Flags = dict.Entry(e).Flags;
            slot.SmallLetters = true;
            for (int32_t k = e; k < next && slot.SmallLetters; ++k) {
                const wchar_t* text = dict.Headword(k);
                slot.SmallLetters = IsPlainSmallCyrillic(text, std::wcslen(text));
            }
        }
        for (int32_t k = e; k < next; ++k) {
            if (IsCapitalLetter(dict.Headword(k)[0])) {
                capitals_[static_cast<size_t>(k) / 64] |= 1ull << (k % 64);
                anyCapital_ = true;
            }
        }
        e = next;
    }
    // Sixteen bits a headword, four a beginning: the filters are asked before most probes and
    // families of probes, and must stay in the cache.
    holds_.Reset(headwords.size(), 16);
    begins_.Reset(letters + 1, 4);
    // The empty beginning is always added; then each letter of each stored headword adds one
    // beginning, and holds_ takes the last, the same key the headword's slot has.
    begins_.Add(TTextKey::Mix(TTextKey::kEmpty));
    for (const int32_t e : headwords) {
        uint64_t key = TTextKey::kEmpty;
        for (const wchar_t* letter = dict.Headword(e); *letter != 0; ++letter) {
            key = TTextKey::Extend(key, *letter);
            begins_.Add(TTextKey::Mix(key));
        }
        holds_.Add(TTextKey::Mix(key));
    }
}

const THeadwordIndex::TSlot* THeadwordIndex::Find(const TProbeText& probe, const TDictHandle& dict) const {
    const uint64_t key = probe.Key();
    const uint64_t mixed = TTextKey::Mix(key);
    // A no from the filter is certain, so most probes end here without reading the slots.
    if (!holds_.MayHave(mixed)) {
        return nullptr;
    }
    for (uint64_t at = mixed & mask_; slots_[at].Key != 0; at = (at + 1) & mask_) {
        const TSlot& slot = slots_[at];
        // A key below the fingerprints spells the text letter by letter, so equal keys suffice; a
        // fingerprint may be shared by two texts and is confirmed with SameAs.
        if (slot.Key == key && (TTextKey::Exact(key) || probe.SameAs(dict.Headword(slot.Entry)))) {
            // The entry is read when the hit is chosen: ask for it now, to its flags (an entry may
            // straddle two lines).
            PrefetchLine(&dict.Entries[slot.Entry]);
            PrefetchLine(&dict.Entries[slot.Entry].Flags2);
            return &slot;
        }
    }
    return nullptr;
}

void THeadwordIndex::Prefetch(const TProbeText& text) const {
    const uint64_t mixed = TTextKey::Mix(text.Key());
    holds_.Prefetch(mixed);
    // Only the first slot the key lands on is fetched, not those a collision moves it on to.
    PrefetchLine(&slots_[mixed & mask_]);
}

namespace {

std::vector<THeadwordIndex>& HeadwordIndexes() {
    static std::vector<THeadwordIndex> indexes;
    return indexes;
}

} // namespace

bool AnyHeadwordBegins(const TProbeText& text) {
    const TLangGroup& group = LangGroups[langTatar];
    const std::vector<THeadwordIndex>& indexes = HeadwordIndexes();
    for (size_t d = 0; d < group.size(); ++d) {
        if (!group[d].Headwords || indexes[d].MayBegin(text)) {
            return true;
        }
    }
    return false;
}

void RefreshHeadwordIndexes() {
    const TLangGroup& group = LangGroups[langTatar];
    std::vector<THeadwordIndex>& indexes = HeadwordIndexes();
    indexes.resize(group.size());
    for (size_t d = 0; d < group.size(); ++d) {
        // Only indexes whose image changed are rebuilt; the known flags are cleared because they
        // are kept by entry addresses the new image may reuse.
        if (group[d].Headwords && !indexes[d].Serves(group[d])) {
            indexes[d].Build(group[d]);
            g_knownFlags.Clear();
        }
    }
}

namespace {

bool g_namesFound = false;

// Notes a hit that is a name. The capitals are asked only of a headword not known to be written in
// small letters: their bits are seldom in the cache.
void NoteName(const TDictHandle& dict, const THeadwordIndex& index, const THeadwordIndex::TSlot* slot, int32_t hit) {
    if (g_namesFound || (slot != nullptr && slot->SmallLetters)) {
        return;
    }
    // With a slot, the capitals bits answer without reading the headword; a dictionary without an
    // index reads the headword's first letter.
    g_namesFound = slot != nullptr ? index.Capitalized(hit) : IsCapitalLetter(dict.Headword(hit)[0]);
}

} // namespace

bool ProbesFoundNames() {
    return g_namesFound;
}

void ForgetProbedNames() {
    g_namesFound = false;
}

bool TProbeText::Probe(uint8_t mask, uint8_t exclude) const {
    ++DictProbeCount;
    const std::vector<THeadwordIndex>& indexes = HeadwordIndexes();
    bool found = false;
    size_t d = 0;
    for (TDictHandle& dict : LangGroups[langTatar]) {
        const THeadwordIndex& index = indexes[d++];
        int32_t first = -1;
        int32_t end = -1; // past the headword's entries; -1 while they are counted by comparing
        const THeadwordIndex::TSlot* slot = nullptr;
        if (dict.Headwords) {
            slot = index.Find(*this, dict);
            if (slot == nullptr) {
                continue;
            }
            first = slot->Entry;
            // One entry, the most frequent case, is decided without reading it.
            if (slot->Entries == 1) {
                dict.CurEntry = first;
                const uint8_t flags = slot->Flags;
                // The entry passes when its flags share a bit with mask, it is not dfExactOnly
                // while exclude is set, and DictIsNewHit accepts it; its flags are noted so that
                // HitFlags need not read the entry.
                if ((flags & mask) != 0 && ((flags & dfExactOnly) == 0 || exclude == 0) && DictIsNewHit(first, dict)) {
                    dict.Probe.push_back(first);
                    g_knownFlags.Note(&dict.Entries[first], flags);
                    NoteName(dict, index, slot, first);
                    found = true;
                }
                continue;
            }
            if (slot->Entries != THeadwordIndex::kManyEntries) {
                end = first + slot->Entries;
            }
        } else {
            const std::wstring text = Text(); // an image opened without its set has no index
            first = DictFindWord(text.c_str(), text.size(), dict);
            // Walks back to the first of the adjacent entries with the found headword, so the loop
            // below starts at the run's beginning.
            while (first > 0 && THeadwordIndex::SameHeadword(dict, first - 1, first)) {
                --first;
            }
        }
        if (first < 0) {
            continue;
        }
        dict.CurEntry = first;
        // With an index the loop stops at end; with end -1 it goes on while entries keep the first
        // one's headword. Flags here are read from each entry, so none are noted.
        for (int32_t k = first;
             k < dict.EntryCount && (k < end || (end < 0 && THeadwordIndex::SameHeadword(dict, k, first))); ++k) {
            const uint8_t flags = dict.Entry(k).Flags;
            if ((flags & mask) == 0 || ((flags & dfExactOnly) != 0 && exclude != 0) || !DictIsNewHit(k, dict)) {
                continue;
            }
            dict.Probe.push_back(k);
            NoteName(dict, index, slot, k);
            found = true;
        }
    }
    return found;
}

void TProbeText::Prefetch() const {
    const TLangGroup& group = LangGroups[langTatar];
    const std::vector<THeadwordIndex>& indexes = HeadwordIndexes();
    for (size_t d = 0; d < group.size(); ++d) {
        if (group[d].Headwords) {
            indexes[d].Prefetch(*this);
        }
    }
}

bool AnyHeadwordCapitalized() {
    const TLangGroup& group = LangGroups[langTatar];
    const std::vector<THeadwordIndex>& indexes = HeadwordIndexes();
    for (size_t d = 0; d < group.size(); ++d) {
        if (!group[d].Headwords || indexes[d].AnyCapitalized()) {
            return true;
        }
    }
    return false;
}

bool HeadwordCapitalized(size_t d, int32_t entry) {
    const TDictHandle& dict = LangGroups[langTatar][d];
    if (!dict.Headwords) {
        // Without an index the entry is range-checked and its headword read; the index's bits give
        // false for an entry past them.
        return entry >= 0 && entry < dict.EntryCount && IsCapitalLetter(dict.Headword(entry)[0]);
    }
    return HeadwordIndexes()[d].Capitalized(entry);
}

bool WrittenAsProbe(const TProbeText& probe, size_t d) {
    const TDictHandle& dict = LangGroups[langTatar][d];
    if (!dict.Headwords) {
        return false;
    }
    const THeadwordIndex::TSlot* slot = HeadwordIndexes()[d].Find(probe, dict);
    return slot != nullptr && slot->SmallLetters && probe.SmallLetters();
}

// prefix_[k] is the key of the first k letters, so length must not exceed kMaxWordLength; both
// bounds past the word leave every beginning unknown until FindBeginnings.
void TLookupWord::Set(const wchar_t* word, size_t length) {
    text_.assign(word, length);
    prefix_[0] = TTextKey::kEmpty;
    for (size_t k = 0; k < length; ++k) {
        prefix_[k + 1] = TTextKey::Extend(prefix_[k], word[k]);
    }
    beginsFrom_ = length + 1;
    beginsEnd_ = length + 1;
}

// For a five-letter word from 2, with the filters passing 2 and 3 and failing 4: beginnings 0 and
// 1 stay unknown, 2 and 3 may begin, and 4 and 5 begin none.
void TLookupWord::FindBeginnings(size_t from) {
    beginsFrom_ = from;
    beginsEnd_ = from;
    while (beginsEnd_ <= text_.size() && AnyHeadwordBegins(Beginning(beginsEnd_))) {
        ++beginsEnd_;
    }
}
