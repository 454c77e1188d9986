// The instrument directory: adding, counting and walking by kind, selections, long names, sorting and
// selection by a period.
#include "instrument/TrelDirectory.hpp"

#include <gtest/gtest.h>

#include "core/base/NaturalCompare.hpp"
#include "core/testsupport/DateBuilders.hpp"

namespace {

DirEntry entry(const wchar_t* name, std::int32_t kind, std::int32_t folder = 0) {
    DirEntry e;
    e.name = name;
    e.kind = kind;
    e.folder = folder;
    return e;
}

DateTime at(int y, int mo, int d, int h, int mi = 0) {
    return vm::testsupport::dateTime(y, mo, d, h, mi);
}

TEST(TrelDirectory, AddingAgainKeepsSelectionAndCounters) {
    TrelDirectory dir;
    dir.addEntry(entry(L"A.TRN", kindMeasurement));
    dir.addEntry(entry(L"B.TRL", kindLogger));
    dir.entryAt(0).selected = true;
    dir.entryAt(0).done = true;
    dir.entryAt(0).tagIds = {1, 2, 3};
    DirEntry again = entry(L"A.TRN", kindMeasurement);
    again.size = 99;
    dir.addEntry(again);
    EXPECT_EQ(dir.countByMask(-1), 2);
    EXPECT_EQ(dir.countByMask(maskResults), 1);
    EXPECT_EQ(dir.entryAt(0).size, 99u);
    EXPECT_TRUE(dir.entryAt(0).selected);
    EXPECT_FALSE(dir.entryAt(0).done);
    EXPECT_EQ(dir.entryAt(0).tagIds[2], 3);
    EXPECT_EQ(dir.lastAddedName(), L"B.TRL");
    dir.addEntry(entry(L"A.TRN", kindMeasurement, 7));  // another folder: another file
    EXPECT_EQ(dir.countByMask(-1), 3);
    dir.addEntry(entry(L"RAMfile", 4), 0);
    EXPECT_EQ(dir.entryAt(0).name, L"RAMfile");
    EXPECT_TRUE(dir.entryAt(0).isNew);
    dir.removeEntry(0);
    EXPECT_EQ(dir.countByMask(maskOther), 0);
    dir.reclassifyResultsAsSetups();
    EXPECT_EQ(dir.countByMask(maskSetups), 2);
    EXPECT_EQ(dir.countByMask(maskResults), 0);
    dir.reset();
    EXPECT_EQ(dir.countByMask(-1), 0);
    EXPECT_FALSE(dir.hasUnit());
}

TEST(TrelDirectory, MasksAndWalks) {
    TrelDirectory dir;
    for (std::int32_t kind : {4, 5, 0x10001, 0x10006, 0x10000, 0x10003})
        dir.addEntry(entry(std::to_wstring(kind).c_str(), kind));
    EXPECT_EQ(dir.countByMask(maskOther), 4);
    EXPECT_EQ(dir.firstIndexByMask(maskOther), 3) << "only kind 0x10006 walks as other";
    std::int32_t cursor = -1;
    EXPECT_EQ(dir.nextByMask(cursor, maskAll), nullptr);
    cursor = dir.firstIndexByMask(maskWave);
    DirEntry* wave = dir.nextByMask(cursor, maskWave);
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->kind, kindWave);
    EXPECT_EQ(cursor, -1) << "the last match";

    dir.selectByMask(maskFolders | maskWave);
    EXPECT_EQ(dir.countSelected(-1), 2);
    EXPECT_EQ(dir.countSelected(-33), 1) << "folders count by their contents";
    dir.entryAt(5).setSubDirectory(true);
    dir.entryAt(5).subDirectory->addEntry(entry(L"X.TRN", kindMeasurement));
    dir.entryAt(5).subDirectory->addEntry(entry(L"Y.TRN", kindMeasurement));
    dir.entryAt(5).subDirectory->selectByMask(-1);
    EXPECT_EQ(dir.countSelected(-33), 3);
    TrelDirectory copy = dir;
    copy.entryAt(5).subDirectory->selectByMask(0);
    EXPECT_EQ(dir.countSelected(-33), 3) << "a copy owns its own sub-directories";
    dir.selectByMask(0);
    EXPECT_EQ(dir.countSelected(-1), 0);
}

TEST(TrelDirectory, NewFiles) {
    TrelDirectory dir;
    for (const auto& [name, kind] :
         std::vector<std::pair<const wchar_t*, std::int32_t>>{{L"A.TRN", kindMeasurement},
                                                              {L"@B.WAV", kindWave},
                                                              {L"C.WAV", kindWave},
                                                              {L"D", kindFolder},
                                                              {L"E.TXT", kindOther}})
        dir.addEntry(entry(name, kind));
    dir.entryAt(0).isNew = false;
    EXPECT_EQ(dir.countNewFiles(-1, false), 2);
    EXPECT_EQ(dir.countNewFiles(-1, true), 3);
    dir.selectNewFiles(maskWave, true);
    EXPECT_EQ(dir.countSelected(-1), 2);
    dir.entryAt(2).localPath = L"/data/C.WAV";
    EXPECT_EQ(dir.findStoredEntry(L"/data/C.WAV", -1), &dir.entryAt(2));
    EXPECT_EQ(dir.findStoredEntry(L"/data/c.wav", -1), nullptr);
}

TEST(TrelDirectory, LongNames) {
    DirEntry readme = entry(L"README.TXT", kindOther);
    computeShortNameChecksum(readme);
    std::uint8_t sum = 0;
    for (char c : std::string("README  TXT"))
        sum = static_cast<std::uint8_t>(((sum & 1) ? 0x80 : 0) + (sum >> 1) + static_cast<std::uint8_t>(c));
    EXPECT_EQ(readme.nameChecksum, sum);
    for (const wchar_t* none : {L"FILE.TEXT", L"", L"NINECHARS.TXT"}) {
        DirEntry e = entry(none, kindOther);
        computeShortNameChecksum(e);
        EXPECT_EQ(e.nameChecksum, 0) << std::wstring(none);
    }

    std::list<LongNamePiece> pieces;
    insertLongNamePiece(pieces, {L"second part", sum, 2});
    insertLongNamePiece(pieces, {L"First and ", sum, 1});
    insertLongNamePiece(pieces, {L"dropped", sum, 2});
    ASSERT_EQ(pieces.size(), 2u);
    DirEntry e = entry(L"README.TXT", kindOther);
    applyLongName(pieces, e);
    EXPECT_EQ(e.name, L"First and second part");
    pieces.back().checksum = static_cast<std::uint8_t>(sum + 1);
    DirEntry other = entry(L"README.TXT", kindOther);
    applyLongName(pieces, other);
    EXPECT_EQ(other.name, L"README.TXT") << "a mismatched piece leaves the short name";
}

TEST(TrelDirectory, SortModes) {
    DirEntry early = entry(L"B", kindMeasurement);
    early.created = at(2024, 1, 1, 9);
    DirEntry late = entry(L"A", kindMeasurement);
    late.created = at(2024, 1, 2, 8);
    EXPECT_TRUE(compareEntries({3, true, false}, late, early)) << "08:00 of a later day before 09:00";
    EXPECT_FALSE(compareEntries({3, false, false}, late, early));
    EXPECT_TRUE(compareEntries({2, true, false}, early, late));

    TrelDirectory dir;
    for (const wchar_t* name : {L"X10", L"Settings", L"X9", L"RAMfile"})
        dir.addEntry(entry(name, kindMeasurement));
    DirEntry settings = entry(L"Settings", kindMeasurement);
    DirEntry ram = entry(L"RAMfile", kindMeasurement);
    EXPECT_TRUE(compareEntries({5, true, true}, ram, settings));
    EXPECT_TRUE(compareEntries({5, true, true}, settings, entry(L"A", kindMeasurement)));
    EXPECT_FALSE(compareEntries({5, false, true}, ram, settings));
    EXPECT_TRUE(compareEntries({5, false, true}, settings, ram));
    dir.sortEntries(1, true);
    EXPECT_EQ(dir.entryAt(0).name, L"RAMfile") << "natural order of the names when sizes tie";
    EXPECT_EQ(dir.entryAt(2).name, L"X9");
    EXPECT_EQ(dir.entryAt(3).name, L"X10");
    EXPECT_TRUE(
        compareEntriesFoldersFirst({1, true, false}, entry(L"Z", kindFolder), entry(L"A", kindOther)));
    EXPECT_LT(naturalCompare(L"a 2", L"a10"), 0);
    EXPECT_LT(naturalCompare(L"x01", L"x1"), 0);
}

TEST(TrelDirectory, SelectingByAPeriod) {
    TrelDirectory dir;
    DirEntry inside = entry(L"IN.TRN", kindMeasurement);
    inside.created = at(2024, 1, 1, 10);
    DirEntry outside = entry(L"OUT.TRN", kindMeasurement);
    outside.created = at(2024, 1, 1, 13);
    DirEntry wave = entry(L"W.WAV", kindWave);
    wave.created = at(2024, 1, 1, 8);
    wave.modified = at(2024, 1, 1, 9, 30);
    dir.addEntry(inside);
    dir.addEntry(outside);
    dir.addEntry(wave);
    DirEntry period;
    period.created = at(2024, 1, 1, 9);
    period.modified = DateTime(false);
    selectResultsInRange(dir, period, nullptr);
    EXPECT_EQ(dir.countSelected(-1), 0) << "an invalid end changes nothing";
    period.modified = at(2024, 1, 1, 12);
    selectResultsInRange(dir, period, nullptr);
    selectWavesInRange(dir, period, nullptr, false);
    EXPECT_TRUE(dir.entryAt(0).selected);
    EXPECT_FALSE(dir.entryAt(1).selected);
    EXPECT_TRUE(dir.entryAt(2).selected) << "the recording overlaps the period";

    TrelDirectory previous = dir;  // the same entries, selected and not done: not chosen again
    dir.selectByMask(0);
    selectResultsInRange(dir, period, &previous);
    EXPECT_FALSE(dir.entryAt(0).selected);
}

}  // namespace
