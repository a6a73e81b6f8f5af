// The bitmap-font reader: any font file gives a font or null (logged), never a crash. Its pages
// are looked for in the scratch folder, which holds one small page image, "page.png".
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/resources/BMFont.h"
#include "tests/fuzz/FuzzScratch.h"

namespace {

constexpr int kPageSide = 64;

void writePage() {
    const std::vector<unsigned char> pixels(kPageSide * kPageSide * 4, 0xff);
    const std::string path = FuzzScratch::folder() + "/page.png";
    if (stbi_write_png(path.c_str(), kPageSide, kPageSide, 4, pixels.data(), kPageSide * 4) == 0) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        eng::setLogMuted(true);
        writePage();
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        eng::RefPtr<eng::BMFont> font(
            eng::BMFont::createWithContents(text, FuzzScratch::folder(), "fuzz.fnt"));
        if (font) {
            // Every glyph the reader kept lies on its page.
            for (uint32_t c = 0; c < 0x80; ++c) {
                const eng::BMFont::Glyph* g = font->getGlyph(c);
                const eng::Texture2D* page = g ? font->getPage(g->page) : nullptr;
                if (g && (page == nullptr || g->x + g->width > page->getPixelWidth() ||
                          g->y + g->height > page->getPixelHeight())) {
                    std::abort();
                }
                (void)font->getKerning(c, c + 1);
            }
        }
    }
    eng::AutoreleasePool::getInstance().clear();
    return 0;
}
