/*
 * Checks that a saved window placement reads back unchanged and that files without a usable size
 * load as nothing. Each test works under a folder named after the process, removed before and
 * after it. The fixture does not create that folder, so saving has to.
 */
#include "engine/platform/desktop/WindowPlacement.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class WindowPlacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("kobeta-placement-" + std::to_string(::getpid()));
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string file() const { return (dir / "data" / "window.json").string(); }

    fs::path dir;
};

TEST_F(WindowPlacementTest, WhatIsSavedLoadsBackIntoAFolderMadeForIt) {
    const eng::WindowPlacement saved{-40, 25, 480, 852, true};
    ASSERT_TRUE(saved.save(file()));
    const auto loaded = eng::WindowPlacement::load(file());
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->x, -40);
    EXPECT_EQ(loaded->y, 25);
    EXPECT_EQ(loaded->width, 480);
    EXPECT_EQ(loaded->height, 852);
    EXPECT_TRUE(loaded->fullscreen);
    EXPECT_FALSE(fs::exists(file() + ".tmp"));
}

TEST_F(WindowPlacementTest, FilesWithoutAUsableSizeGiveNothing) {
    struct Case {
        const char* text;
        bool usable;
    };
    // The first row is the good one. A string for x spoils a file even though its width and height
    // are fine.
    const Case cases[] = {
        {R"({"x":1,"y":2,"width":300,"height":500})", true},
        {R"({"x":1,"y":2,"width":0,"height":500})", false},
        {R"({"x":1,"y":2,"width":300})", false},
        {R"({"x":"1","y":2,"width":300,"height":500})", false},
        {R"([1,2,300,500])", false},
        {"not json", false},
        {"", false},
    };
    fs::create_directories(dir / "data");
    for (const Case& c : cases) {
        // The stream is a temporary that closes at the end of this statement, so the text is
        // written out before load opens the file.
        std::ofstream(file(), std::ios::trunc) << c.text;
        EXPECT_EQ(eng::WindowPlacement::load(file()).has_value(), c.usable) << c.text;
    }
    EXPECT_FALSE(eng::WindowPlacement::load((dir / "missing.json").string()).has_value());
}

}  // namespace
