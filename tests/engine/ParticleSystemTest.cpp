/*
 * Runs particle systems frame by frame without a window and checks how many particles live, where
 * they are drawn and when a system ends. A test writes a description into a scratch folder,
 * creates a system from it, adds it to the running scene and steps the director. The director's
 * draw hook visits the scene into a renderer over a null backend, whose recorded calls are turned
 * back into particle centres. The director, file lookup, texture cache and the particle systems'
 * descriptions and seeds are shared by the whole process, so the fixture sets up and takes down
 * the first three, and tests that depend on the last two reset them themselves.
 */
#include "engine/scene/ParticleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Rand48.h"
#include "engine/platform/desktop/PngWriter.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Plist.h"
#include "engine/resources/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"
#include "engine/scene/Scene.h"

namespace {

namespace fs = std::filesystem;

// Counts line feeds, so a last line without one would not be counted.
int countLines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// The step behind the frame counts in the tests: 12 frames are 0.2 s and 18 are 0.3 s.
constexpr float kFrame = 1.0f / 60.0f;

// Systems in a scene run by the director, from descriptions written into a scratch folder laid
// out like the asset tree (descriptions in particle/, textures in particle/hd/).
class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the X's in place, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/kobeta-particles-XXXXXX";
        root = ::mkdtemp(pattern);
        fs::create_directories(root / "particle" / "hd");
        // An 8 by 8 picture with four bytes a pixel, all 255: opaque white.
        std::vector<uint8_t> pixels(8 * 8 * 4, 255);
        ASSERT_TRUE(eng::PngWriter::write((root / "particle" / "hd" / "dot.png").string(),
                                          pixels.data(), 8, 8));
        auto& files = eng::FileUtils::getInstance();
        files.setResourceRoot(root.string());
        files.setSearchPaths({"particle"});
        files.setSearchResolutionsOrder({"hd"});
        auto* director = eng::Director::getInstance();
        director->reset();
        // The hook captures the fixture, so it must not run once the fixture is gone. Rendering
        // inside it means that the backend holds a frame's draw calls as soon as mainLoop returns.
        director->setDrawHook([this](eng::Scene* s) {
            s->visit(&renderer, eng::Mat4());
            renderer.render();
        });
        renderer.setScreen({0, 0, 320, 568}, {320, 568});
        scene = eng::Scene::create();
        director->runWithScene(scene.get());
    }
    void TearDown() override {
        // The fixture gives up its own reference first, so that it does not keep the scene alive
        // through the reset and the clearing of the pool below.
        scene = nullptr;
        eng::Director::getInstance()->reset();
        eng::TextureCache::getInstance().removeAllTextures();
        auto& files = eng::FileUtils::getInstance();
        files.setResourceRoot("");
        files.setSearchPaths({});
        files.setSearchResolutionsOrder({});
        eng::AutoreleasePool::getInstance().clear();
        fs::remove_all(root);
    }

    // A gravity-kind description: still particles of 4 points living 10 s, 100 a second for
    // 0.3 s, at most 50; `changes` replaces or adds values (written as reals unless given in
    // full).
    std::string describe(const std::string& name, std::map<std::string, std::string> changes) {
        // The defaults a test starts from. The map keeps one value per key, so a change replaces
        // its default and never writes the key twice.
        std::map<std::string, std::string> values = {
            {"emitterType", "<integer>0</integer>"},
            {"maxParticles", "<integer>50</integer>"},
            {"duration", "0.3"},
            {"emissionRate", "100"},
            {"particleLifespan", "10"},
            {"startParticleSize", "4"},
            {"finishParticleSize", "4"},
            {"startColorAlpha", "1"},
            {"finishColorAlpha", "1"},
            {"blendFuncSource", "<integer>770</integer>"},
            {"blendFuncDestination", "<integer>1</integer>"},
            {"textureFileName", "<string>dot.png</string>"}};
        for (auto& change : changes) {
            values[change.first] = change.second;
        }
        std::string text =
            "<?xml version=\"1.0\"?>\n<!-- test -->\n<plist version=\"1.0\"><dict>\n";
        for (const auto& kv : values) {
            // A value that starts with '<' is already a whole element and goes in as it is; any
            // other is wrapped, so "0.3" becomes <real>0.3</real>.
            const bool full = !kv.second.empty() && kv.second[0] == '<';
            text += "<key>" + kv.first + "</key>" +
                    (full ? kv.second : "<real>" + kv.second + "</real>") + "\n";
        }
        text += "</dict></plist>\n";
        // The temporary stream is closed at the end of this statement, so the whole text is on
        // disk before a system reads it.
        std::ofstream(root / "particle" / name) << text;
        return name;
    }

    // Returns null, and leaves the scene alone, when the description cannot be used. The pointer
    // is not an owning one: a test that looks at the system after it has left the scene holds it
    // in a RefPtr.
    eng::ParticleSystem* add(const std::string& file) {
        eng::ParticleSystem* system = eng::ParticleSystem::create(file);
        if (system) {
            scene->addChild(system);
        }
        return system;
    }

    // Each pass updates and draws, so after it both the counts and the recorded draw calls belong
    // to the last frame.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            eng::Director::getInstance()->mainLoop(kFrame);
        }
    }

    // Centres of the particle quads drawn in the last frame, in world points.
    std::vector<eng::Vec2> centres() const {
        std::vector<eng::Vec2> out;
        for (const auto& call : backend.getDrawCalls()) {
            for (std::size_t v = 0; v + 3 < call.vertices.size(); v += 4) {
                // Vertices 0 and 3 are opposite corners (bottom left and top right), so their
                // midpoint is the centre even when the quad is turned. Corners at (98, 298) and
                // (102, 302) give (100, 300).
                out.emplace_back((call.vertices[v].x + call.vertices[v + 3].x) * 0.5f,
                                 (call.vertices[v].y + call.vertices[v + 3].y) * 0.5f);
            }
        }
        return out;
    }

    fs::path root;
    // Declared before the renderer, which is built with a pointer to it: members are made in this
    // order and destroyed in reverse, so the pointer stays valid throughout.
    eng::NullBackend backend;
    eng::Renderer renderer{&backend};
    eng::RefPtr<eng::Scene> scene;
};

TEST_F(ParticleSystemTest, EmitsAtItsRateUntilTheDurationEndsThenRemovesItself) {
    // Held by a RefPtr because the system removes itself from the scene during the test and the
    // last checks still read it.
    eng::RefPtr<eng::ParticleSystem> system =
        add(describe("rate.plist", {{"particleLifespan", "0.5"}}));
    ASSERT_NE(system.get(), nullptr);
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getTotalParticles(), 50);
    system->setAutoRemoveOnFinish(true);
    frames(12);  // 0.2 s at 100 a second
    EXPECT_EQ(system->getParticleCount(), 20);
    EXPECT_TRUE(system->isActive());
    frames(6);  // 0.3 s: the emitter stops
    EXPECT_EQ(system->getParticleCount(), 30);
    EXPECT_FALSE(system->isActive());
    // Now at 0.4 s: emission is over and no particle has reached its 0.5 s, so the count stands
    // still. The system must also stay in the scene while particles live, although the emitter has
    // stopped.
    frames(6);
    EXPECT_EQ(system->getParticleCount(), 30);
    EXPECT_EQ(system->getParent(), scene.get());
    // This ends at frame 54, or 0.9 s, which leaves a margin of 0.1 s after the last death.
    frames(30);  // the last particle, born at 0.3 s, dies at 0.8 s
    EXPECT_EQ(system->getParticleCount(), 0);
    EXPECT_EQ(system->getParent(), nullptr);
    EXPECT_FALSE(system->isRunning());
}

TEST_F(ParticleSystemTest, TheMaximumCapsTheCountAndRestartingEmitsAgain) {
    eng::ParticleSystem* system =
        add(describe("cap.plist", {{"emissionRate", "1000"}, {"duration", "-1"}}));
    ASSERT_NE(system, nullptr);
    // Half a second at 1000 a second would be 500 particles. With a lifespan of 10 s none dies
    // meanwhile, so only the maximum holds the count at 50.
    frames(30);
    EXPECT_EQ(system->getParticleCount(), 50);
    EXPECT_TRUE(system->isActive());  // for ever
    // Lowering the maximum drops the surplus at once, without waiting for a frame.
    system->setTotalParticles(10);
    EXPECT_EQ(system->getParticleCount(), 10);
    frames(2);
    EXPECT_EQ(system->getParticleCount(), 10);

    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    frames(2);
    EXPECT_EQ(system->getParticleCount(), 10);  // stopped systems keep their particles
    system->setTotalParticles(50);
    system->setDuration(0.1f);
    system->setEmissionRate(60.0f);
    // Restarting clears the particles left from before and makes the stopped emitter active again,
    // under the duration and rate just set.
    system->resetSystem();
    EXPECT_EQ(system->getParticleCount(), 0);
    // Ten frames are 0.167 s, longer than the 0.1 s duration, so the count shows that emission
    // stopped at 60 * 0.1 = 6 and not at 10.
    frames(10);
    EXPECT_EQ(system->getParticleCount(), 6);  // 60 a second for 0.1 s
    EXPECT_FALSE(system->isActive());
}

TEST_F(ParticleSystemTest, TheGlobalTimeScaleSlowsEmissionAndMotion) {
    const std::string file = describe("moving.plist", {{"speed", "60"}, {"duration", "-1"}});
    eng::ParticleSystem* normal = add(file);
    // Created now but added only after the first system has gone; the RefPtr keeps it alive
    // through the frames in between.
    eng::RefPtr<eng::ParticleSystem> slow = eng::ParticleSystem::create(file);
    ASSERT_NE(normal, nullptr);
    frames(12);
    EXPECT_EQ(normal->getParticleCount(), 20);
    // Takes the first system's quads out of the picture, as centres() collects those of every
    // system drawn.
    normal->removeFromParent();

    eng::Director::getInstance()->getScheduler()->setTimeScale(0.5f);
    scene->addChild(slow.get());
    // Twelve frames at half speed are 0.1 s of scaled time: 10 particles where the first system
    // had 20.
    frames(12);
    EXPECT_EQ(slow->getParticleCount(), 10);
    // The oldest particle has flown 60 points a second for 12 half-length frames, at most.
    frames(1);
    float farthest = 0.0f;
    for (const eng::Vec2& c : centres()) {
        farthest = std::max(farthest, c.length());
    }
    // The emitter sits at the origin, so a centre's length is the distance flown: 60 * 12 / 60 *
    // 0.5 = 6 points. The tolerance is a little more than the 0.5 points covered in one scaled
    // frame.
    EXPECT_NEAR(farthest, 60.0f * 12.0f * kFrame * 0.5f, 0.6f);
}

TEST_F(ParticleSystemTest, PositionTypesDecideWhatParticlesFollow) {
    const std::string file = describe("still.plist", {{"duration", "-1"}, {"emissionRate", "60"}});
    // The emitter moves first and its parent second, which tells the three types apart. FREE
    // particles stay at 100 both times, RELATIVE ones ignore the emitter but follow the parent to
    // 150, and GROUPED ones follow both, to 200 and then 250.
    struct Case {
        eng::ParticleSystem::PositionType type;
        float afterEmitterMove;  // x of the particles once the emitter moved from 100 to 200
        float afterParentMove;   // and once its parent then moved by 50
    } cases[] = {{eng::ParticleSystem::PositionType::FREE, 100.0f, 100.0f},
                 {eng::ParticleSystem::PositionType::RELATIVE, 100.0f, 150.0f},
                 {eng::ParticleSystem::PositionType::GROUPED, 200.0f, 250.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        eng::Node* parent = eng::Node::create();
        scene->addChild(parent);
        eng::ParticleSystem* system = eng::ParticleSystem::create(file);
        ASSERT_NE(system, nullptr);
        system->setPositionType(c.type);
        system->setPosition(100.0f, 300.0f);
        parent->addChild(system);
        // Three frames at 60 a second give the three particles expected below.
        frames(3);
        // Stopped before the move, so that no particle is born at the new position and mixed in
        // with the three.
        system->stopSystem();
        system->setPosition(200.0f, 300.0f);
        frames(1);
        std::vector<eng::Vec2> seen = centres();
        ASSERT_EQ(seen.size(), 3u);
        for (const eng::Vec2& p : seen) {
            EXPECT_NEAR(p.x, c.afterEmitterMove, 0.01f);
            EXPECT_NEAR(p.y, 300.0f, 0.01f);
        }
        parent->setPosition(50.0f, 0.0f);
        frames(1);
        seen = centres();
        ASSERT_EQ(seen.size(), 3u);
        for (const eng::Vec2& p : seen) {
            EXPECT_NEAR(p.x, c.afterParentMove, 0.01f);
        }
        // Takes this case's system out of the scene, or its quads would be counted in the next
        // case.
        parent->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, DrawsOneCommandWithItsBlendAndLeavesTheGameGeneratorAlone) {
    eng::Rand48& game = eng::Rand48::shared();
    // The shared generator's state is compared after the frames. The description asks for random
    // angles and speeds, so drawing them from the shared generator would change it.
    const uint64_t before = game.state();
    eng::ParticleSystem* a = add(describe(
        "a.plist",
        {{"angleVariance", "180"}, {"speed", "40"}, {"speedVariance", "20"}, {"duration", "-1"}}));
    ASSERT_NE(a, nullptr);
    frames(20);
    EXPECT_EQ(game.state(), before);
    EXPECT_EQ(renderer.getCommandCount(), 1);
    ASSERT_EQ(backend.getDrawCalls().size(), 1u);
    const auto& call = backend.getDrawCalls()[0];
    // One quad of four vertices per live particle, all in a single call however many there are.
    EXPECT_EQ(call.vertexCount, 4u * static_cast<std::size_t>(a->getParticleCount()));
    // Source-alpha additive over a premultiplied texture becomes plain additive, which the
    // renderer draws as the premultiplied blend with no coverage.
    EXPECT_EQ(call.blend, eng::BlendFunc::premultiplied());
    EXPECT_EQ(call.texture, a->getTexture());
    // Particles spread: the random angles and speeds differ from one particle to the next.
    const std::vector<eng::Vec2> seen = centres();
    ASSERT_GE(seen.size(), 2u);
    EXPECT_NE(seen.front(), seen.back());
}

TEST_F(ParticleSystemTest, RadiusKindCirclesTheEmitter) {
    eng::ParticleSystem* system =
        add(describe("ring.plist", {{"emitterType", "<integer>1</integer>"},
                                    {"maxRadius", "40"},
                                    {"minRadius", "10"},
                                    {"particleLifespan", "1"},
                                    {"angleVariance", "180"},
                                    {"rotatePerSecond", "90"}}));
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getEmitterMode(), eng::ParticleSystem::EmitterMode::RADIUS);
    // Grouped particles are placed around the emitter, here at the origin, so a centre's length is
    // its radius whatever its angle.
    system->setPositionType(eng::ParticleSystem::PositionType::GROUPED);
    frames(1);
    // The first frame gives birth and these thirty add half of the 1 s life. The radius shrinks
    // from 40 to 10 over that life: 40 - 30 * 0.5 = 25.
    frames(30);  // the first particles are half-way through their lives: radius 25
    std::vector<eng::Vec2> seen = centres();
    ASSERT_FALSE(seen.empty());
    // The radius changes by 0.5 points a frame, so the tolerance allows for being one frame off.
    EXPECT_NEAR(seen.front().length(), 25.0f, 0.6f);
}

TEST_F(ParticleSystemTest, MissingOrMalformedDescriptionsGiveNullWithOneLogLine) {
    // The five names below fail at different stages: no such file, elements left open, a root that
    // is not a dictionary, a maximum of zero and a blend factor that is not known.
    std::ofstream(root / "particle" / "broken.plist") << "<plist><dict><key>a</key>";
    std::ofstream(root / "particle" / "array.plist") << "<plist><array/></plist>";
    describe("zero.plist", {{"maxParticles", "<integer>0</integer>"}});
    describe("blend.plist", {{"blendFuncSource", "<integer>12345</integer>"}});
    for (const char* file :
         {"nothere.plist", "broken.plist", "array.plist", "zero.plist", "blend.plist"}) {
        SCOPED_TRACE(file);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(eng::ParticleSystem::create(file), nullptr);
        // Captured anew for each file, so one line means one per failure and not one for the whole
        // list.
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(countLines(log), 1) << log;
        EXPECT_NE(log.find(file), std::string::npos) << log;
    }
}

// The values a damaged description can hold: each is clamped with one line naming the file and
// the field, and the system still runs its frames in bounded time.
TEST_F(ParticleSystemTest, OutOfRangeValuesAreClampedWithOneLineEach) {
    // 1e39 is beyond the largest float (about 3.4e38), so it tests a value that has no finite
    // float, while 1e30 and -1e30 do fit. The duration of -1 is valid and means endless, so only
    // three lines are expected.
    describe("wild.plist", {{"startParticleSize", "1e30"},
                            {"emissionRate", "1e39"},
                            {"particleLifespan", "-1e30"},
                            {"duration", "-1"}});
    ::testing::internal::CaptureStderr();
    eng::ParticleSystem* system = add("wild.plist");
    const std::string log = ::testing::internal::GetCapturedStderr();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(countLines(log), 3) << log;
    for (const char* field : {"startParticleSize", "emissionRate", "particleLifespan"}) {
        EXPECT_NE(log.find("wild.plist\": " + std::string(field) + " is"), std::string::npos)
            << field << "\n"
            << log;
    }
    // No lifespan: every particle is born dead, and the endless emission must not loop for ever.
    frames(3);
    EXPECT_EQ(system->getParticleCount(), 0);
    // The clamped rate still makes about 1667 births due in a frame of 1/60 s. The maximum cannot
    // stop them, since particles without a lifespan never raise the count.
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 100000.0f);

    // In range, nothing is said.
    describe("tame.plist", {{"startParticleSize", "2048"}, {"finishParticleSize", "-1"}});
    ::testing::internal::CaptureStderr();
    // A finish size of -1 is a legal value, meaning that there is no separate end size, so it must
    // not be reported as out of range.
    EXPECT_NE(add("tame.plist"), nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(ParticleSystemTest, DescriptionsAreReadOncePerPath) {
    const std::string file = describe("cached.plist", {});
    eng::ParticleSystem* first = eng::ParticleSystem::create(file);
    ASSERT_NE(first, nullptr);
    // With the file spoilt, the second system can only come from the description kept in memory.
    std::ofstream(root / "particle" / file) << "no longer a description";
    eng::ParticleSystem* second = eng::ParticleSystem::create(file);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getTexture(), first->getTexture());
    EXPECT_EQ(second->getTotalParticles(), 50);
}

TEST_F(ParticleSystemTest, ResetSharedForgetsTheDescriptionsAndRestartsTheSeeds) {
    const std::string file = describe("spread.plist", {{"sourcePositionVariancex", "100"}});
    // Makes a new system each time and returns its particles' centres after three frames. It
    // removes the system again so that the next run sees only its own quads.
    auto run = [&] {
        eng::RefPtr<eng::ParticleSystem> system = add(file);
        frames(3);
        std::vector<eng::Vec2> drawn = centres();
        system->removeFromParent();
        return drawn;
    };
    // The comparison after the reset needs this run to begin at the first seed, so no other system
    // may be created before it in this test.
    const std::vector<eng::Vec2> first = run();
    ASSERT_FALSE(first.empty());
    EXPECT_NE(run(), first) << "each system draws from a seed of its own";
    eng::ParticleSystem::resetShared();
    // The reset has also dropped the description, so this run reads the file again, which is why
    // the file is spoilt only afterwards.
    EXPECT_EQ(run(), first) << "the seeds start again from the first";

    std::ofstream(root / "particle" / file) << "no longer a description";
    EXPECT_NE(eng::ParticleSystem::create(file), nullptr) << "the description read before";
    eng::ParticleSystem::resetShared();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(eng::ParticleSystem::create(file), nullptr) << "the file is read anew";
    EXPECT_NE(::testing::internal::GetCapturedStderr().find(file), std::string::npos);
}

// A run that never draws leaves the particles' place, looks and motion out: births, deaths and
// the removal come on the same frames, since each lifespan is drawn from the same random
// sequence (the draws for the rest are made and dropped), and nothing is drawn. Both kinds, with
// an end size and without, and a maximum lowered on the way (the same particles are dropped).
TEST_F(ParticleSystemTest, WithoutMotionParticlesAreBornAndDieOnTheSameFrames) {
    // Lifespans run from 0.1 to 0.7 s and emission stops at 0.5 s, so the last particle is dead by
    // 1.2 s, or frame 72. That leaves room under the loop's limit of 90.
    const std::map<std::string, std::string> common = {
        {"speed", "80"},     {"speedVariance", "40"},     {"angleVariance", "180"},
        {"gravityy", "-50"}, {"particleLifespan", "0.4"}, {"particleLifespanVariance", "0.3"},
        {"duration", "0.5"}};
    struct Kind {
        const char* file;
        std::map<std::string, std::string> changes;
    };
    const Kind kinds[] = {
        {"moving.plist", {}},
        {"same-size.plist", {{"finishParticleSize", "-1"}}},
        {"ring.plist",
         {{"emitterType", "<integer>1</integer>"}, {"maxRadius", "40"}, {"minRadius", "5"}}},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.file);
        std::map<std::string, std::string> values = common;
        for (const auto& change : kind.changes) {
            values[change.first] = change.second;
        }
        const std::string file = describe(kind.file, values);
        auto run = [&](bool motion) {
            eng::ParticleSystem::resetShared();  // the same seeds for both runs
            // A static setting and not one of the system's own, so each run states it before
            // creating its system.
            eng::ParticleSystem::setMotionComputed(motion);
            // The loop ends when the system has removed itself, and its count is still read in
            // that last frame, so the run needs a reference of its own.
            eng::RefPtr<eng::ParticleSystem> system = add(file);
            system->setPosition(eng::Vec2(100, 200));
            system->setAutoRemoveOnFinish(true);
            std::vector<int> counts;
            std::size_t drawn = 0;
            for (int f = 0; f < 90 && system->getParent() != nullptr; ++f) {
                if (f == 20) {
                    // Three live particles are dropped at once, and the lowered maximum then holds
                    // back births until frame 24 restores 50. Both runs must choose the same
                    // three, or their later deaths would fall on different frames.
                    system->setTotalParticles(system->getParticleCount() - 3);
                }
                if (f == 24) {
                    system->setTotalParticles(50);
                }
                frames(1);
                // One entry per frame until the removal, so equal lists prove the same counts and
                // also the same frame of removal.
                counts.push_back(system->getParticleCount());
                drawn += centres().size();
            }
            return std::make_pair(counts, drawn);
        };
        const auto moving = run(true);
        const auto still = run(false);
        eng::ParticleSystem::resetShared();
        // Emission alone takes 0.5 s, or 30 frames, so a shorter run would mean that the system
        // ended too early.
        ASSERT_GT(moving.first.size(), 30u);
        ASSERT_LT(moving.first.size(), 90u) << "the system removed itself";
        EXPECT_EQ(still.first, moving.first);
        // Guards the check below: zero quads without motion tells something only if the same
        // system does draw with it.
        EXPECT_GT(moving.second, 0u);
        EXPECT_EQ(still.second, 0u) << "particles without looks are not drawn";
    }
}

TEST_F(ParticleSystemTest, EveryDescriptionOfTheBuildMakesATexturedSystem) {
    auto& files = eng::FileUtils::getInstance();
    // Only the root changes; the particle search path and the hd directory from SetUp still apply,
    // so names resolve as in the scratch folder.
    files.setResourceRoot(KOBETA_ASSET_DIR);
    for (const char* name :
         {"bg", "circleBound", "circle_shain", "glassShatterCircle00", "glassShatterNumber05",
          "laserHead", "laserTail", "laserTailShain", "particle01", "particle02", "particle03"}) {
        SCOPED_TRACE(name);
        eng::ParticleSystem* system = add(std::string(name) + ".plist");
        ASSERT_NE(system, nullptr);
        ASSERT_NE(system->getTexture(), nullptr);
        // The texture of the screen's resolution, found beside the description.
        eng::Plist plist;
        ASSERT_TRUE(eng::Plist::load(std::string(name) + ".plist", plist));
        // Compares pointers: the cache gives one texture per path, so equality proves that the
        // system loaded the hd file named in its description.
        EXPECT_EQ(system->getTexture(), eng::TextureCache::getInstance().addImage(
                                            std::string(KOBETA_ASSET_DIR) + "/particle/hd/" +
                                            plist.getString("textureFileName", "")));
    }
    // All the systems added above run together here, so the quad check shows that something is
    // drawn, not that each system draws.
    frames(10);
    EXPECT_GT(renderer.getQuadCount(), 0u);
}

}  // namespace
