// The property-list reader, and the particle description read from what it parsed: a system
// made from any description steps and draws its particles without undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Plist.h"
#include "engine/runtime/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "tests/fuzz/FuzzScratch.h"

namespace {
constexpr int kSteps = 30;
constexpr float kFrame = 1.0f / 60.0f;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        eng::setLogMuted(true);
        // Nodes need the director's clock.
        eng::Director::getInstance();
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::Plist plist;
    std::string error;
    if (!eng::Plist::parse(text, plist, error) || plist.getType() != eng::Plist::Type::Dict) {
        return 0;
    }
    // What a particle description reads from its dictionary.
    for (const std::string& key : plist.getKeys()) {
        (void)plist.getFloat(key, 0.0f);
        (void)plist.getInt(key, 0);
        (void)plist.getString(key, "");
    }
    const std::string path = FuzzScratch::write("fuzz.plist", text);
    {
        eng::RefPtr<eng::ParticleSystem> system(eng::ParticleSystem::create(path));
        if (system) {
            eng::NullBackend backend;
            eng::Renderer renderer(&backend);
            for (int i = 0; i < kSteps; ++i) {
                system->update(kFrame);
                system->draw(&renderer, eng::Mat4());
                renderer.render();
            }
        }
    }
    eng::ParticleSystem::resetShared();
    eng::AutoreleasePool::getInstance().clear();
    return 0;
}
