/*
 * Holds the SQLite and Redis score stores to one contract by running the same tests against each.
 * The fixture opens the backend named by the test parameter, and the tests register players,
 * submit scores and read ranks back through the common ScoreStore interface. A separate test
 * covers the packed number in which the Redis store keeps a score together with its arrival order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/RedisScoreStore.h"
#include "server/Tokens.h"
#include "tests/server/StoreBackends.h"

namespace {

class ScoreStoreTest : public testing::TestWithParam<std::string> {
protected:
    // The backend must stay declared before the reference, since members are initialised in
    // declaration order and store is taken from it.
    StoreBackend backend{GetParam()};
    ScoreStore& store = backend.store();

    std::string player(const std::string& name) {
        // The id is derived from the name, so the same name gives the same 32 hex digits on each
        // run and backend.
        const std::string id = Tokens::sha256Hex(name).substr(0, 32);
        store.addPlayer(id, Tokens::sha256Hex("token of " + name));
        return id;
    }
    std::vector<std::pair<int64_t, std::string>> ranked(const std::vector<ScoreStore::Row>& rows) {
        std::vector<std::pair<int64_t, std::string>> out;
        for (const ScoreStore::Row& r : rows) {
            out.emplace_back(r.rank, r.player);
        }
        return out;
    }
};

TEST_P(ScoreStoreTest, AnUnknownOrUnrankedPlayerHasNoRank) {
    EXPECT_FALSE(store.tokenHash(std::string(32, 'a')).has_value());
    const std::string a = player("a");
    EXPECT_EQ(store.tokenHash(a), Tokens::sha256Hex("token of a"));
    // Registering alone does not rank a player: rank and player count stay 0 until a score is
    // submitted.
    const ScoreStore::Standing s = store.standing(a);
    EXPECT_EQ(s.rank, 0);
    EXPECT_EQ(s.players, 0);
    EXPECT_TRUE(store.around(a, 3).empty());
    EXPECT_TRUE(store.top(10).empty());
}

// Higher scores first; equal scores by who reached them first, even when the later one
// submitted their score again; a lower score never lowers a best.
TEST_P(ScoreStoreTest, RanksByScoreThenByTheEarlierSubmission) {
    const std::string a = player("a"), b = player("b"), c = player("c"), d = player("d");
    store.submit(b, 500);
    store.submit(a, 500);
    store.submit(c, 900);
    store.submit(d, 100);
    // A repeat of the same score must not renew its arrival time, or b would fall behind a.
    store.submit(b, 500);
    store.submit(c, 200);
    EXPECT_EQ(ranked(store.top(10)),
              (std::vector<std::pair<int64_t, std::string>>{{1, c}, {2, b}, {3, a}, {4, d}}));
    EXPECT_EQ(store.standing(a).rank, 3);
    EXPECT_EQ(store.standing(a).score, 500);
    EXPECT_EQ(store.standing(c).score, 900);
    EXPECT_EQ(store.standing(d).players, 4);

    // d climbs past both 500s: theirs keep their order behind.
    store.submit(d, 600);
    EXPECT_EQ(ranked(store.top(2)), (std::vector<std::pair<int64_t, std::string>>{{1, c}, {2, d}}));
    EXPECT_EQ(store.standing(b).rank, 3);
    EXPECT_EQ(store.standing(d).players, 4);
}

TEST_P(ScoreStoreTest, AroundGivesThePlayersRowWithItsNeighbours) {
    std::vector<std::string> ids;
    for (int i = 0; i < 9; ++i) {
        ids.push_back(player("p" + std::to_string(i)));
        store.submit(ids.back(), 1000 - 100 * i);  // ids[i] ranks i + 1
    }
    const std::vector<ScoreStore::Row> mid = store.around(ids[4], 2);
    EXPECT_EQ(ranked(mid), (std::vector<std::pair<int64_t, std::string>>{
                               {3, ids[2]}, {4, ids[3]}, {5, ids[4]}, {6, ids[5]}, {7, ids[6]}}));
    EXPECT_EQ(mid[2].score, 600);
    // At either end the window is cut short, not shifted: the leader gets 3 rows where a middle
    // player gets 5.
    EXPECT_EQ(ranked(store.around(ids[0], 2)), (std::vector<std::pair<int64_t, std::string>>{
                                                   {1, ids[0]}, {2, ids[1]}, {3, ids[2]}}));
    EXPECT_EQ(ranked(store.around(ids[8], 1)),
              (std::vector<std::pair<int64_t, std::string>>{{8, ids[7]}, {9, ids[8]}}));
}

TEST_P(ScoreStoreTest, ImportedPlayersRankWithSubmittedOnes) {
    std::vector<ScoreStore::Import> batch;
    for (int i = 0; i < 2500; ++i) {
        // Scores run from 0 to 49 and repeat, so each is held by 50 of the 2500 players.
        batch.push_back({Tokens::sha256Hex("i" + std::to_string(i)).substr(0, 32), "h", i % 50});
    }
    store.importPlayers(batch);
    const std::string a = player("a");
    store.submit(a, 49);
    // 50 imported players hold 49 and came first.
    EXPECT_EQ(store.standing(a).rank, 51);
    EXPECT_EQ(store.standing(a).players, 2501);
    // batch[49] is the first entry with the top score, so ties inside a batch follow its order.
    EXPECT_EQ(store.standing(batch[49].id).rank, 1);
    EXPECT_EQ(store.tokenHash(batch[7].id), "h");
}

TEST_P(ScoreStoreTest, AnUnreachableStoreThrowsAndKeepsWhatItHad) {
    const std::string a = player("a");
    store.submit(a, 300);
    backend.makeUnreachable();
    EXPECT_THROW(store.submit(a, 800), StoreUnavailable);
    EXPECT_THROW(store.addPlayer(std::string(32, 'b'), "h"), StoreUnavailable);
    backend.makeReachable();
    // Still 300: the submit that threw must not take effect once the store is back.
    EXPECT_EQ(store.standing(a).score, 300);
    store.submit(a, 800);
    EXPECT_EQ(store.standing(a).score, 800);
}

// The backend name picks the store in the fixture and also becomes the suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(Backends, ScoreStoreTest, testing::Values("sqlite", "redis"),
                         [](const auto& param) { return param.param; });

TEST(RedisScoreStoreTest, PackedScoresKeepTheScoreAndOrderEqualScoresByArrival) {
    const int64_t top = ScoreStore::kMaxScore;
    EXPECT_EQ(RedisScoreStore::decode(RedisScoreStore::encode(top, 7)), top);
    EXPECT_EQ(RedisScoreStore::decode(RedisScoreStore::encode(0, 1)), 0);
    // An earlier arrival packs to the larger number, so sorting by descending value puts it first
    // among equals.
    EXPECT_GT(RedisScoreStore::encode(500, 1), RedisScoreStore::encode(500, 2));
    // The score outweighs the arrival number, even one of a million against 1.
    EXPECT_GT(RedisScoreStore::encode(600, 1000000), RedisScoreStore::encode(500, 1));
    // Every packed score is exact in a double, as Redis keeps them.
    const int64_t packed = RedisScoreStore::encode(top, 1);
    EXPECT_EQ(static_cast<int64_t>(static_cast<double>(packed)), packed);
}

}  // namespace
