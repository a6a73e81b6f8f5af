/*
 * Checks a key-value store that keeps its values in memory and passes them to a replaceable
 * backend. Setters mark the store dirty when a value changes, and flush() saves only a dirty
 * store. Setting a backend replaces the values with those the backend holds. The store is a
 * singleton, so each test starts with a fresh memory backend and detaches it at the end.
 */
#include "engine/services/UserDefault.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

using eng::MemoryUserDefaultBackend;
using eng::UserDefault;
using nlohmann::json;

// Saves fail while `broken` is set.
class FlakyBackend : public MemoryUserDefaultBackend {
public:
    // While broken, the base class is not called at all, so neither the stored values nor the save
    // count change.
    bool save(const json& values) override {
        return !broken && MemoryUserDefaultBackend::save(values);
    }
    bool broken = true;
};

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto owned = std::make_unique<MemoryUserDefaultBackend>();
        // The store takes ownership on the next line, so the plain pointer is taken first. It must
        // not be used once a test has set another backend.
        backend = owned.get();
        store.setBackend(std::move(owned));
    }
    void TearDown() override { store.setBackend(nullptr); }

    UserDefault& store = UserDefault::getInstance();
    MemoryUserDefaultBackend* backend = nullptr;
};

TEST_F(UserDefaultTest, NeverWrittenKeysReadAsTheGivenDefaults) {
    EXPECT_TRUE(store.getBoolForKey("bgEnable", true));
    EXPECT_FALSE(store.getBoolForKey("singleHand", false));
    EXPECT_EQ(store.getIntegerForKey("bgmVolumeLevel", 4), 4);
    EXPECT_EQ(store.getStringForKey("VersionCheckerLatestVersion", ""), "");
    EXPECT_FALSE(store.isDirty());
    store.flush();
    EXPECT_EQ(backend->getSaveCount(), 0);  // reading writes no default back
}

// The defaults differ from the stored values, so a default returned by mistake would show. A value
// of another type is not converted: the stored false read as an integer gives the default 7, not
// 0.
TEST_F(UserDefaultTest, EachTypeReadsBackAndOtherTypesReadAsAbsent) {
    store.setBoolForKey("flag", false);
    store.setIntegerForKey("count", -3);
    store.setStringForKey("text", "1.2.4");
    EXPECT_FALSE(store.getBoolForKey("flag", true));
    EXPECT_EQ(store.getIntegerForKey("count", 0), -3);
    EXPECT_EQ(store.getStringForKey("text", ""), "1.2.4");
    EXPECT_EQ(store.getIntegerForKey("flag", 7), 7);
    EXPECT_EQ(store.getStringForKey("count", "d"), "d");
    EXPECT_TRUE(store.getBoolForKey("text", true));
    store.setStringForKey("count", "now a string");  // a key may change type
    EXPECT_EQ(store.getIntegerForKey("count", 9), 9);
    EXPECT_EQ(store.getStringForKey("count", ""), "now a string");
}

TEST_F(UserDefaultTest, FlushSavesOnlyWhenAValueChanged) {
    store.setIntegerForKey("rank", 5);
    EXPECT_TRUE(store.isDirty());
    store.flush();
    // The first flush left the store clean, so this one does not reach the backend and the count
    // stays at 1.
    store.flush();
    EXPECT_EQ(backend->getSaveCount(), 1);
    EXPECT_EQ(backend->load(), (json{{"rank", 5}}));
    store.setIntegerForKey("rank", 5);  // the same value again
    EXPECT_FALSE(store.isDirty());
    store.flush();
    EXPECT_EQ(backend->getSaveCount(), 1);
    store.setIntegerForKey("rank", 6);
    store.flush();
    EXPECT_EQ(backend->getSaveCount(), 2);
}

TEST_F(UserDefaultTest, NewBackendReplacesTheValuesWithItsOwn) {
    store.setIntegerForKey("rank", 5);
    auto other = std::make_unique<MemoryUserDefaultBackend>();
    // Saved straight into the backend before the store gets it, as if left by an earlier run.
    other->save(json{{"playCount", 3}});
    store.setBackend(std::move(other));
    // The unsaved rank of 5 is gone along with its dirty mark, so a later flush would not write it
    // to the new backend.
    EXPECT_FALSE(store.isDirty());
    EXPECT_EQ(store.getIntegerForKey("rank", 0), 0);
    EXPECT_EQ(store.getIntegerForKey("playCount", 0), 3);
}

TEST_F(UserDefaultTest, FailedSaveKeepsValuesAndIsRetriedByTheNextFlush) {
    auto owned = std::make_unique<FlakyBackend>();
    FlakyBackend* flaky = owned.get();
    store.setBackend(std::move(owned));
    store.setIntegerForKey("highScore", 1200);
    // The failed save is expected, so its log output is muted and the earlier setting restored
    // right after.
    const bool wasMuted = eng::setLogMuted(true);
    store.flush();
    eng::setLogMuted(wasMuted);
    EXPECT_TRUE(store.isDirty());
    EXPECT_EQ(store.getIntegerForKey("highScore", 0), 1200);
    EXPECT_EQ(flaky->getSaveCount(), 0);
    flaky->broken = false;
    // No setter ran since the failure; the dirty mark that was kept is enough to make this flush
    // save again.
    store.flush();
    EXPECT_FALSE(store.isDirty());
    EXPECT_EQ(flaky->load(), (json{{"highScore", 1200}}));
}

}  // namespace
