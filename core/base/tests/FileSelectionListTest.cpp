#include "core/base/FileSelectionList.hpp"

#include <gtest/gtest.h>

namespace {

TEST(FileSelectionListTest, SelectionGivesFolderAndNames) {
    const FilesList list = FilesList::fromPaths({L"", L"/data/m/a.trn", L"", L"/data/m/b 2.trn"});
    EXPECT_EQ(list.folder, L"/data/m");
    EXPECT_EQ(list.fileNames, (std::vector<std::wstring>{L"a.trn", L"b 2.trn"}));
    EXPECT_EQ(list.getFilePath(list.fileNames[1]), L"/data/m/b 2.trn");

    EXPECT_EQ(FilesList::fromPaths({L"C:\\a.trn"}).folder, L"C:");
    const FilesList root = FilesList::fromPaths({L"/a.trn"});
    EXPECT_EQ(root.folder, L"/");
    EXPECT_EQ(root.getFilePath(L"a.trn"), L"/a.trn");

    const FilesList empty = FilesList::fromPaths({});
    EXPECT_TRUE(empty.folder.empty());
    EXPECT_TRUE(empty.fileNames.empty());
    EXPECT_EQ(empty.getFilePath(L"a.trn"), L"a.trn");
}

TEST(FileSelectionListTest, CopyAddAndClear) {
    FilesList list;
    list.folder = L"/m";
    list.AddName(L"x.trn");
    FilesList copy(list);
    list.clear();
    EXPECT_TRUE(list.folder.empty());
    EXPECT_TRUE(list.fileNames.empty());
    EXPECT_EQ(copy.folder, L"/m");
    EXPECT_EQ(copy.fileNames, std::vector<std::wstring>{L"x.trn"});
}

}  // namespace
