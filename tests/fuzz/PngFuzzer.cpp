// The image loading path: a file through the texture cache, decoded and premultiplied. Any bytes
// give a texture of the size the file declares, or null (logged), never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "tests/fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool muted = eng::setLogMuted(true);
    (void)muted;
    const std::string path =
        FuzzScratch::write("image.png", std::string(reinterpret_cast<const char*>(data), size));
    eng::TextureCache& cache = eng::TextureCache::getInstance();
    if (const eng::Texture2D* texture = cache.addImage(path)) {
        const std::size_t expected = static_cast<std::size_t>(texture->getPixelWidth()) *
                                     static_cast<std::size_t>(texture->getPixelHeight()) * 4;
        if (texture->getPixels().size() != expected) {
            std::abort();
        }
    }
    cache.removeAllTextures();
    eng::AutoreleasePool::getInstance().clear();
    return 0;
}
