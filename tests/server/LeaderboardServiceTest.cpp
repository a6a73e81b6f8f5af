/*
 * Drives the leaderboard service over HTTP, from registration through submission and replay check
 * to the rankings and the web page. A submission carries player, version, seed, claimed score and
 * replay; it is accepted, refused with a reason in a normal answer, or turned down with an HTTP
 * error. The parameterised tests run on SQLite and on Redis, while the rate, busy and cross-origin
 * tests build their own SQLite harness with changed settings. Some tests put scores straight into
 * the store where no replay is needed.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "server/Replay.h"
#include "tests/server/RecordedGames.h"
#include "tests/server/ServiceHarness.h"

namespace {

// Taps on an empty spot of the playfield, `count` of them `every` frames apart.
std::string taps(long first, long every, int count) {
    // Each tap goes down on one frame and up on the next, so `every` must be at least 2 to keep
    // the lines in time order. taps(90, 2, 40) presses on frames 90, 92 and so on up to 168, and
    // releases on 91 to 169.
    std::string text;
    for (int i = 0; i < count; ++i) {
        const long f = first + i * every;
        text += "at " + Replay::timeOf(f) + " down 20 300\nat " + Replay::timeOf(f + 1) +
                " up 20 300\n";
    }
    return text;
}

// A Try Mode game nobody touches: the enemies reach the keypad one after another and the game
// ends at game over with a score of 0. A valid game.
const std::string kUntouched;
// Goes with the replays written by hand in these tests; the recorded games bring their own seed.
constexpr uint32_t kSeed = 5;

// The parameter names the store. Each test gets a new fixture object and with it a service of its
// own, so a test can count on an empty board at the start.
class LeaderboardServiceTest : public testing::TestWithParam<std::string> {
protected:
    ServiceHarness service{GetParam(), ServiceHarness::quietConfig(),
                           ServiceHarness::verifierConfig()};

    // Submits under the player's token and returns the parsed answer. A game refused by the
    // verifier still comes back as 200, with accepted false, so the default status fits both
    // outcomes. Without a response the result is null, and a body that is not JSON does not throw.
    nlohmann::json submitted(const ServiceHarness::Player& p, const nlohmann::json& body,
                             int status = 200) {
        const httplib::Result r = service.submit(p.token, body.dump());
        EXPECT_TRUE(r);
        if (!r) {
            return nullptr;
        }
        EXPECT_EQ(r->status, status) << r->body;
        return nlohmann::json::parse(r->body, nullptr, false);
    }
};

TEST_P(LeaderboardServiceTest, RegistersSubmitsAndRanks) {
    const ServiceHarness::Player a = service.registerPlayer();
    EXPECT_EQ(a.id.size(), 32u);
    EXPECT_EQ(a.token.size(), 64u);
    // Registration alone puts nobody on the board: rank 0 means unranked, and players counts those
    // with a score.
    EXPECT_EQ(service.get("/v1/rank?player=" + a.id),
              (nlohmann::json{{"rank", 0}, {"score", 0}, {"players", 0}}));

    // A score of 0 is a real entry, and it takes the player from rank 0 to rank 1.
    const nlohmann::json ok = submitted(a, ServiceHarness::body(a, kSeed, 0, kUntouched));
    EXPECT_EQ(ok, (nlohmann::json{
                      {"accepted", true}, {"score", 0}, {"rank", 1}, {"best", 0}, {"reason", ""}}));
    EXPECT_EQ(service.get("/v1/rank?player=" + a.id),
              (nlohmann::json{{"rank", 1}, {"score", 0}, {"players", 1}}));

    // The same game claiming more is refused and changes nothing.
    const nlohmann::json forged = submitted(a, ServiceHarness::body(a, kSeed, 1200, kUntouched));
    EXPECT_EQ(forged["accepted"], false);
    EXPECT_EQ(forged["reason"], "mismatch");
    EXPECT_EQ(forged["score"], 0);
    EXPECT_EQ(forged["best"], 0);

    // The 700 goes straight into the store without a game behind it, and pushes the first player's
    // 0 down to rank 2.
    const ServiceHarness::Player b = service.registerPlayer();
    service.backend().store().submit(b.id, 700);
    EXPECT_EQ(service.get("/v1/top?limit=5"),
              (nlohmann::json{{"rows",
                               {{{"rank", 1}, {"player", b.id}, {"score", 700}},
                                {{"rank", 2}, {"player", a.id}, {"score", 0}}}}}));
    // With `around`, the rows are chosen near that player and not from the top. A limit of 2 holds
    // both players; a limit of 1 leaves just the player asked for, although the other one ranks
    // higher.
    EXPECT_EQ(service.get("/v1/top?limit=2&around=" + a.id)["rows"].size(), 2u);
    EXPECT_EQ(service.get("/v1/top?limit=1&around=" + a.id)["rows"][0]["player"], a.id);

    const httplib::Result page = service.client().Get(("/?player=" + a.id).c_str());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    // The page marks the asked player's row and shows only the first 8 of the 32 characters of the
    // id.
    EXPECT_NE(page->body.find("<tr class=\"me\"><td>2</td><td>" + a.id.substr(0, 8)),
              std::string::npos);
    EXPECT_NE(page->body.find("Around you"), std::string::npos);
    // ja-JP has no weight and so counts as 1, ahead of ja at 0.9 and en at 0.8; the page comes in
    // Japanese and gives the number of players, 2.
    const httplib::Result ja =
        service.client().Get("/", {{"Accept-Language", "ja-JP,ja;q=0.9,en;q=0.8"}});
    ASSERT_TRUE(ja);
    EXPECT_NE(ja->body.find("<html lang=\"ja\">"), std::string::npos);
    EXPECT_NE(ja->body.find("2 人"), std::string::npos);
}

// Refusals that need no game played, or only the first steps of one.
TEST_P(LeaderboardServiceTest, RefusesGamesThatAreNotAPersonsFinishedGame) {
    const ServiceHarness::Player a = service.registerPlayer();
    struct Case {
        const char* name;
        std::string replay;
        const char* version;
        const char* reason;
    };
    // The first two cases fail for different traits: presses 2 frames apart are too quick, while
    // presses 12 frames apart are slow enough but perfectly even. All four claim a score of 0, so
    // none is refused for claiming too much.
    const std::vector<Case> cases = {
        {"taps every frame", taps(90, 2, 40), KOBETA_GAME_VERSION, "machine"},
        {"a tap every 12 frames, like clockwork", taps(90, 12, 40), KOBETA_GAME_VERSION, "machine"},
        {"another game version", kUntouched, "0.9.0", "version"},
        {"a touch after the frame budget", "at 80 down 20 300\nat 80.1 up 20 300\n",
         KOBETA_GAME_VERSION, "budget"},
    };
    for (const Case& c : cases) {
        nlohmann::json body = ServiceHarness::body(a, kSeed, 0, c.replay);
        // Set for each case, though only one of them differs from the version the build has.
        body["version"] = c.version;
        const nlohmann::json r = submitted(a, body);
        EXPECT_EQ(r["accepted"], false) << c.name;
        EXPECT_EQ(r["reason"], c.reason) << c.name;
        EXPECT_EQ(r["rank"], 0) << c.name;
    }
    // Four refusals later the board still has no players, so a refused game leaves no entry
    // behind.
    EXPECT_EQ(service.get("/v1/rank?player=" + a.id)["players"], 0);
}

TEST_P(LeaderboardServiceTest, AGamePausedForeverRunsOutOfItsBudget) {
    const ServiceHarness::Player a = service.registerPlayer();
    // One tap pauses the game and no later one resumes it, so game over does not come. The
    // verifier has to give up by its own budget instead of playing on without end.
    const std::string pause = "at 3 down 300.8 539.6\nat 3.1 up 300.8 539.6\n";
    const nlohmann::json r = submitted(a, ServiceHarness::body(a, kSeed, 0, pause));
    EXPECT_EQ(r["accepted"], false);
    EXPECT_EQ(r["reason"], "budget");
}

TEST_P(LeaderboardServiceTest, BadRequestsGetClearErrors) {
    const ServiceHarness::Player a = service.registerPlayer();
    const ServiceHarness::Player b = service.registerPlayer();
    const std::string good = ServiceHarness::body(a, kSeed, 0, kUntouched).dump();
    // Starts from a valid body and changes one field, so that a refusal can only be due to that
    // field. A discarded value asks for the field to be left out, which null could not express,
    // being a JSON value itself.
    const auto with = [&](const char* key, nlohmann::json value) {
        nlohmann::json j = ServiceHarness::body(a, kSeed, 0, kUntouched);
        if (value.is_discarded()) {
            j.erase(key);
        } else {
            j[key] = std::move(value);
        }
        return j.dump();
    };
    const nlohmann::json gone = nlohmann::json(nlohmann::json::value_t::discarded);
    struct Case {
        const char* name;
        std::string token;
        std::string body;
        int status;
        const char* errorHas;
    };
    const std::vector<Case> cases = {
        {"malformed JSON", a.token, "{\"player\": ", 400, "JSON"},
        {"an array", a.token, "[1,2]", 400, "JSON"},
        {"seed as text", a.token, with("seed", "5"), 400, "seed"},
        {"negative seed", a.token, with("seed", -1), 400, "seed"},
        {"seed over 32 bits", a.token, with("seed", 4294967296ULL), 400, "seed"},
        {"fractional score", a.token, with("score", 10.5), 400, "score"},
        {"no replay", a.token, with("replay", gone), 400, "replay"},
        {"replay as a list", a.token, with("replay", {"at 1 down 1 1"}), 400, "replay"},
        {"a replay line of another kind", a.token, with("replay", "at 1 key back\n"), 400,
         "line 1"},
        {"a replay going back in time", a.token, with("replay", "at 2 down 1 1\nat 1 up 1 1\n"),
         400, "line 2"},
        {"a setting key with a dot", a.token, with("settings", {{"kx000.x", 1}}), 400, "settings"},
        {"a setting of text", a.token, with("settings", {{"bgmIndex", "1"}}), 400, "settings"},
        {"a bad player id", a.token, with("player", "me"), 400, "player"},
        {"an unknown player", a.token, with("player", std::string(32, 'f')), 401, "unknown"},
        {"another player's token", b.token, good, 401, "token"},
        {"no token", "", good, 401, "Bearer"},
        {"a body over 256 KB", a.token, with("replay", std::string(300 * 1024, ' ')), 413, "256"},
    };
    for (const Case& c : cases) {
        const httplib::Result r = service.submit(c.token, c.body);
        ASSERT_TRUE(r) << c.name;
        EXPECT_EQ(r->status, c.status) << c.name;
        // Parsed without exceptions, so a body that is not JSON fails the next check with the name
        // of its case instead of ending the test by a throw.
        const nlohmann::json j = nlohmann::json::parse(r->body, nullptr, false);
        ASSERT_TRUE(j.is_object()) << c.name << ": " << r->body;
        EXPECT_NE(j.value("error", "").find(c.errorHas), std::string::npos)
            << c.name << ": " << r->body;
    }
    struct Get {
        const char* path;
        int status;
    };
    // The limits 0, 101 and -3 lie outside the accepted range on either side. The ids contain
    // dots, slashes or encoded angle brackets, which no player id has; both the API and the page
    // turn them down, and an unknown path gives 404. Errors are JSON throughout, for the page as
    // well.
    for (const Get& g : std::vector<Get>{{"/v1/rank", 400},
                                         {"/v1/rank?player=../../etc", 400},
                                         {"/v1/top?limit=0", 400},
                                         {"/v1/top?limit=101", 400},
                                         {"/v1/top?limit=-3", 400},
                                         {"/v1/top?limit=5&around=x", 400},
                                         {"/?player=%3Cscript%3E", 400},
                                         {"/v1/nothing", 404}}) {
        const httplib::Result r = service.client().Get(g.path);
        ASSERT_TRUE(r) << g.path;
        EXPECT_EQ(r->status, g.status) << g.path;
        EXPECT_TRUE(nlohmann::json::parse(r->body, nullptr, false).contains("error")) << g.path;
    }
    // The good body was sent only with a wrong or missing token, so nothing may have reached the
    // board.
    EXPECT_EQ(service.get("/v1/top")["rows"].size(), 0u);
}

TEST_P(LeaderboardServiceTest, AnUnreachableStoreAnswers503AndKeepsWhatItAccepted) {
    const ServiceHarness::Player a = service.registerPlayer();
    // Stored before the outage, so that the check after it has something to find again.
    service.backend().store().submit(a.id, 400);
    service.backend().makeUnreachable();
    const httplib::Result during =
        service.submit(a.token, ServiceHarness::body(a, kSeed, 0, kUntouched).dump());
    ASSERT_TRUE(during);
    EXPECT_EQ(during->status, 503);
    EXPECT_NE(during->body.find("unreachable"), std::string::npos);
    // Registering has to write to the store as well, so it gets the same 503 and not an id that
    // was never saved.
    const httplib::Result joining = service.client().Post("/v1/players", "", "application/json");
    ASSERT_TRUE(joining);
    EXPECT_EQ(joining->status, 503);
    service.backend().makeReachable();
    // The same service object recovers without a restart: the 400 is still there, the 0 submitted
    // during the outage was not added, and a new player can register.
    EXPECT_EQ(service.get("/v1/rank?player=" + a.id),
              (nlohmann::json{{"rank", 1}, {"score", 400}, {"players", 1}}));
    EXPECT_EQ(service.registerPlayer().id.size(), 32u);
}

// A body the game recorded, sent as this player's.
nlohmann::json as(const ServiceHarness::Player& p, nlohmann::json body) {
    // The body is a copy, so the recording shared by the tests keeps its own player.
    body["player"] = p.id;
    return body;
}

TEST_P(LeaderboardServiceTest, ARealGameCountsAndAnEqualScoreLaterRanksBehindIt) {
    const nlohmann::json& game = RecordedGames::humanPace();
    const int64_t score = game["score"];
    // The test needs a score above 0, or the recorded game would not overtake the untouched one
    // below.
    ASSERT_GT(score, 0);
    const ServiceHarness::Player a = service.registerPlayer();
    const ServiceHarness::Player b = service.registerPlayer();
    const ServiceHarness::Player c = service.registerPlayer();
    // Holds rank 1 with a score of 0 until the two better games arrive and push it down to 3.
    EXPECT_EQ(submitted(c, ServiceHarness::body(c, kSeed, 0, kUntouched))["rank"], 1);
    const nlohmann::json first = submitted(a, as(a, game));
    EXPECT_EQ(
        first,
        (nlohmann::json{
            {"accepted", true}, {"score", score}, {"rank", 1}, {"best", score}, {"reason", ""}}));
    // The same game and score as the first player's, only later. The tie is not shared: the
    // earlier submission keeps rank 1 and this one gets rank 2.
    const nlohmann::json second = submitted(b, as(b, game));
    EXPECT_EQ(second["accepted"], true);
    EXPECT_EQ(second["rank"], 2);
    const nlohmann::json rows = service.get("/v1/top?limit=10")["rows"];
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]["player"], a.id);
    EXPECT_EQ(rows[1]["player"], b.id);
    EXPECT_EQ(rows[2]["player"], c.id);
    EXPECT_EQ(service.get("/v1/rank?player=" + c.id),
              (nlohmann::json{{"rank", 3}, {"score", 0}, {"players", 3}}));
}

// Each forgery of a real game, sent at once: the verifiers replay them side by side.
TEST_P(LeaderboardServiceTest, ForgedGamesAreRefused) {
    const nlohmann::json& game = RecordedGames::humanPace();
    const ServiceHarness::Player a = service.registerPlayer();
    std::string edited = game["replay"];
    // Leave out the touches of one answer in the middle of the game.
    const size_t middle = edited.find("down", edited.size() / 2);
    const size_t cut = edited.rfind("at ", middle);
    size_t end = cut;
    // Moves past six whole lines. What remains is well formed and in time order, so it has to be
    // refused for how the game turns out and not for its syntax. The recording must have six lines
    // from here on: a failed find gives npos, and adding 1 would wrap round to 0.
    for (int lines = 0; lines < 6; ++lines) {
        end = edited.find('\n', end) + 1;
    }
    edited.erase(cut, end - cut);
    struct Case {
        const char* name;
        nlohmann::json body;
        const char* reason;
    };
    // The first three rows begin as plain copies and are altered by index below, so their order
    // must match those assignments. The fourth is a different recording and needs no change.
    std::vector<Case> cases = {
        {"score edited", as(a, game), "mismatch"},
        {"replay edited", as(a, game), "mismatch"},
        {"a replay of another seed", as(a, game), "mismatch"},
        {"the bot at its own pace", as(a, RecordedGames::defaultPace()), "machine"},
    };
    cases[0].body["score"] = game["score"].get<int64_t>() + 100;
    cases[1].body["replay"] = edited;
    cases[2].body["seed"] = game["seed"].get<uint32_t>() + 1;
    // Sized before the threads start, so the slots do not move and each thread writes only its
    // own; no lock is needed.
    std::vector<nlohmann::json> answers(cases.size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < cases.size(); ++i) {
        // The index is copied because the loop goes on changing it. The rest is taken by reference
        // and outlives the threads, which are joined in this test.
        threads.emplace_back([&, i] {
            // A client for each thread lets the requests run side by side. The long timeout is
            // there because the answer comes only after the game has been replayed.
            httplib::Client client("127.0.0.1", service.port());
            client.set_read_timeout(120, 0);
            const auto r = client.Post("/v1/scores", {{"Authorization", "Bearer " + a.token}},
                                       cases[i].body.dump(), "application/json");
            // Without a response the slot holds null, which fails the comparisons below under the
            // name of its case.
            answers[i] = r ? nlohmann::json::parse(r->body, nullptr, false) : nlohmann::json();
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(answers[i]["accepted"], false) << cases[i].name << ": " << answers[i];
        EXPECT_EQ(answers[i]["reason"], cases[i].reason) << cases[i].name;
        EXPECT_EQ(answers[i]["score"], 0) << cases[i].name;
    }
    EXPECT_EQ(service.get("/v1/rank?player=" + a.id)["rank"], 0);
}

// Runs each TEST_P once for each store and uses the store's name as suffix, so a result reads like
// Backends/LeaderboardServiceTest.ForgedGamesAreRefused/sqlite.
INSTANTIATE_TEST_SUITE_P(Backends, LeaderboardServiceTest, testing::Values("sqlite", "redis"),
                         [](const auto& param) { return param.param; });

// A thousand requests in a second from one address: the service answers every one, refuses the
// excess with 429, and what it accepted before stays.
TEST(LeaderboardServiceRateTest, AFloodFromOneAddressIsRefusedNotServed) {
    // Reads and writes have separate allowances: the burst is what may come at once, the rate what
    // is added per second. The values are small enough for 1000 requests to use both up.
    LeaderboardService::Config config = ServiceHarness::quietConfig();
    config.writesPerSecond = 1.0;
    config.writeBurst = 20.0;
    config.readsPerSecond = 50.0;
    config.readBurst = 200.0;
    ServiceHarness service("sqlite", config, ServiceHarness::verifierConfig());
    const ServiceHarness::Player a = service.registerPlayer();
    service.backend().store().submit(a.id, 900);

    // Each request raises exactly one of these counters, from any of the eight threads. With other
    // at 0, a sum of 8 * 125 = 1000 shows that each request got one of the three expected answers.
    std::atomic<int> limited{0}, refusedToken{0}, ranked{0}, other{0};
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            httplib::Client client("127.0.0.1", service.port());
            // Not the player's own token, so a write that passes the rate limit ends in 401 before
            // any game is replayed. The 401 count is therefore the number of writes let through.
            const httplib::Headers wrong{{"Authorization", "Bearer " + std::string(64, '0')}};
            const std::string body = ServiceHarness::body(a, kSeed, 0, kUntouched).dump();
            // Even sums of thread and index read, odd ones write, which makes 500 of each.
            // Neighbouring threads start with different kinds, so both allowances are drained at
            // the same time.
            for (int i = 0; i < 125; ++i) {
                const httplib::Result r =
                    (t + i) % 2 == 0 ? client.Get(("/v1/rank?player=" + a.id).c_str())
                                     : client.Post("/v1/scores", wrong, body, "application/json");
                if (!r) {
                    ++other;
                } else if (r->status == 429) {
                    ++limited;
                } else if (r->status == 401) {
                    ++refusedToken;
                } else if (r->status == 200) {
                    ++ranked;
                } else {
                    ++other;
                }
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    // Taken after the joins, so it covers the whole time in which the allowances could refill.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(other, 0);
    EXPECT_EQ(limited + refusedToken + ranked, 1000);
    // What the buckets held plus what they refilled while the flood lasted; one write of the
    // burst went to the registration.
    EXPECT_LE(refusedToken, 19 + 1.0 * seconds + 1);
    // For a flood of 2 seconds the bounds are 19 + 2 + 1 = 22 writes and 200 + 100 + 1 = 301
    // reads. The last 1 leaves room for a refill at the edge of the measured time.
    EXPECT_LE(ranked, 200 + 50.0 * seconds + 1);
    EXPECT_GT(limited, 0);
    // Read from the store directly, as a request could itself be answered with 429.
    EXPECT_EQ(service.backend().store().standing(a.id).score, 900);
}

// One verifier and no queue: of submissions sent together, those that find it playing another
// game are told to come back, and none is lost or half done.
TEST(LeaderboardServiceBusyTest, SubmissionsBeyondTheVerifiersAreToldToComeBack) {
    ReplayVerifier::Config verifier = ServiceHarness::verifierConfig();
    verifier.workers = 1;
    verifier.queue = 0;
    ServiceHarness service("sqlite", ServiceHarness::quietConfig(), verifier);
    constexpr int kSubmissions = 4;
    std::vector<ServiceHarness::Player> players;
    for (int i = 0; i < kSubmissions; ++i) {
        players.push_back(service.registerPlayer());
    }
    // Starts at 0 and becomes -1 when no response came, so neither can pass for an HTTP status.
    std::vector<int> status(kSubmissions, 0);
    std::vector<std::thread> threads;
    // The submissions must overlap for the verifier to be found busy; sent one after another, each
    // would find it free.
    for (int i = 0; i < kSubmissions; ++i) {
        threads.emplace_back([&, i] {
            httplib::Client client("127.0.0.1", service.port());
            client.set_read_timeout(120, 0);
            const auto r = client.Post(
                "/v1/scores", {{"Authorization", "Bearer " + players[i].token}},
                ServiceHarness::body(players[i], kSeed, 0, kUntouched).dump(), "application/json");
            status[i] = r ? r->status : -1;
            if (r && r->status == 503) {
                EXPECT_NE(r->body.find("busy"), std::string::npos) << r->body;
                // The client is told to wait 2 seconds before it tries again.
                EXPECT_EQ(r->get_header_value("Retry-After"), "2");
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    int accepted = 0, busy = 0;
    for (int i = 0; i < kSubmissions; ++i) {
        accepted += status[i] == 200 ? 1 : 0;
        busy += status[i] == 503 ? 1 : 0;
        // A player is ranked exactly when the answer was 200. A score of 0 is enough for a rank,
        // so a busy answer that had stored something would show up here.
        EXPECT_EQ(service.backend().store().standing(players[i].id).rank > 0, status[i] == 200);
    }
    // Any other status, or no response, falls into neither count and breaks the sum. The verifier
    // is free at the start, so at least one game gets through.
    EXPECT_EQ(accepted + busy, kSubmissions);
    EXPECT_GE(accepted, 1);
    EXPECT_GE(busy, 1);
}

TEST(LeaderboardServiceCorsTest, AnswersOnlyTheOriginsItIsGiven) {
    LeaderboardService::Config config = ServiceHarness::quietConfig();
    config.allowOrigins = {"https://play.kobeta.example"};
    ServiceHarness service("sqlite", config, ServiceHarness::verifierConfig());
    // The configured origin is sent back in the header. For the other one the header is absent,
    // which get_header_value reports as an empty string.
    for (const char* origin : {"https://play.kobeta.example", "https://elsewhere.example"}) {
        const httplib::Result r = service.client().Get("/v1/top", {{"Origin", origin}});
        ASSERT_TRUE(r);
        EXPECT_EQ(r->get_header_value("Access-Control-Allow-Origin"),
                  std::string(origin) == "https://play.kobeta.example" ? origin : "");
    }
    // Before a cross-origin POST with an Authorization header a browser asks by OPTIONS whether
    // that header is allowed, and does not send the POST unless it is. Without this answer a web
    // page on the allowed origin could not submit scores.
    const httplib::Result pre =
        service.client().Options("/v1/scores", {{"Origin", "https://play.kobeta.example"}});
    ASSERT_TRUE(pre);
    EXPECT_EQ(pre->status, 204);
    EXPECT_NE(pre->get_header_value("Access-Control-Allow-Headers").find("Authorization"),
              std::string::npos);
}

}  // namespace
