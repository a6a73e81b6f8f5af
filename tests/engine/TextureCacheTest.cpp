/*
 * Checks how images get from files into the texture cache: found through the search paths, decoded
 * once, kept, or refused with one log line. Each test works on a temporary resource folder holding
 * one good and one broken image. Cache, file settings, director and autorelease pool are
 * singletons, so the fixture sets them before each test and puts them back afterwards. Log output
 * is captured from stderr around the calls under test.
 */
#include "engine/resources/TextureCache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/platform/desktop/PngWriter.h"
#include "engine/resources/FileUtils.h"
#include "engine/runtime/Director.h"

namespace {

namespace fs = std::filesystem;

// Counts newline characters, so a last line without one is not counted: "a\nb" gives 1.
int countLines(const std::string& text) {
    int lines = 0;
    for (char c : text) {
        lines += c == '\n';
    }
    return lines;
}

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/kobeta-texcache-XXXXXX";
        root = ::mkdtemp(pattern);
        fs::create_directories(root / "image" / "hd");
        // 8 x 4 pixels of four bytes, each byte 200 including alpha, so that premultiplying
        // changes the colour visibly.
        std::vector<uint8_t> pixels(8 * 4 * 4, 200);
        ASSERT_TRUE(eng::PngWriter::write((root / "image" / "hd" / "disc.png").string(),
                                          pixels.data(), 8, 4));
        // The unnamed stream is destroyed at the end of the statement, which writes and closes the
        // file before a test reads it.
        std::ofstream(root / "image" / "broken.png") << "not a picture at all";
        auto& files = eng::FileUtils::getInstance();
        // Root, search path and resolution together turn "disc.png" into image/hd/disc.png under
        // the temporary folder.
        files.setResourceRoot(root.string());
        files.setSearchPaths({"image"});
        files.setSearchResolutionsOrder({"hd"});
        eng::TextureCache::getInstance().removeAllTextures();
        // Two pixels to a point, so the 8 x 4 image measures 4 x 2 points.
        eng::Director::getInstance()->setContentScaleFactor(2.0f);
    }
    void TearDown() override {
        eng::TextureCache::getInstance().removeAllTextures();
        eng::Director::getInstance()->reset();
        eng::FileUtils::getInstance().setResourceRoot("");
        eng::FileUtils::getInstance().setSearchPaths({});
        eng::FileUtils::getInstance().setSearchResolutionsOrder({});
        eng::AutoreleasePool::getInstance().clear();
        fs::remove_all(root);
    }
    fs::path root;
};

TEST_F(TextureCacheTest, DecodesOnceThroughTheSearchPathsInPoints) {
    auto& cache = eng::TextureCache::getInstance();
    eng::Texture2D* texture = cache.addImage("disc.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelWidth(), 8);
    EXPECT_EQ(texture->getPixelHeight(), 4);
    EXPECT_EQ(texture->getContentSize(), eng::Size(4, 2));
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
    // The exact value is 156.86, so 157 also shows that the result is rounded and not cut off.
    EXPECT_EQ(texture->getPixels()[0], 157);  // 200 * 200 / 255
    EXPECT_EQ(cache.addImage("disc.png"), texture);
    // The short name and the full path lead to the same texture, so a file is not held twice under
    // two spellings.
    EXPECT_EQ(cache.addImage((root / "image" / "hd" / "disc.png").string()), texture);
    EXPECT_EQ(cache.getTextureForKey("disc.png"), texture);
    // The cache keeps it alive after the frame's pool is drained.
    eng::AutoreleasePool::getInstance().clear();
    // One reference is left, the cache's own. The raw pointers in this test stay valid only as
    // long as the cache keeps the entry.
    EXPECT_EQ(texture->getReferenceCount(), 1u);
}

TEST_F(TextureCacheTest, MissingOrBrokenImagesLogOneLineAndGiveNull) {
    auto& cache = eng::TextureCache::getInstance();
    // One name fails at the lookup, the other at decoding. Both calls fall in one capture, so a
    // single line means the second failure was remembered and not logged again.
    for (const char* name : {"nothing-here.png", "broken.png"}) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(cache.addImage(name), nullptr);
        EXPECT_EQ(cache.addImage(name), nullptr);  // asked again: quiet
        const std::string out = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(countLines(out), 1) << out;
        EXPECT_NE(out.find(name), std::string::npos) << out;
    }
}

// A run that never draws reads images for their sizes only: the same sizes, no pixels, and
// the same refusals of files that are not images.
TEST_F(TextureCacheTest, WithoutDecodingAnImageHasItsSizeAndNoPixels) {
    auto& cache = eng::TextureCache::getInstance();
    cache.setDecodePixels(false);
    eng::Texture2D* texture = cache.addImage("disc.png");
    ::testing::internal::CaptureStderr();
    eng::Texture2D* broken = cache.addImage("broken.png");
    const std::string out = ::testing::internal::GetCapturedStderr();
    // The switch stays set on the shared cache, so it goes back before the first ASSERT, which
    // could leave the test early.
    cache.setDecodePixels(true);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelWidth(), 8);
    EXPECT_EQ(texture->getPixelHeight(), 4);
    EXPECT_EQ(texture->getContentSize(), eng::Size(4, 2));
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
    EXPECT_FALSE(texture->isRenderTarget());
    EXPECT_TRUE(texture->getPixels().empty());
    // Decoding is on again here, yet the entry without pixels is returned: turning the switch does
    // not reload what is already cached.
    EXPECT_EQ(cache.addImage("disc.png"), texture) << "kept like any other";
    EXPECT_EQ(broken, nullptr);
    EXPECT_NE(out.find("broken.png"), std::string::npos) << out;
}

// Files a fuzzer found that made the decoder ask for gigabytes, and an image beyond any texture:
// each is refused before decoding, with one line naming it and why.
TEST_F(TextureCacheTest, ImagesThatWouldAskForGigabytesAreRefused) {
    struct Case {
        const char* file;  // in the fuzz corpus, or written here
        // Text that the log line must contain besides the file name.
        const char* why;
    };
    const std::string corpus = std::string(KOBETA_SOURCE_DIR) + "/tests/fuzz/corpus/png/";
    // One pixel wider than the limit of 4096 and a single row high, so the width alone causes the
    // refusal while the data stays at about 16 KB.
    std::vector<uint8_t> wide(4097 * 1 * 4, 255);
    ASSERT_TRUE(
        eng::PngWriter::write((root / "image" / "wide.png").string(), wide.data(), 4097, 1));
    const Case cases[] = {
        {"regression-chunk-longer-than-file.png", "runs past the end"},
        {"regression-chunk-cut-inside-its-header.png", "runs past the end"},
        {"wide.png", "4097 x 1 pixels, more than 4096"},
    };
    auto& cache = eng::TextureCache::getInstance();
    for (const Case& c : cases) {
        // The image written above is found through the search paths; the corpus files lie outside
        // them and need their full path.
        const std::string file = std::string(c.file) == "wide.png" ? "wide.png" : corpus + c.file;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(cache.addImage(file), nullptr) << c.file;
        const std::string out = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(countLines(out), 1) << out;
        EXPECT_NE(out.find(c.file), std::string::npos) << out;
        EXPECT_NE(out.find(c.why), std::string::npos) << out;
    }
    // An empty data chunk before the real one is fine.
    EXPECT_NE(cache.addImage(corpus + "regression-empty-idat.png"), nullptr);
}

}  // namespace
