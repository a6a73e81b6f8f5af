/*
 * Checks a laser volley from launch to clean-up: how many lasers leave and when, how they bend,
 * slow motion, tint, particles and start tone. Creating a manager attaches it to the laser layer;
 * the first frame after that launches the lasers and removes the manager, so tests play one frame
 * before they look for lasers. The pattern manager chooses the start and the control point of the
 * curves and keeps a history of earlier targets. It is a shared instance, as are the game manager
 * and the sound, so the order of calls within a test matters.
 */
#include "game/widgets/CTilvLaserManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Plist.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "game/audio/CTilvSound.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/settings/CTilvSaveData.h"
#include "game/widgets/CTilvLaser.h"
#include "game/widgets/CTilvLaserPatternManager.h"
#include "tests/game/fakes/LaserTestBase.h"

namespace {

using eng::Vec2;
using Pattern = CTilvLaserPatternManager;

class LaserManagerTest : public LaserTestBase {
protected:
    static std::vector<CTilvLaser*> lasers() {
        // The lasers come in child order, which the tests use as launch order. The pointers are
        // not retained and may dangle once a laser has gone.
        std::vector<CTilvLaser*> out;
        for (eng::Node* child : laserLayer()->getChildren()) {
            if (child->getTag() == CTilvLaserManager::kTagLaser) {
                out.push_back(static_cast<CTilvLaser*>(child));
            }
        }
        return out;
    }
    // Frames until every laser has gone (at least one, which launches a fresh volley), counting
    // those that ran at the slow-motion scale.
    static int framesAtSlowMotion() {
        int slow = 0;
        // The forced first pass is needed because no laser is active until a frame has run. The
        // limit of 240 frames, 4 s, stops the loop if a laser never leaves, and the count check
        // after it then fails.
        for (int i = 0; i < 240 && (i == 0 || CTilvLaserManager::getActiveLaserNum() > 0); ++i) {
            frames(1);
            if (std::fabs(timeScale() - 0.2f) < 1e-6f) {
                ++slow;
            } else {
                // Any scale other than 0.2 must be exactly normal, so a gradual change between the
                // two would fail.
                EXPECT_FLOAT_EQ(timeScale(), 1.0f);
            }
        }
        EXPECT_EQ(CTilvLaserManager::getActiveLaserNum(), 0);
        return slow;
    }
    // Made from the build's description `file`: the sd texture it names and its particle cap.
    static void expectMadeFrom(const eng::ParticleSystem* system, const std::string& file) {
        SCOPED_TRACE(file);
        eng::Plist plist;
        ASSERT_TRUE(eng::Plist::load(file, plist));
        const std::string texture = plist.getString("textureFileName", "");
        ASSERT_FALSE(texture.empty());
        ASSERT_NE(system->getTexture(), nullptr);
        // The cache hands out one texture per path, so equal pointers prove that the system uses
        // the file its description names.
        EXPECT_EQ(system->getTexture(),
                  eng::TextureCache::getInstance().addImage(std::string(KOBETA_ASSET_DIR) +
                                                            "/particle/sd/" + texture));
        EXPECT_EQ(system->getTotalParticles(), plist.getInt("maxParticles", 0));
    }
    // Angles run clockwise from straight up: 0 degrees adds the radius to y and 90 adds it to x.
    // That is why sine goes with x and cosine with y, the reverse of the usual form.
    static Vec2 rotated(const Vec2& centre, float degrees, float radius) {
        const double a = degrees * 3.14159265358979 / 180.0;
        return Vec2(centre.x + static_cast<float>(std::sin(a) * radius),
                    centre.y + static_cast<float>(std::cos(a) * radius));
    }
};

TEST_F(LaserManagerTest, ComboZeroFiresOneLaserThatSlowsTimeForATenthOfAGameSecond) {
    // An odd scale is set first so that the later check for 1.0 proves that creating a volley
    // resets it.
    director()->getScheduler()->setTimeScale(5.0f);
    CTilvLaserManager* manager = CTilvLaserManager::create(0.0f, Vec2(160, 450), 1, 0, true);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->getParent(), laserLayer());
    EXPECT_EQ(laserLayer()->getChildByTag(CTilvLaserManager::kTagLaserManager), manager);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(CTilvLaser::getLaserBlurColor(), eng::Color3B(16, 64, 255));

    frames(1);
    EXPECT_EQ(laserLayer()->getChildByTag(CTilvLaserManager::kTagLaserManager), nullptr)
        << "the manager removes itself once the volley is out";
    // The manager is already gone but its laser flies on, so lasers do not depend on the manager
    // that launched them.
    ASSERT_EQ(CTilvLaserManager::getActiveLaserNum(), 1);
    // 0.1 s of game time at 0.2 is 0.5 s of frames.
    EXPECT_NEAR(framesAtSlowMotion(), 30, 1);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

TEST_F(LaserManagerTest, WrongAnswersAndFullVolleysLeaveTheTimeScaleAlone) {
    // The last argument says whether the answer was right. With false, the flight must run at
    // normal speed from start to end.
    CTilvLaserManager::create(0.0f, Vec2(100, 300), 1, 0, false);
    EXPECT_EQ(framesAtSlowMotion(), 0);
    // Ten lasers in flight: the last one's moment is skipped.
    CTilvLaserManager::create(0.0f, Vec2(100, 300), 10, 9, true);
    frames(1);
    EXPECT_EQ(CTilvLaserManager::getActiveLaserNum(), 10);
    EXPECT_EQ(framesAtSlowMotion(), 0);
    // Nine still slow down. The last leaves 0.24 s late, so its flight ends part-way into a
    // frame whose rest already counts towards the 0.1 s at the full rate.
    CTilvLaserManager::create(0.0f, Vec2(100, 300), 9, 8, true);
    // The lower bound is looser than for a single laser because part of the 0.1 s may pass within
    // the frame of the arrival.
    const int slow = framesAtSlowMotion();
    EXPECT_GE(slow, 25);
    EXPECT_LE(slow, 30);
}

TEST_F(LaserManagerTest, ComboNineFiresTenLasersThreeHundredthsApartWithARandomTint) {
    CTilvLaserManager::create(0.0f, Vec2(240, 420), 10, 9, true);
    // Combo 9 begins with blue at 128, where combo 0 has 255. The random tint replaces it later.
    EXPECT_EQ(CTilvLaser::getLaserBlurColor(), eng::Color3B(16, 64, 128));
    EXPECT_NE(laserLayer()->getActionByTag(10), nullptr);
    frames(1);
    const std::vector<CTilvLaser*> volley = lasers();
    ASSERT_EQ(volley.size(), 10u);
    const Vec2 start = Pattern::GetInstance().getStart();
    // The start height is one of two values, 454.4 or 198.8, so both have to be accepted.
    EXPECT_TRUE(std::fabs(start.y - 0.8f * 568) < 1e-3f ||
                std::fabs(start.y - 0.35f * 568) < 1e-3f);
    EXPECT_GE(std::fabs(start.x - 240.0f), 100.0f);
    for (CTilvLaser* laser : volley) {
        ASSERT_NE(laser->getMover(), nullptr);
        // All ten wait on the same point after the first frame. The checks further down use this
        // to tell which have left.
        EXPECT_EQ(laser->getMover()->getPosition(), start);
        EXPECT_EQ(laser->getOpacity(), 100);
        EXPECT_FLOAT_EQ(laser->getDrainInterval(), 1.0f / 30.0f);
    }
    frames(6);  // 0.1 s: lasers 0..3 have left, 4..9 still wait
    for (std::size_t j = 0; j < volley.size(); ++j) {
        const bool waiting = volley[j]->getMover()->getPosition() == start;
        // Laser j leaves after j * 0.03 s. At 0.1 s, laser 2 is well away and laser 4, due at 0.12
        // s, still waits. Laser 3, due at 0.09 s, is too close to the moment to be checked.
        if (j <= 2) {
            EXPECT_FALSE(waiting) << "laser " << j;
        } else if (j >= 4) {
            EXPECT_TRUE(waiting) << "laser " << j;
        }
    }
    frames(30);
    const eng::Color3B tint = CTilvLaser::getLaserBlurColor();
    EXPECT_LT(tint.b, 128);
    // The blue check alone could pass with a plain darkening, so the colour as a whole is compared
    // too.
    EXPECT_NE(tint, eng::Color3B(16, 64, 128));
}

TEST_F(LaserManagerTest, AVolleyOfNoLasersLaunchesNothing) {
    CTilvLaserManager::create(0.0f, Vec2(100, 300), 0, 0, true);
    frames(2);
    // The layer must be completely empty, so a manager with nothing to launch has to remove itself
    // as well.
    EXPECT_TRUE(laserLayer()->getChildren().empty());
}

TEST_F(LaserManagerTest, StartKeepsAHundredPointsSidewaysFromTheTarget) {
    struct Case {
        float targetX;
        float startX;
        float expected;
    };
    // A start closer than 100 points moves a further 100 away from the target: 250 goes to 350 and
    // 150 to 50. Equal positions move left, to 100. Starts at 310 and 99 are already 110 and 101
    // away and stay.
    const Case cases[] = {
        {200, 250, 350}, {200, 150, 50}, {200, 200, 100}, {200, 310, 310}, {200, 99, 99}};
    for (const Case& c : cases) {
        Pattern::GetInstance().initPattern(Vec2(c.targetX, 300), Vec2(c.startX, 198.8f), 0);
        EXPECT_FLOAT_EQ(Pattern::GetInstance().getStart().x, c.expected) << "start " << c.startX;
        EXPECT_FLOAT_EQ(Pattern::GetInstance().getStart().y, 198.8f);
    }
}

TEST_F(LaserManagerTest, AlignmentPlacesControlPoints300AwayIn45DegreeSteps) {
    Pattern& pattern = Pattern::GetInstance();
    const Vec2 right(250, 300);
    pattern.initPattern(right, Vec2(20, 454.4f), 0);
    // Index 0 points to 195 degrees. From (250, 300) that is 77.6 left and 289.8 down, so the
    // control point lies near (172.4, 10.2).
    pattern.createPatternAlignment(0);
    const Vec2 c0 = pattern.getControl();
    EXPECT_NEAR(c0.x, rotated(right, 195, 300).x, 1e-3f);
    EXPECT_NEAR(c0.y, rotated(right, 195, 300).y, 1e-3f);
    EXPECT_LT(c0.x, right.x);
    EXPECT_LT(c0.y, right.y - 280.0f) << "down and slightly left";
    pattern.createPatternAlignment(1);
    EXPECT_NEAR(pattern.getControl().x, rotated(right, 240, 300).x, 1e-3f);
    EXPECT_NEAR(pattern.getControl().y, rotated(right, 240, 300).y, 1e-3f);

    const Vec2 left(100, 300);
    // Start and target are 200 points apart, so the start is not shifted and the mirrored case
    // stays simple.
    pattern.initPattern(left, Vec2(300, 454.4f), 0);
    pattern.createPatternAlignment(2);
    // At 105 degrees the point lies 289.8 to the right and 77.6 below, near (389.8, 222.4).
    EXPECT_NEAR(pattern.getControl().x, rotated(left, 105, 300).x, 1e-3f);
    EXPECT_NEAR(pattern.getControl().y, rotated(left, 105, 300).y, 1e-3f);
}

TEST_F(LaserManagerTest, SideSwingsFromTheTargetNinetyNineVolleysBack) {
    Pattern& pattern = Pattern::GetInstance();
    // Right after launch the reference is the (0, 0) entry; a low target swings over the top.
    pattern.initPattern(Vec2(100, 200), Vec2(250, 454.4f), 0);
    EXPECT_FLOAT_EQ(pattern.getReferenceX(), 0.0f);
    for (int i = 0; i < 3; ++i) {
        pattern.createPatternSide(i);
        // The fan steps 100 points further out per laser, to the left because the reference lies
        // on the left half. The height is the screen's upper edge.
        EXPECT_EQ(pattern.getControl(), Vec2(-100.0f * i, 568.0f));
    }
    pattern.initPattern(Vec2(100, 400), Vec2(250, 454.4f), 0);
    pattern.createPatternSide(1);
    EXPECT_EQ(pattern.getControl(), Vec2(-100.0f, 0.0f)) << "a high target swings under";

    // Targets x = 3, 4, ...: the history keeps 99 and the reference lags 99 volleys.
    for (int i = 3; i <= 99; ++i) {
        // Two volleys went before, so i is the volley's number as well as its target x. The
        // reference stays at the initial entry through volley 99.
        pattern.initPattern(Vec2(static_cast<float>(i), 300), Vec2(250, 198.8f), 0);
        ASSERT_FLOAT_EQ(pattern.getReferenceX(), 0.0f) << "volley " << i;
    }
    EXPECT_EQ(pattern.getHistory().size(), 99u);
    pattern.initPattern(Vec2(200, 300), Vec2(250, 198.8f), 0);
    // This is volley 100, and 99 back from it is volley 1, whose target x was 100.
    EXPECT_FLOAT_EQ(pattern.getReferenceX(), 100.0f) << "the first volley's target";
    EXPECT_EQ(pattern.getHistory().size(), 99u);
    // A reference on the right half fans out to the right.
    for (int i = 0; i < 99; ++i) {
        // Another 99 volleys push out the small x values, so the reference becomes the first
        // target at 200.
        pattern.initPattern(Vec2(200, 300), Vec2(250, 198.8f), 0);
    }
    EXPECT_FLOAT_EQ(pattern.getReferenceX(), 200.0f);
    pattern.createPatternSide(2);
    // 200 plus two steps of 100 gives 400. A target height of 300 already counts as high, so the
    // swing goes under, at y = 0.
    EXPECT_EQ(pattern.getControl(), Vec2(400.0f, 0.0f));
}

TEST_F(LaserManagerTest, BothPatternsAreDrawn) {
    int seen[3] = {0, 0, 0};
    for (int i = 0; i < 40; ++i) {
        Pattern::GetInstance().initPattern(Vec2(100, 300), Vec2(250, 198.8f), 0);
        // The pattern type is the index here. Slot 0 exists so that an unwanted type 0 would be
        // counted and reported.
        ++seen[Pattern::GetInstance().getPatternType()];
    }
    EXPECT_EQ(seen[0], 0);
    // An even draw would give about 20 of each, so asking for more than 5 leaves a wide margin
    // against chance.
    EXPECT_GT(seen[1], 5);
    EXPECT_GT(seen[2], 5);
}

TEST_F(LaserManagerTest, OnlyTheFirstLaserCarriesParticlesThatFollowItsHead) {
    // A wrong answer, so no slow motion stretches the impact pause.
    CTilvLaserManager::create(0.0f, Vec2(200, 420), 2, 1, false);
    frames(1);
    const std::vector<CTilvLaser*> volley = lasers();
    ASSERT_EQ(volley.size(), 2u);
    // Holds the laser through its clean-up, so that its state can still be read even if the layer
    // has let it go.
    eng::RefPtr<CTilvLaser> first = volley[0];
    ASSERT_NE(first->getTailShine(), nullptr);
    ASSERT_NE(first->getHeadGlow(), nullptr);
    ASSERT_NE(first->getTexture(), nullptr);
    EXPECT_EQ(first->getTexture(), eng::TextureCache::getInstance().addImage("laser.png"));
    expectMadeFrom(first->getTailShine(), "laserTailShain.plist");
    expectMadeFrom(first->getHeadGlow(), "laserHead.plist");
    EXPECT_EQ(first->getTailShine()->getParent(), first.get());
    EXPECT_FLOAT_EQ(first->getTailShine()->getDuration(), 0.61f);
    EXPECT_FLOAT_EQ(first->getHeadGlow()->getDuration(), 1.0f);
    EXPECT_EQ(volley[1]->getTailShine(), nullptr);
    EXPECT_EQ(volley[1]->getHeadGlow(), nullptr);

    frames(10);
    // The first entry of the point list is the laser's head, and both systems must sit on it after
    // the flight has begun.
    EXPECT_EQ(first->getHeadGlow()->getPosition(), first->getPoints().front());
    EXPECT_EQ(first->getTailShine()->getPosition(), first->getPoints().front());
    EXPECT_GT(first->getHeadGlow()->getParticleCount(), 0);
    frames(30);  // past the arrival and the impact pause
    ASSERT_TRUE(first->isCleaningUp());
    // On arrival the tail system grows a little and its duration changes from 0.61 to 1.0.
    EXPECT_FLOAT_EQ(first->getTailShine()->getScale(), 1.1f);
    EXPECT_FLOAT_EQ(first->getTailShine()->getDuration(), 1.0f);
}

TEST_F(LaserManagerTest, EachVolleySoundsTheStartToneOfItsComboStepOnce) {
    // The search paths and the audio device must be ready before the sound's init, which loads the
    // cues through them.
    eng::FileUtils::getInstance().setSearchPaths({"particle", "image", "sound"});
    eng::AudioDevice& device = eng::AudioDevice::getInstance();
    device.initializeLoopback(44100);
    CTilvSound::GetInstance().init();
    // The tones are numbered upwards from the first cue, one per combo step. If the tenth is
    // missing, the loop below would have nothing to find for combo 9.
    ASSERT_TRUE(device.hasCue(CTilvSound::kCueLaserStartFirst + 9));
    for (const int combo : {0, 4, 9}) {
        // The combo is set in the game manager as well as passed to the volley, so both agree on
        // the step.
        CTilvGameManager::GetInstance().m_conbo = combo;
        CTilvLaserManager::create(0.0f, Vec2(200, 420), combo + 1, combo, true);
        frames(1);
        EXPECT_EQ(device.getLastEffectCue(), CTilvSound::kCueLaserStartFirst + combo);
        EXPECT_EQ(device.getActiveEffectCount(), 1) << "one start tone for the whole volley";
        frames(90);
        // Silences what is left of this volley, or its sounds would be counted with the next one's
        // start tone.
        device.stopEffects();
    }
    // The game manager is shared, so a combo left at 9 would carry over into whatever runs next.
    CTilvGameManager::GetInstance().m_conbo = 0;
}

TEST_F(LaserManagerTest, WithEffectsOffTheVolleyHasNoParticles) {
    CTilvSaveData::GetInstance().setVfxEnable(false);
    CTilvLaserManager::create(0.0f, Vec2(200, 420), 1, 0, true);
    frames(1);
    ASSERT_EQ(lasers().size(), 1u);
    // This is the volley's first laser, the one that would otherwise carry both systems.
    EXPECT_EQ(lasers()[0]->getTailShine(), nullptr);
    EXPECT_EQ(lasers()[0]->getHeadGlow(), nullptr);
}

}  // namespace
