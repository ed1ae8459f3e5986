/*
 * Tests the named 72-byte settings block and the settings file. CreateGlobalCustoms either zeroes
 * a block it finds or, when that block's main program still runs, takes it over. InitCustoms then
 * fills the settings from the kept block, from the file or from defaults. LoadCustoms accepts only
 * valid 16-byte records, FixDirection turns the language pair toward the languages that have
 * dictionaries, and SaveCustoms writes through a temporary file. The fixture creates the block in
 * SetUp and releases it in TearDown, so Block() is usable only inside a test body.
 */
#include "tray/GlobalCustomsOwner.h"

#include <windows.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "display/win32/ErrorReport.h"
#include "tests/support/OpenDictionaries.h"
#include "tests/tray/TrayTestSupport.h"

namespace {

using TBytes = std::vector<unsigned char>;

// Builds a settings record of at least 16 bytes. The six one-byte fields sit at 0..5 and two
// filler bytes 0xEE at 6..7. The two line counts follow as four bytes each, lowest byte first, at
// 8..11 and 12..15. For example, 32 gives 32,0,0,0, and -1 gives four 0xFF bytes through the
// uint32_t cast.
TBytes RecordBytes(uint8_t ui, uint8_t scan, uint8_t shift, uint8_t source, uint8_t target, uint8_t mono,
                   int32_t cardLines, int32_t popupLines) {
    TBytes bytes = {ui, scan, shift, source, target, mono, 0xEE, 0xEE};
    for (const int32_t value : {cardLines, popupLines}) {
        for (int i = 0; i < 4; ++i) {
            // Shifting by 8*i takes the i-th lowest byte. The loader test later compares these
            // bytes with memcmp against the block's int32 fields, which relies on this byte order.
            bytes.push_back(static_cast<unsigned char>(static_cast<uint32_t>(value) >> (8 * i)));
        }
    }
    return bytes;
}

// Adds one trailing byte, making 17 bytes, to check that a file longer than a record still loads.
TBytes Longer(TBytes bytes) {
    bytes.push_back(9);
    return bytes;
}

// SetUp makes SharedCustoms() non-null, and Block() dereferences it without a check.
class GlobalCustomsOwner : public ::testing::Test {
protected:
    void SetUp() override { CreateGlobalCustoms(); }
    void TearDown() override { ReleaseGlobalCustoms(); }
    TGlobalCustoms& Block() { return *SharedCustoms(); }

    // The folder in which each test writes and reads the settings and temporary files.
    TWorkingFolder folder;
};

} // namespace

TEST(GlobalCustomsBlock, CreationZeroesABlockLeftByAnotherHolderAndReleaseForgetsIt) {
    // Another holder creates the mapping under the same name first. CreateGlobalCustoms therefore
    // opens an existing block rather than a new one.
    const HANDLE other = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 72, GlobalCustomsName);
    auto* seen = static_cast<unsigned char*>(MapViewOfFile(other, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    ASSERT_NE(seen, nullptr);
    std::memset(seen, 0xAB, 72);

    CreateGlobalCustoms();
    ASSERT_NE(SharedCustoms(), nullptr);
    // Every 0xAB byte left by the other holder must be gone, including the run state and the
    // window fields.
    EXPECT_EQ(TBytes(seen, seen + 72), TBytes(72, 0));
    SharedCustoms()->RunState = rsRunning;
    // Offset 0x1C is where this view sees RunState, which proves both pointers address the same
    // memory.
    EXPECT_EQ(seen[0x1C], rsRunning); // one block, seen through both views
    ReleaseGlobalCustoms();
    EXPECT_EQ(SharedCustoms(), nullptr);

    UnmapViewOfFile(seen);
    CloseHandle(other);
}

TEST(GlobalCustomsBlock, ABlockLeftWithItsMainProgramRunningIsTakenOverWithThatProgramAndItsSettings) {
    TWorkingFolder folder;
    const TBytes fileSettings = RecordBytes(1, 1, 0, 0, 1, 0, 32, 32);
    const TMainWindowStandIn main;
    TOpenDictionaries dictionaries; // both directions: the direction stays as set
    dictionaries.Open(TrayTestImage(1, langTatar));
    dictionaries.Open(TrayTestImage(2, langRussian));
    // Only a block in the running state whose main window still exists is taken over. UILanguage 7
    // is refused by the loader, as the language cases of the load test show, so that case takes
    // over the program but reads its settings from the file.
    const struct {
        const char* What;
        uint8_t RunState;
        bool LiveWindow;
        uint8_t UILanguage;
        bool TakenOver;
        bool SettingsKept;
    } cases[] = {
        {"running, valid settings", rsRunning, true, 0, true, true},
        {"running, settings no record would hold", rsRunning, true, 7, true, false},
        {"state 3 with its window gone", rsRunning, false, 0, false, false},
        {"a start asked for", rsLaunchRequested, true, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        folder.Write(SettingsFileName, fileSettings);
        const HANDLE other =
            CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 72, GlobalCustomsName);
        auto* left = static_cast<TGlobalCustoms*>(MapViewOfFile(other, FILE_MAP_ALL_ACCESS, 0, 0, 0));
        ASSERT_NE(left, nullptr);
        // Filling with 0xFF first makes every field not set below nonzero, so the zero checks show
        // exactly what creation clears.
        std::memset(left, 0xFF, sizeof *left);
        left->UILanguage = c.UILanguage;
        // A flag of 9 checks that kept settings are brought to 0 or 1.
        left->ScanEnabled = 9;
        left->ScanWithShift = 1;
        left->SourceLang = langRussian;
        left->TargetLang = langTatar;
        left->CardMono = 1;
        left->CardMaxLines = 5;
        left->PopupMaxLines = 6;
        left->RunState = c.RunState;
        // The field holds 32 bits, so the handle is narrowed with HandleToLong. A zero field
        // stands for a window that is gone.
        left->MainMesgWindow = c.LiveWindow ? HandleToLong(main.Window()) : 0;

        CreateGlobalCustoms();
        // When the block is not taken over, all 72 bytes are zeroed. When it is taken over, only
        // the tray window and the 32 dictionary bytes are cleared, and CurDict is set to -1.
        if (!c.TakenOver) {
            EXPECT_EQ(TBytes(reinterpret_cast<unsigned char*>(left), reinterpret_cast<unsigned char*>(left + 1)),
                      TBytes(72, 0));
        } else {
            EXPECT_EQ(left->TrayWindow, 0);
            EXPECT_EQ(TBytes(left->SharedDicts, left->SharedDicts + 32), TBytes(32, 0));
            EXPECT_EQ(left->CurDict, -1); // until the start sets it
        }
        // InitCustoms runs after creation, as at a start. It sets the run state and CurDict 0 and
        // decides between the block's and the file's settings.
        InitCustoms();
        EXPECT_EQ(left->RunState, c.TakenOver ? rsRunning : rsNotRunning);
        EXPECT_EQ(left->MainMesgWindow, c.TakenOver ? HandleToLong(main.Window()) : 0);
        EXPECT_EQ(left->CurDict, 0);
        if (c.SettingsKept) {
            EXPECT_EQ(left->UILanguage, c.UILanguage);
            EXPECT_EQ(left->ScanEnabled, 1); // made 0 or 1
            EXPECT_EQ(left->SourceLang, langRussian);
            EXPECT_EQ(left->CardMaxLines, 5);
            EXPECT_EQ(left->PopupMaxLines, 6);
        } else {
            EXPECT_EQ(left->UILanguage, fileSettings[0]);
            EXPECT_EQ(left->SourceLang, fileSettings[3]);
            EXPECT_EQ(left->CardMaxLines, 32);
        }
        // In all four cases the file's bytes stay as written, whether they were read or not.
        EXPECT_EQ(folder.Read(SettingsFileName), fileSettings); // read or kept, never rewritten
        ReleaseGlobalCustoms();
        UnmapViewOfFile(left);
        CloseHandle(other);
    }
}

TEST_F(GlobalCustomsOwner, LoadTakesValidRecordsAndRefusesTheRest) {
    const struct {
        const char* What;
        TBytes File;
        bool Loaded;
    } cases[] = {
        {"all fields", RecordBytes(0, 1, 1, 1, 0, 1, 5, 7), true},
        {"lowest line counts", RecordBytes(1, 0, 0, 0, 1, 0, 1, 1), true},
        {"flags other than 0 and 1", RecordBytes(1, 2, 255, 0, 1, 9, 32, 32), true},
        {"longer file", Longer(RecordBytes(0, 0, 0, 1, 0, 0, 3, 4)), true},
        {"15 bytes", TBytes(15, 0), false},
        {"no file", TBytes(), false},
        {"empty", TBytes(), false},
        {"interface language 2", RecordBytes(2, 1, 0, 0, 1, 0, 32, 32), false},
        {"source language 2", RecordBytes(1, 1, 0, 2, 1, 0, 32, 32), false},
        {"target language 255", RecordBytes(1, 1, 0, 0, 255, 0, 32, 32), false},
        {"no card lines", RecordBytes(1, 1, 0, 0, 1, 0, 0, 32), false},
        {"negative popup lines", RecordBytes(1, 1, 0, 0, 1, 0, 32, -1), false},
        {"lowest int card lines", RecordBytes(1, 1, 0, 0, 1, 0, INT_MIN, 32), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // "no file" deletes the file, while "empty" writes a zero-length one. Both must be
        // refused.
        if (std::string(c.What) == "no file") {
            DeleteFileW(SettingsFileName);
        } else {
            folder.Write(SettingsFileName, c.File);
        }
        // The 0x5C fill lets a refused load be checked byte for byte, and lets a successful load
        // show which fields it leaves alone.
        std::memset(&Block(), 0x5C, sizeof(TGlobalCustoms));
        const TGlobalCustoms before = Block();
        ASSERT_EQ(LoadCustoms(), c.Loaded);
        if (!c.Loaded) {
            EXPECT_EQ(std::memcmp(&before, &Block(), sizeof before), 0);
            continue;
        }
        const TBytes& f = c.File;
        EXPECT_EQ(Block().UILanguage, f[0]);
        // Flags are read as on or off, so 255 and 9 both load as 1.
        EXPECT_EQ(Block().ScanEnabled, f[1] != 0);
        EXPECT_EQ(Block().ScanWithShift, f[2] != 0);
        EXPECT_EQ(Block().SourceLang, f[3]);
        EXPECT_EQ(Block().TargetLang, f[4]);
        EXPECT_EQ(Block().CardMono, f[5] != 0);
        // The raw bytes are compared, so INT_MIN or -1 in the file could not pass as some other
        // value.
        EXPECT_EQ(std::memcmp(&Block().CardMaxLines, &f[8], 4), 0);
        EXPECT_EQ(std::memcmp(&Block().PopupMaxLines, &f[12], 4), 0);
        // Nothing else of the block is taken from the file.
        EXPECT_EQ(Block().ScanSuppressed, 0x5C);
        EXPECT_EQ(Block().RunState, 0x5C);
        EXPECT_EQ(Block().SharedDicts[0], 0x5C);
    }
}

TEST_F(GlobalCustomsOwner, FixDirectionSwapsOnlyWhenTheSourceHasNoDictionaries) {
    // A source with dictionaries stays, whatever the target; else the pair is swapped (a target
    // equal to the source becomes the other language).
    const struct {
        // Languages are 0 and 1, following the order of the two Open calls below.
        uint8_t Source, Target;
        bool Tatar, Russian; // dictionaries of each direction
        uint8_t WantSource, WantTarget;
    } cases[] = {
        {0, 1, true, false, 0, 1}, {0, 1, false, true, 1, 0}, {1, 0, true, false, 0, 1}, {1, 0, false, true, 1, 0},
        {0, 1, true, true, 0, 1},  {1, 0, true, true, 1, 0},  {1, 1, true, false, 0, 1}, {0, 0, true, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.Source) << int(c.Target) << c.Tatar << c.Russian);
        // Scoped to one iteration, so each case has only the dictionaries it opens.
        TOpenDictionaries dictionaries;
        if (c.Tatar) {
            dictionaries.Open(TrayTestImage(1, langTatar));
        }
        if (c.Russian) {
            dictionaries.Open(TrayTestImage(2, langRussian));
        }
        Block().SourceLang = c.Source;
        Block().TargetLang = c.Target;
        FixDirection();
        EXPECT_EQ(Block().SourceLang, c.WantSource);
        EXPECT_EQ(Block().TargetLang, c.WantTarget);
    }
}

TEST_F(GlobalCustomsOwner, ASaveStoppedBeforeTheReplaceLeavesTheOldRecordAndTheNextSaveTheNew) {
    const TBytes old = RecordBytes(0, 1, 0, 0, 1, 0, 5, 7);
    folder.Write(SettingsFileName, old);
    // Value-initialised, so each field not set here is zero.
    TSettingsRecord record{};
    record.UILanguage = 1;
    record.CardMaxLines = 9;
    record.PopupMaxLines = 9;

    // As a kill or a power loss would leave it: the new record beside the old one.
    WriteSettingsTempFile(record);
    // Writing only the temporary file leaves ksv.dat as it was.
    EXPECT_EQ(folder.Read(SettingsFileName), old);
    // Loading reads ksv.dat and ignores the temporary file, so the old card line count of 5 comes
    // back.
    ASSERT_TRUE(LoadCustoms());
    EXPECT_EQ(Block().CardMaxLines, 5);

    // A half-written temporary file of an earlier save is written over.
    folder.Write(SettingsTempFileName, TBytes(3, 0xEE));
    Block().CardMaxLines = 12;
    SaveCustoms();
    const TBytes saved = folder.Read(SettingsFileName);
    // A full 16-byte record replaced the file. Byte 8 is the low byte of CardMaxLines.
    ASSERT_EQ(saved.size(), 16u);
    EXPECT_EQ(saved[8], 12);
    // No temporary file remains after a successful save, even though a 3-byte one was there
    // before.
    EXPECT_EQ(GetFileAttributesW(SettingsTempFileName), INVALID_FILE_ATTRIBUTES);
}

// ksv.dat as a folder, or held open by another program with or without letting it be written
// (never deleted): the save writes where the system allows, else says so in the interface
// language naming the file; the old record stays, no temporary file stays, and a start that
// cannot write its defaults still starts with them.
TEST_F(GlobalCustomsOwner, ASettingsFileThatCannotBeReplacedIsWrittenInPlaceOrReported) {
    struct TCase {
        const char* What;
        bool Folder;
        // ~0u is the marker for not held open, because no real combination of sharing flags equals
        // it.
        DWORD HeldSharing; // how another program holds it open; ~0u: not held
        bool Saved;
    };
    const TCase cases[] = {
        {"a folder of that name", true, ~0u, false},
        {"held open letting it be written but not deleted", false, FILE_SHARE_READ | FILE_SHARE_WRITE, true},
        {"held open letting it be read only", false, FILE_SHARE_READ, false},
    };
    // It is static because the lambda below captures nothing and so can reach only storage of this
    // kind.
    static std::wstring reported;
    // The previous reporter is kept so that it can be put back at the end.
    const TErrorReport previous = SetErrorReport([](const std::wstring& text) { reported = text; });
    const TBytes old = RecordBytes(1, 1, 0, 0, 1, 0, 5, 7);
    for (const TCase& c : cases) {
        // Each case runs in both interface languages, because the expected error text follows
        // Block().UILanguage, which is set below.
        for (const uint8_t language : {langRussian, langTatar}) {
            SCOPED_TRACE(std::string(c.What) + (language == langTatar ? ", Tatar" : ", Russian"));
            if (c.Folder) {
                ASSERT_TRUE(CreateDirectoryW(SettingsFileName, nullptr));
            } else {
                folder.Write(SettingsFileName, old);
            }
            // Holding the file without FILE_SHARE_DELETE blocks a replace. With FILE_SHARE_WRITE
            // the save can still write in place, and with FILE_SHARE_READ alone it cannot.
            const HANDLE held = c.HeldSharing == ~0u ? INVALID_HANDLE_VALUE
                                                     : CreateFileW(SettingsFileName, GENERIC_READ | GENERIC_WRITE,
                                                                   c.HeldSharing, nullptr, OPEN_EXISTING, 0, nullptr);
            Block().UILanguage = language;
            Block().CardMaxLines = 12;
            std::wstring error;
            // A failed save throws Exception, whose message must be the cannot-save text.
            try {
                SaveCustoms();
            } catch (const Exception& e) {
                error = e.Message();
            }
            EXPECT_EQ(error, c.Saved ? L"" : CannotSaveSettingsText());
            EXPECT_NE(CannotSaveSettingsText().find(language == langTatar ? L"Көйләүләрне \"" : L"Не удалось записать"),
                      std::wstring::npos);
            EXPECT_NE(CannotSaveSettingsText().find(L"\\ksv.dat\""), std::wstring::npos);
            // In every case, including failures, no temporary file is left behind.
            EXPECT_EQ(GetFileAttributesW(SettingsTempFileName), INVALID_FILE_ATTRIBUTES);
            if (held != INVALID_HANDLE_VALUE) {
                CloseHandle(held);
            }
            // The folder case has no file to read back. Otherwise byte 8 shows 12 if the save
            // wrote and the old 5 if it did not.
            if (!c.Folder) {
                const TBytes kept = folder.Read(SettingsFileName);
                ASSERT_EQ(kept.size(), 16u);
                EXPECT_EQ(kept[8], c.Saved ? 12 : 5);
            }
            // A start that cannot write the defaults reports it and starts with them.
            if (c.Folder) {
                reported.clear();
                EXPECT_NO_THROW(InitCustoms());
                EXPECT_EQ(reported, CannotSaveSettingsText());
                EXPECT_EQ(Block().CardMaxLines, 32);
                EXPECT_EQ(GetFileAttributesW(SettingsTempFileName), INVALID_FILE_ATTRIBUTES);
            }
            c.Folder ? RemoveDirectoryW(SettingsFileName) : DeleteFileW(SettingsFileName);
        }
    }
    // Restores the reporter that was active before the test.
    SetErrorReport(previous);
}
