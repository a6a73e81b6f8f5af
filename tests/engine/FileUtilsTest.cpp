/*
 * Checks how FileUtils turns a file name into a full path, and how it reads what it finds, on a
 * small tree of files in a temporary folder. FileUtils is a shared instance, so SetUp() saves its
 * root, search paths and resolution folders before replacing them and TearDown() puts them back.
 * Each test starts with the search paths font and image and the resolution folder hd.
 */
#include "engine/resources/FileUtils.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using eng::FileUtils;

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "kobeta-files-XXXXXX").string();
        // mkdtemp() writes the unique name over the X's in the buffer it is given, so `pattern`
        // holds the real path only after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        // Each file contains its own relative name. The last entry makes dir.png a folder, for the
        // test that folders are not taken for files.
        for (const char* name : {"image/hd/both.png", "image/both.png", "image/plain.png",
                                 "font/first.txt", "image/hd/first.txt", "top.txt", "hd/roothd.txt",
                                 "ja.lproj/Localizable.strings", "image/hd/dir.png/inner"}) {
            fs::create_directories((root / name).parent_path());
            std::ofstream(root / name) << name;
        }
        // The values are assigned by position, so their order must match the members of `saved`.
        saved = {files.getResourceRoot(), files.getSearchPaths(),
                 files.getSearchResolutionsOrder()};
        files.setResourceRoot(root.string());
        files.setSearchPaths({"font", "image"});
        files.setSearchResolutionsOrder({"hd"});
    }
    void TearDown() override {
        files.setResourceRoot(saved.root);
        files.setSearchPaths(saved.paths);
        files.setSearchResolutionsOrder(saved.resolutions);
        fs::remove_all(root);
    }

    std::string at(const char* relative) const { return (root / relative).string(); }

    FileUtils& files = FileUtils::getInstance();
    fs::path root;
    struct {
        std::string root;
        std::vector<std::string> paths;
        std::vector<std::string> resolutions;
    } saved;
};

// For both.png the places tried are font/hd, font and then image/hd, where it is found before
// image. For first.txt the plain font folder comes before image/hd, so the copy there is never
// reached.
TEST_F(FileUtilsTest, SearchOrderIsPathThenResolutionThenPlainThenRoot) {
    const std::pair<const char*, const char*> cases[] = {
        {"both.png", "image/hd/both.png"},     // resolution folder before the plain one
        {"plain.png", "image/plain.png"},      // plain when the resolution has none
        {"first.txt", "font/first.txt"},       // an earlier search path beats a resolution match
        {"top.txt", "top.txt"},                // the root is searched last
        {"roothd.txt", "hd/roothd.txt"},       // with its resolution folder too
        {"hd/both.png", "image/hd/both.png"},  // names may carry folders
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(files.fullPathForFilename(name), at(expected)) << name;
    }
}

// Each name is asked for before and after a setting changes, so an answer remembered from the old
// settings, found or not found, would fail here.
TEST_F(FileUtilsTest, ChangedSettingsChangeTheAnswer) {
    EXPECT_EQ(files.fullPathForFilename("Localizable.strings"), "");
    files.addSearchPath("ja.lproj");
    EXPECT_EQ(files.fullPathForFilename("Localizable.strings"), at("ja.lproj/Localizable.strings"));

    EXPECT_EQ(files.fullPathForFilename("both.png"), at("image/hd/both.png"));
    files.setSearchResolutionsOrder({"sd"});
    EXPECT_EQ(files.fullPathForFilename("both.png"), at("image/both.png"));

    files.setSearchPaths({at("image/hd")});  // an absolute search path is not put under the root
    EXPECT_EQ(files.fullPathForFilename("first.txt"), at("image/hd/first.txt"));
}

// An empty string is the answer for anything that is not an existing file, and this covers
// absolute paths, an empty name and folders too.
TEST_F(FileUtilsTest, AbsoluteMissingAndFolderNames) {
    EXPECT_EQ(files.fullPathForFilename(at("font/first.txt")), at("font/first.txt"));
    EXPECT_EQ(files.fullPathForFilename(at("font/none.txt")), "");
    EXPECT_EQ(files.fullPathForFilename("none.png"), "");
    EXPECT_EQ(files.fullPathForFilename(""), "");
    EXPECT_FALSE(files.isFileExist("none.png"));
    EXPECT_TRUE(files.isFileExist("plain.png"));
    // A folder of that name is not a file.
    EXPECT_EQ(files.fullPathForFilename("dir.png"), "");
    EXPECT_EQ(files.fullPathForFilename("image"), "");
}

TEST_F(FileUtilsTest, ContentsAreTheWholeFileOrNothing) {
    // The length is given because the text has a zero byte inside; without it the string would
    // stop after "a". The temporary stream closes at the end of the statement, so the bytes are on
    // disk before they are read.
    std::ofstream(root / "image/binary.bin", std::ios::binary) << std::string("a\0b\xff", 4);
    std::string bytes = "stale";
    EXPECT_TRUE(files.getContents("binary.bin", bytes));
    EXPECT_EQ(bytes, std::string("a\0b\xff", 4));
    // A failed read must empty the buffer, not leave the bytes of the previous file in it.
    EXPECT_FALSE(files.getContents("none.png", bytes));
    EXPECT_EQ(bytes, "");
    EXPECT_EQ(files.getStringFromFile("top.txt"), "top.txt");
    EXPECT_EQ(files.getStringFromFile("none.png"), "");
}

}  // namespace
