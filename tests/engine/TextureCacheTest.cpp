#include "engine/resources/TextureCache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/platform/desktop/PngWriter.h"
#include "engine/resources/FileUtils.h"
#include "engine/runtime/Director.h"

namespace {

namespace fs = std::filesystem;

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
        char pattern[] = "/tmp/kobeta-texcache-XXXXXX";
        root = ::mkdtemp(pattern);
        fs::create_directories(root / "image" / "hd");
        std::vector<uint8_t> pixels(8 * 4 * 4, 200);
        ASSERT_TRUE(eng::PngWriter::write((root / "image" / "hd" / "disc.png").string(),
                                          pixels.data(), 8, 4));
        std::ofstream(root / "image" / "broken.png") << "not a picture at all";
        auto& files = eng::FileUtils::getInstance();
        files.setResourceRoot(root.string());
        files.setSearchPaths({"image"});
        files.setSearchResolutionsOrder({"hd"});
        eng::TextureCache::getInstance().removeAllTextures();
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
    EXPECT_EQ(texture->getPixels()[0], 157);  // 200 * 200 / 255
    EXPECT_EQ(cache.addImage("disc.png"), texture);
    EXPECT_EQ(cache.addImage((root / "image" / "hd" / "disc.png").string()), texture);
    EXPECT_EQ(cache.getTextureForKey("disc.png"), texture);
    // The cache keeps it alive after the frame's pool is drained.
    eng::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(texture->getReferenceCount(), 1u);
}

TEST_F(TextureCacheTest, MissingOrBrokenImagesLogOneLineAndGiveNull) {
    auto& cache = eng::TextureCache::getInstance();
    for (const char* name : {"nothing-here.png", "broken.png"}) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(cache.addImage(name), nullptr);
        EXPECT_EQ(cache.addImage(name), nullptr);  // asked again: quiet
        const std::string out = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(countLines(out), 1) << out;
        EXPECT_NE(out.find(name), std::string::npos) << out;
    }
}

}  // namespace
