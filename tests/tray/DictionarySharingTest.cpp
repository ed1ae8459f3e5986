/*
 * Checks how the tray side shares dictionary files: each .dict file in the working folder is
 * mapped into a named mapping called DictObjectPrefix plus a number, that number is marked in the
 * SharedDicts bits of the shared settings block, and the handle is filed in LangGroups under its
 * language direction. SetUp creates the block, and TearDown unshares every dictionary before it
 * releases the block, so each test starts with no mappings and no marked numbers. Cases cover the
 * order of numbering, duplicate ids, locked and ending files, broken images, the path slot written
 * into each image, numbers that run out, names already taken by other mappings, and headword sets
 * built later.
 */
#include "tray/DictionarySharing.h"

#include <windows.h>

#include <cstring>

#include <thread>

#include <gtest/gtest.h>

#include "core/DictImage.h"
#include "core/Dictionary.h"
#include "core/GlobalCustoms.h"
#include "tests/tray/TrayTestSupport.h"
#include "tray/GlobalCustomsOwner.h"

namespace {

using TBytes = std::vector<unsigned char>;

// The image's path slot read as PathUnits wide characters and cut at the first zero; a slot with
// no zero is returned whole.
std::wstring Slot(const void* image) {
    const auto* units = reinterpret_cast<const wchar_t*>(static_cast<const char*>(image) + DictLayout::PathOffset);
    std::wstring slot(units, DictLayout::PathUnits);
    return slot.substr(0, slot.find(L'\0'));
}

// True when every unit from units to the end of the slot is zero; with units equal to PathUnits
// nothing is checked.
bool SlotZeroAfter(const void* image, size_t units) {
    const auto* slot = reinterpret_cast<const wchar_t*>(static_cast<const char*>(image) + DictLayout::PathOffset);
    for (size_t i = units; i < DictLayout::PathUnits; ++i) {
        if (slot[i] != 0) {
            return false;
        }
    }
    return true;
}

// The path held in the shared mapping of that number, or "(none)" when no mapping has that name
// and "(unmapped)" when its view fails. The handles are closed again, so the check keeps nothing
// open.
std::wstring MappedSlot(int number) {
    const std::string name = DictObjectPrefix + std::to_string(number);
    const HANDLE mapping = OpenFileMappingA(FILE_MAP_READ, FALSE, name.c_str());
    if (mapping == nullptr) {
        return L"(none)";
    }
    const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
    const std::wstring slot = view != nullptr ? Slot(view) : L"(unmapped)";
    UnmapViewOfFile(view);
    CloseHandle(mapping);
    return slot;
}

class DictionarySharing : public ::testing::Test {
protected:
    void SetUp() override { CreateGlobalCustoms(); }
    void TearDown() override {
        UnshareAllDictionaries();
        ReleaseGlobalCustoms();
    }
    TGlobalCustoms& Block() { return *SharedCustoms(); }
    bool Bit(int number) { return SharedDictIsSet(Block(), number); }

    TWorkingFolder folder;
};

} // namespace

// Only .dict files count, so z.txt is not found. Numbers follow the order found: bit i is set,
// mapping i holds the name of the i-th file, and bit 2 stays clear. Each handle starts with
// CurEntry -1 and finds the test word at entry 0.
TEST_F(DictionarySharing, FilesWithTheirOwnIdsGetNumbersInTheOrderFound) {
    folder.Write(L"x.dict", TrayTestImage(1, langTatar));
    folder.Write(L"y.dict", TrayTestImage(2, langTatar));
    folder.Write(L"z.txt", TrayTestImage(3, langTatar));
    TNameFileDicts names;
    ASSERT_EQ(FindDictionaryFiles(names), 2);
    ASSERT_EQ(LoadDictionaryFiles(names), 2);

    ASSERT_EQ(LangGroups[langTatar].size(), 2u);
    EXPECT_TRUE(LangGroups[langRussian].empty());
    for (int i = 0; i < 2; ++i) {
        const TDictHandle& dict = LangGroups[langTatar][i];
        EXPECT_TRUE(Bit(i));
        EXPECT_EQ(MappedSlot(i), names[i]); // mapping i is the file found i-th
        EXPECT_EQ(Slot(dict.View), names[i]);
        EXPECT_TRUE(dict.FileHandle);
        EXPECT_TRUE(dict.MapHandle);
        EXPECT_EQ(dict.MappedView.Get(), dict.View);
        EXPECT_EQ(dict.CurEntry, -1);
        EXPECT_EQ(DictFindWord(L"китап", 5, dict), 0);
    }
    EXPECT_FALSE(Bit(2));
}

// b.dict repeats a.dict's id in the same direction, so it is reported as a duplicate and gives up
// number 1: the bit is clear, no mapping exists, and c.dict takes 1. d.dict has the same id in the
// other direction, so it is shared as 2.
TEST_F(DictionarySharing, DuplicateIdInItsDirectionIsDroppedAndFreesItsNumber) {
    const TBytes duplicate = TrayTestImage(5, langTatar);
    folder.Write(L"a.dict", TrayTestImage(5, langTatar));
    folder.Write(L"b.dict", duplicate);
    folder.Write(L"c.dict", TrayTestImage(6, langTatar));
    folder.Write(L"d.dict", TrayTestImage(5, langRussian));

    EXPECT_EQ(ShareDictionaryFile(L"a.dict"), TShareResult::srShared);
    EXPECT_EQ(ShareDictionaryFile(L"b.dict"), TShareResult::srDuplicate);
    EXPECT_TRUE(LoadDictionaryFile(L"b.dict")); // a duplicate still counts
    EXPECT_FALSE(Bit(1));
    EXPECT_EQ(MappedSlot(1), L"(none)");
    EXPECT_EQ(ShareDictionaryFile(L"c.dict"), TShareResult::srShared);
    EXPECT_EQ(ShareDictionaryFile(L"d.dict"), TShareResult::srShared); // same id, other direction

    EXPECT_EQ(MappedSlot(0), L"a.dict");
    EXPECT_EQ(MappedSlot(1), L"c.dict");
    EXPECT_EQ(MappedSlot(2), L"d.dict");
    EXPECT_EQ(LangGroups[langTatar].size(), 2u);
    EXPECT_EQ(LangGroups[langRussian].size(), 1u);
    EXPECT_TRUE(IsDictionaryShared(5, langTatar));
    EXPECT_TRUE(IsDictionaryShared(5, langRussian));
    EXPECT_FALSE(IsDictionaryShared(6, langRussian));
    EXPECT_EQ(folder.Read(L"b.dict"), duplicate); // closed again, and not written
}

// The locked file fails after the wait and is named by HeldDictionaryFile, but its number 0 stays
// marked, so free.dict is given 1.
TEST_F(DictionarySharing, LockedFileIsSkippedAndKeepsItsNumber) {
    folder.Write(L"locked.dict", TrayTestImage(1, langTatar));
    folder.Write(L"free.dict", TrayTestImage(2, langTatar));
    const TOwnedFile lock = OpenFileExclusive(folder.File(L"locked.dict"), false);
    ASSERT_TRUE(lock);
    EXPECT_FALSE(OpenFileExclusive(L"locked.dict", false)); // no sharing

    EXPECT_EQ(ShareDictionaryFile(L"locked.dict"), TShareResult::srFailed); // after the wait
    EXPECT_EQ(HeldDictionaryFile(), L"locked.dict");
    EXPECT_TRUE(Bit(0));
    EXPECT_EQ(ShareDictionaryFile(L"free.dict"), TShareResult::srShared);
    EXPECT_EQ(MappedSlot(1), L"free.dict");
}

// A program that is ending holds its files until it is gone: they are waited for.
TEST_F(DictionarySharing, AFileHeldByAProgramThatIsEndingIsWaitedFor) {
    folder.Write(L"ending.dict", TrayTestImage(1, langTatar));
    TOwnedFile lock = OpenFileExclusive(folder.File(L"ending.dict"), false);
    ASSERT_TRUE(lock);
    // The lock is released after 300 ms, while LoadAllDictionaries is still waiting, so the file
    // is shared as number 0 and no held file is left to report.
    std::thread ending([&lock] {
        Sleep(300);
        lock.Reset();
    });
    EXPECT_EQ(LoadAllDictionaries(), 1);
    ending.join();
    EXPECT_EQ(HeldDictionaryFile(), L"");
    EXPECT_EQ(MappedSlot(0), L"ending.dict");
}

// Every broken image fails but keeps its number, so the bits 0 to 5 are set in turn. It reaches no
// LangGroups entry, its bytes are unchanged, and the file can be opened exclusively again, which
// shows that it was closed.
TEST_F(DictionarySharing, UnusableImagesAreClosedUnwrittenAndSkipped) {
    TBytes badDirection = TrayTestImage(1, langTatar);
    badDirection[DictLayout::DirectionOffset] = 2;
    TBytes poolOutside = TrayTestImage(1, langTatar);
    poolOutside[DictLayout::PoolOffsetOffset + 3] = 0x40;
    const TBytes good = TrayTestImage(1, langTatar);
    TBytes garbage(3000);
    for (size_t i = 0; i < garbage.size(); ++i) {
        garbage[i] = static_cast<unsigned char>(i * 131 + 7);
    }
    const struct {
        const char* What;
        TBytes Image;
    } cases[] = {
        {"garbage", garbage},
        {"empty file", TBytes()},
        {"half a header", TBytes(good.begin(), good.begin() + 400)},
        {"cut short", TBytes(good.begin(), good.end() - 4)},
        {"direction 2", badDirection},
        {"pool past the end", poolOutside},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        folder.Write(L"bad.dict", c.Image);
        EXPECT_EQ(ShareDictionaryFile(L"bad.dict"), TShareResult::srFailed);
        EXPECT_TRUE(Bit(number++)); // the number stays taken
        EXPECT_TRUE(LangGroups[0].empty() && LangGroups[1].empty());
        EXPECT_EQ(folder.Read(L"bad.dict"), c.Image);
        EXPECT_TRUE(OpenFileExclusive(L"bad.dict", true)); // closed again
    }
}

TEST_F(DictionarySharing, PathSlotHoldsAtMost255UnitsAndAZero) {
    // Long names only come as paths; the \\?\ form takes them past MAX_PATH.
    const std::wstring longFolder = L"\\\\?\\" + folder.Path() + std::wstring(150, L'd');
    ASSERT_TRUE(CreateDirectoryW(longFolder.c_str(), nullptr));
    const struct {
        const char* What;
        std::wstring Name;
    } cases[] = {
        {"short name", L"s.dict"},
        {"255 units", longFolder + L"\\" + std::wstring(255 - longFolder.size() - 6, L'n') + L".dict"},
        {"300 units", longFolder + L"\\" + std::wstring(300 - longFolder.size() - 6, L'n') + L".dict"},
    };
    // Each case gets its own id, so no image is dropped as a duplicate of the one before it.
    int32_t id = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TBytes image = TrayTestImage(id++, langTatar);
        auto* slot = reinterpret_cast<wchar_t*>(image.data() + DictLayout::PathOffset);
        // The slot is prefilled with Z, so any unit not overwritten with the name or a zero would
        // show in the checks.
        std::fill(slot, slot + DictLayout::PathUnits, L'Z'); // what was there before goes
        const HANDLE file = CreateFileW(c.Name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        WriteFile(file, image.data(), static_cast<DWORD>(image.size()), &written, nullptr);
        CloseHandle(file);

        ASSERT_EQ(ShareDictionaryFile(c.Name), TShareResult::srShared);
        const void* view = LangGroups[0].back().View;
        const size_t kept = std::min<size_t>(c.Name.size(), 255);
        EXPECT_EQ(Slot(view), c.Name.substr(0, kept));
        EXPECT_TRUE(SlotZeroAfter(view, kept));
        EXPECT_STREQ(DictImageTitle(view), L"Сынау"); // the field after the slot is whole
    }
    // Unsharing comes first, so the files are no longer held by their mappings when they are
    // deleted.
    UnshareAllDictionaries();
    for (const auto& c : cases) {
        DeleteFileW(c.Name.c_str());
    }
    RemoveDirectoryW(longFolder.c_str());
}

TEST_F(DictionarySharing, WithEveryNumberTakenNothingIsSharedAndNoByteBeyondTheSetChanges) {
    folder.Write(L"one.dict", TrayTestImage(1, langTatar));
    // Every byte of the block is set to a fixed pattern and every one of the 256 numbers is
    // marked, so a write anywhere in the block would show in the memcmp.
    std::memset(&Block(), 0xA5, sizeof(TGlobalCustoms));
    for (int number = 0; number < 256; ++number) {
        SetSharedDict(Block(), number, true);
    }
    const TGlobalCustoms before = Block();

    // With no free number the share fails, leaves the block byte for byte as it was, creates no
    // mapping 256 and closes the file again.
    EXPECT_EQ(ShareDictionaryFile(L"one.dict"), TShareResult::srFailed);
    EXPECT_EQ(std::memcmp(&before, &Block(), sizeof before), 0);
    EXPECT_TRUE(LangGroups[0].empty());
    EXPECT_EQ(MappedSlot(256), L"(none)");
    EXPECT_TRUE(OpenFileExclusive(L"one.dict", true));
}

// A mapping of number 0's name made beforehand is passed over: number 0 stays unmarked, the files
// take 1 and 2, and the stranger's bytes are not changed.
TEST_F(DictionarySharing, ANameHeldByAnotherMappingIsPassedOverUnreadAndLeftUnmarked) {
    // A leftover of that name is not this file; its bytes are not looked at.
    const HANDLE stranger = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096,
                                               (std::string(DictObjectPrefix) + "0").c_str());
    ASSERT_NE(stranger, nullptr);
    auto* strangerBytes = static_cast<unsigned char*>(MapViewOfFile(stranger, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    ASSERT_NE(strangerBytes, nullptr);
    std::memset(strangerBytes, 0x5A, 4096);
    folder.Write(L"one.dict", TrayTestImage(1, langTatar));
    folder.Write(L"two.dict", TrayTestImage(2, langTatar));

    EXPECT_EQ(ShareDictionaryFile(L"one.dict"), TShareResult::srShared);
    EXPECT_EQ(ShareDictionaryFile(L"two.dict"), TShareResult::srShared);
    EXPECT_FALSE(Bit(0));
    EXPECT_EQ(MappedSlot(1), L"one.dict");
    EXPECT_EQ(MappedSlot(2), L"two.dict");
    EXPECT_EQ(TBytes(strangerBytes, strangerBytes + 4096), TBytes(4096, 0x5A));

    // With the numbers after it all taken, nothing is marked for the file.
    std::memset(Block().SharedDicts, 0xFF, sizeof Block().SharedDicts);
    // Only number 0 is free, and its name is still taken, so the share fails rather than using it,
    // and bit 0 stays clear.
    SetSharedDict(Block(), 0, false);
    folder.Write(L"three.dict", TrayTestImage(3, langTatar));
    EXPECT_EQ(ShareDictionaryFile(L"three.dict"), TShareResult::srFailed);
    EXPECT_FALSE(Bit(0));
    UnmapViewOfFile(strangerBytes);
    CloseHandle(stranger);
}

// The mapping keeps the file open after its own handle is closed, so an exclusive open fails. With
// no running main program the share fails. With RunState set to running and a window in
// MainMesgWindow, it succeeds under number 1, passing over the taken name 0.
TEST_F(DictionarySharing, AFileMappedByARunningMainProgramIsSharedOnlyWhileThatProgramRuns) {
    // What a main program that outlived its tray program holds: the mapping, and through it the file.
    folder.Write(L"a.dict", TrayTestImage(1, langTatar));
    const HANDLE file = CreateFileW(folder.File(L"a.dict").c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    const HANDLE held =
        CreateFileMappingA(file, nullptr, PAGE_READWRITE, 0, 0, (std::string(DictObjectPrefix) + "0").c_str());
    CloseHandle(file);
    ASSERT_NE(held, nullptr);
    ASSERT_FALSE(OpenFileExclusive(L"a.dict", true)) << "the system lets a mapped file be opened alone";

    EXPECT_EQ(ShareDictionaryFile(L"a.dict"), TShareResult::srFailed);
    // The bits are cleared so that number 0 is free again and any skip of it comes from its taken
    // name alone.
    std::memset(Block().SharedDicts, 0, sizeof Block().SharedDicts);
    const TMainWindowStandIn main;
    Block().RunState = rsRunning;
    Block().MainMesgWindow = HandleToLong(main.Window());
    EXPECT_EQ(ShareDictionaryFile(L"a.dict"), TShareResult::srShared);
    EXPECT_FALSE(Bit(0));
    EXPECT_EQ(MappedSlot(1), L"a.dict");
    UnshareAllDictionaries();
    CloseHandle(held);
}

// LoadAllDictionaries builds no headword sets, and a lookup works without one. Each
// CompleteNextDictionary call builds the set for one dictionary, Tatar then Russian, and returns
// false once none is left.
TEST_F(DictionarySharing, HeadwordSetsAreBuiltAfterwardsOneDictionaryAtATime) {
    folder.Write(L"t.dict", TrayTestImage(1, langTatar));
    folder.Write(L"r.dict", TrayTestImage(2, langRussian));
    ASSERT_EQ(LoadAllDictionaries(), 2);
    TDictHandle& tatar = LangGroups[langTatar][0];
    TDictHandle& russian = LangGroups[langRussian][0];
    EXPECT_FALSE(tatar.Headwords);
    EXPECT_EQ(DictFindWord(L"китап", 5, tatar), 0); // found without them

    EXPECT_TRUE(CompleteNextDictionary());
    EXPECT_TRUE(tatar.Headwords);
    EXPECT_FALSE(russian.Headwords);
    EXPECT_TRUE(CompleteNextDictionary());
    ASSERT_TRUE(russian.Headwords);
    EXPECT_TRUE(russian.Headwords->MayHold(L"книга", 5));
    EXPECT_FALSE(CompleteNextDictionary());
    EXPECT_EQ(DictFindWord(L"книга", 5, russian), 0);
}

// An empty folder and an unusable file both count 0. Two files with the same id count 2, one
// shared and one dropped as a duplicate.
TEST_F(DictionarySharing, LoadAllCountsWhatWasSharedOrDropped) {
    EXPECT_EQ(LoadAllDictionaries(), 0);
    folder.Write(L"bad.dict", TBytes(100, 1));
    EXPECT_EQ(LoadAllDictionaries(), 0);
    folder.Write(L"a.dict", TrayTestImage(1, langTatar));
    folder.Write(L"b.dict", TrayTestImage(1, langTatar));
    // Cleared because the failed reads of bad.dict keep their numbers taken.
    std::memset(Block().SharedDicts, 0, sizeof Block().SharedDicts);
    EXPECT_EQ(LoadAllDictionaries(), 2); // one shared, one dropped as a duplicate
    EXPECT_EQ(LangGroups[0].size(), 1u);
}
