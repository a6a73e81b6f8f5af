/*
 * Drives the one shared EventDispatcher with touches and keys and checks which listeners hear
 * them, and in what order. A touch is offered to the enabled listeners from the lowest priority
 * number up until one returns true from onTouchBegan; that claimer alone hears the end or the
 * cancel, and other fingers are shut out meanwhile. Keys go to every enabled keyboard listener,
 * with no claiming. recorder() makes listeners that write to `log`, which the tests compare whole.
 * As the dispatcher outlives each test, TearDown() has to empty it.
 */
#include "engine/input/EventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"

namespace {

using eng::EventDispatcher;
using eng::KeyboardListener;
using eng::KeyCode;
using eng::RefPtr;
using eng::Touch;
using eng::TouchListener;
using eng::Vec2;

// The listeners' callbacks point into the fixture, so none may stay registered once it is gone.
// Clearing the autorelease pool then drops the references left over from create().
class EventDispatcherTest : public ::testing::Test {
protected:
    void TearDown() override {
        dispatcher.removeAllListeners();
        eng::AutoreleasePool::getInstance().clear();
    }

    // A touch listener that logs "name:began/ended/cancelled@id" and claims when told to.
    RefPtr<TouchListener> recorder(const std::string& name, bool claims, int priority) {
        // The lambdas take `name` and `claims` by value because they run long after this call has
        // returned. The dispatcher keeps a reference of its own, so a caller may ignore the
        // returned one.
        RefPtr<TouchListener> listener = TouchListener::create();
        listener->onTouchBegan = [this, name, claims](const Touch& t) {
            log.push_back(name + ":began@" + std::to_string(t.getId()));
            return claims;
        };
        listener->onTouchEnded = [this, name](const Touch& t) {
            log.push_back(name + ":ended@" + std::to_string(t.getId()));
        };
        listener->onTouchCancelled = [this, name](const Touch& t) {
            log.push_back(name + ":cancelled@" + std::to_string(t.getId()));
        };
        dispatcher.addListener(listener.get(), priority);
        return listener;
    }

    EventDispatcher& dispatcher = EventDispatcher::getInstance();
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

// Lower numbers are asked first, and equal numbers in the order they were added. In the first
// round d (2) claims before either five is asked. In the second d is gone and c, added before b,
// wins the tie at 5.
TEST_F(EventDispatcherTest, FirstClaimerInPriorityOrderAloneHearsTheEnd) {
    auto lateTie = recorder("c", true, 5);
    auto declines = recorder("a", false, -1);
    auto claims = recorder("b", true, 5);
    recorder("d", true, 2);  // registered after, lower number: asked before the fives
    dispatcher.dispatchTouchBegan(1, {10, 20});
    dispatcher.dispatchTouchEnded(1, {11, 21});
    EXPECT_EQ(log, (Log{"a:began@1", "d:began@1", "d:ended@1"}));

    log.clear();
    dispatcher.removeAllListeners();
    dispatcher.addListener(declines.get(), -1);
    dispatcher.addListener(lateTie.get(), 5);
    dispatcher.addListener(claims.get(), 5);
    dispatcher.dispatchTouchBegan(2, {0, 0});
    dispatcher.dispatchTouchEnded(2, {0, 0});
    EXPECT_EQ(log, (Log{"a:began@2", "c:began@2", "c:ended@2"}));
}

// The end is reported at its own position, not where the touch began.
TEST_F(EventDispatcherTest, TouchCarriesItsIdAndDesignLocation) {
    RefPtr<TouchListener> listener = TouchListener::create();
    std::vector<Vec2> seen;
    listener->onTouchBegan = [&](const Touch& t) {
        seen.push_back(t.getLocation());
        return t.getId() == 7;
    };
    listener->onTouchEnded = [&](const Touch& t) { seen.push_back(t.getLocation()); };
    dispatcher.addListener(listener.get(), 0);
    dispatcher.dispatchTouchBegan(7, {160.5f, 284.25f});
    dispatcher.dispatchTouchEnded(7, {1.0f, 2.0f});
    EXPECT_EQ(seen, (std::vector<Vec2>{{160.5f, 284.25f}, {1.0f, 2.0f}}));
}

// A touch nobody claims leaves no state behind, so its end and its cancel reach no one and the
// next finger is offered as usual.
TEST_F(EventDispatcherTest, UnclaimedTouchEndsUnheardAndBlocksNothing) {
    auto listener = recorder("a", false, 0);
    dispatcher.dispatchTouchBegan(1, {});
    EXPECT_FALSE(dispatcher.hasClaimedTouch());
    dispatcher.dispatchTouchEnded(1, {});
    dispatcher.dispatchTouchCancelled(1, {});
    dispatcher.dispatchTouchBegan(2, {});
    EXPECT_EQ(log, (Log{"a:began@1", "a:began@2"}));
}

// Finger 2 is dropped, not queued: its first touch is never offered, even after finger 1 lifts. It
// is heard only when it begins anew with no touch claimed.
TEST_F(EventDispatcherTest, OtherFingersAreIgnoredWhileOneIsClaimed) {
    auto listener = recorder("a", true, 0);
    dispatcher.dispatchTouchBegan(1, {});
    dispatcher.dispatchTouchBegan(2, {});
    dispatcher.dispatchTouchEnded(2, {});
    dispatcher.dispatchTouchCancelled(2, {});
    dispatcher.dispatchTouchEnded(1, {});
    dispatcher.dispatchTouchEnded(1, {});  // a second end for the same finger is stale
    dispatcher.dispatchTouchBegan(2, {});
    dispatcher.dispatchTouchCancelled(2, {});
    EXPECT_EQ(log, (Log{"a:began@1", "a:ended@1", "a:began@2", "a:cancelled@2"}));
}

// A second begin from the claiming finger means its end was lost. The claimer gets a cancel first,
// so each began it hears is closed, and then the touch is offered afresh.
TEST_F(EventDispatcherTest, SameFingerBeginningAgainCancelsTheLostTouch) {
    auto listener = recorder("a", true, 0);
    dispatcher.dispatchTouchBegan(3, {});
    dispatcher.dispatchTouchBegan(3, {});
    dispatcher.dispatchTouchEnded(3, {});
    EXPECT_EQ(log, (Log{"a:began@3", "a:cancelled@3", "a:began@3", "a:ended@3"}));
}

// The end of touch 1 releases the claim although its holder is disabled and does not hear it.
// Otherwise touch 2 would stay blocked and "off" would never be asked.
TEST_F(EventDispatcherTest, DisabledListenersHearNothing) {
    auto off = recorder("off", true, 0);
    auto on = recorder("on", true, 1);
    off->setEnabled(false);
    dispatcher.dispatchTouchBegan(1, {});
    on->setEnabled(false);  // disabled while holding: its end is not heard
    dispatcher.dispatchTouchEnded(1, {});
    EXPECT_FALSE(dispatcher.hasClaimedTouch());
    off->setEnabled(true);
    dispatcher.dispatchTouchBegan(2, {});
    EXPECT_EQ(log, (Log{"on:began@1", "off:began@2"}));
}

// Removing the holder drops its right to the touch but not the block, which lasts until finger 1
// lifts. Adding it again does not give the old touch back, so the end of finger 1 is silent and
// finger 4 is the next one offered.
TEST_F(EventDispatcherTest, ListenerRemovedWhileHoldingATouchHearsNothingMore) {
    auto holder = recorder("a", true, 0);
    dispatcher.dispatchTouchBegan(1, {});
    dispatcher.removeListener(holder.get());
    EXPECT_FALSE(holder->isRegistered());
    dispatcher.addListener(holder.get(), 0);  // back again before the finger lifts
    dispatcher.dispatchTouchBegan(2, {});     // still blocked by finger 1
    dispatcher.dispatchTouchEnded(1, {});
    dispatcher.dispatchTouchBegan(4, {});
    EXPECT_EQ(log, (Log{"a:began@1", "a:began@4"}));
}

// Touch 1 asks self, which removes itself and adds a listener at -100, then second, which removes
// third before its turn. The new listener is not asked about the touch under way. Touch 2 asks it
// first and it claims, so second is not asked again.
TEST_F(EventDispatcherTest, CallBacksMayAddAndRemoveListeners) {
    // The only reference to `self` is the dispatcher's: removing itself mid-call must be safe.
    TouchListener* self = TouchListener::create();
    RefPtr<TouchListener> added;
    self->onTouchBegan = [&](const Touch&) {
        log.push_back("self:began");
        // The closure belongs to `self` and is still running and reading its captures after this
        // line, so the dispatcher has to keep the listener alive until the call returns.
        dispatcher.removeListener(self);
        added = TouchListener::create();
        added->onTouchBegan = [&](const Touch&) {
            log.push_back("added:began");
            return true;
        };
        dispatcher.addListener(added.get(), -100);
        return false;
    };
    dispatcher.addListener(self, 0);
    // This drops the reference the pool holds from create(), leaving the dispatcher's as the last
    // one.
    eng::AutoreleasePool::getInstance().clear();
    auto second = recorder("second", false, 1);
    auto third = recorder("third", true, 2);
    // Replacing the callback of a registered listener takes effect at once, as the dispatcher
    // reads it when a touch is dispatched.
    second->onTouchBegan = [&](const Touch&) {
        log.push_back("second:began");
        dispatcher.removeListener(third.get());  // removed before its turn
        return false;
    };
    dispatcher.dispatchTouchBegan(1, {});
    EXPECT_FALSE(dispatcher.hasClaimedTouch());
    dispatcher.dispatchTouchBegan(2, {});
    dispatcher.dispatchTouchEnded(2, {});
    EXPECT_EQ(log, (Log{"self:began", "second:began", "added:began"}));
}

// The listener loses its last reference inside its own onTouchEnded, and the dispatcher must still
// clear the claim afterwards. Touch 2 then finds no listener, so `ends` stays at 1.
TEST_F(EventDispatcherTest, ClaimerRemovingItselfOnItsEndIsSafe) {
    TouchListener* self = TouchListener::create();
    int ends = 0;
    self->onTouchBegan = [](const Touch&) { return true; };
    self->onTouchEnded = [&](const Touch&) {
        ++ends;
        dispatcher.removeListener(self);
    };
    dispatcher.addListener(self, 0);
    eng::AutoreleasePool::getInstance().clear();
    dispatcher.dispatchTouchBegan(1, {});
    dispatcher.dispatchTouchEnded(1, {});
    dispatcher.dispatchTouchBegan(2, {});
    dispatcher.dispatchTouchEnded(2, {});
    EXPECT_EQ(ends, 1);
}

// The second call is ignored altogether: the listener keeps priority 0 instead of moving to 3, and
// hears the touch once.
TEST_F(EventDispatcherTest, RegisteringTwiceKeepsOneEntry) {
    auto listener = recorder("a", false, 0);
    dispatcher.addListener(listener.get(), 3);
    EXPECT_EQ(listener->getPriority(), 0);
    dispatcher.dispatchTouchBegan(1, {});
    EXPECT_EQ(log, (Log{"a:began@1"}));
}

// No listener can keep a key from the others. Both a and b hear the press, a first; a is removed
// before the release, so only b hears that. The touch listener at priority 0 hears neither.
TEST_F(EventDispatcherTest, EveryEnabledKeyboardListenerHearsKeysInPriorityOrder) {
    EXPECT_EQ(static_cast<int>(KeyCode::Back), 6);
    std::vector<std::string> heard;
    auto make = [&](const std::string& name, int priority) {
        RefPtr<KeyboardListener> listener = KeyboardListener::create();
        listener->onKeyPressed = [&heard, name](KeyCode k) {
            heard.push_back(name + "+" + std::to_string(static_cast<int>(k)));
        };
        listener->onKeyReleased = [&heard, name](KeyCode k) {
            heard.push_back(name + "-" + std::to_string(static_cast<int>(k)));
        };
        dispatcher.addListener(listener.get(), priority);
        return listener;
    };
    auto b = make("b", 2);
    auto a = make("a", 1);
    auto off = make("off", 0);
    off->setEnabled(false);
    auto touch = recorder("touch", true, 0);
    dispatcher.dispatchKeyPressed(KeyCode::Back);
    dispatcher.removeListener(a.get());
    dispatcher.dispatchKeyReleased(KeyCode::Back);
    EXPECT_EQ(heard, (std::vector<std::string>{"a+6", "b+6", "b-6"}));
    EXPECT_TRUE(log.empty());
}

}  // namespace
