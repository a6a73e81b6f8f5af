#include "engine/platform/posix/JsonFileUserDefaultBackend.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "engine/services/UserDefault.h"

namespace {

namespace fs = std::filesystem;
using eng::JsonFileUserDefaultBackend;
using eng::UserDefault;
using nlohmann::json;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::size_t lineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

class JsonFileUserDefaultBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "kobeta-store-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        store = folder / "store.json";
    }
    void TearDown() override {
        UserDefault::getInstance().setBackend(nullptr);
        fs::remove_all(folder);
    }

    // Points the process-wide store at a fresh backend on `path`; returns what it logged.
    std::string openStore(const fs::path& path) {
        ::testing::internal::CaptureStderr();
        UserDefault::getInstance().setBackend(
            std::make_unique<JsonFileUserDefaultBackend>(path.string()));
        return ::testing::internal::GetCapturedStderr();
    }

    fs::path folder;
    fs::path store;
};

TEST_F(JsonFileUserDefaultBackendTest, MissingFileIsEmptySilentlyAndSaveCreatesTheFolders) {
    const fs::path deep = folder / "a" / "b" / "store.json";
    EXPECT_EQ(openStore(deep), "");
    auto& values = UserDefault::getInstance();
    EXPECT_EQ(values.getIntegerForKey("playCount", 0), 0);
    EXPECT_FALSE(fs::exists(deep));
    values.setIntegerForKey("playCount", 1);
    values.flush();
    EXPECT_EQ(json::parse(readFile(deep)), (json{{"playCount", 1}}));
    EXPECT_EQ(filesIn(deep.parent_path()), (std::vector<std::string>{"store.json"}));
}

TEST_F(JsonFileUserDefaultBackendTest, ValuesSurviveReopeningTheFile) {
    openStore(store);
    auto& values = UserDefault::getInstance();
    values.setBoolForKey("bgEnable", false);
    values.setIntegerForKey("highScore_2_13", -2147483647 - 1);
    values.setStringForKey("VersionCheckerLatestVersion", "1.2.4");
    values.setStringForKey("utf8", "\xe6\x97\xa5\xe6\x9c\xac");
    values.setStringForKey("badUtf8", "a\xff");
    values.flush();

    openStore(store);
    EXPECT_FALSE(values.getBoolForKey("bgEnable", true));
    EXPECT_EQ(values.getIntegerForKey("highScore_2_13", 0), -2147483647 - 1);
    EXPECT_EQ(values.getStringForKey("VersionCheckerLatestVersion", ""), "1.2.4");
    EXPECT_EQ(values.getStringForKey("utf8", ""), "\xe6\x97\xa5\xe6\x9c\xac");
    // A stray byte is stored as U+FFFD rather than losing the store.
    EXPECT_EQ(values.getStringForKey("badUtf8", ""), "a\xef\xbf\xbd");
    EXPECT_FALSE(values.isDirty());
}

TEST_F(JsonFileUserDefaultBackendTest, ValuesOfTheWrongTypeReadAsDefaults) {
    writeFile(store,
              R"({"b": 1, "i": "7", "s": 5, "f": 3.0, "n": null, "big": 4294967296,
                 "huge": 18446744073709551615, "top": 2147483647, "flag": true})");
    EXPECT_EQ(openStore(store), "");
    auto& values = UserDefault::getInstance();
    EXPECT_TRUE(values.getBoolForKey("b", true));
    EXPECT_EQ(values.getIntegerForKey("i", 4), 4);
    EXPECT_EQ(values.getStringForKey("s", "d"), "d");
    EXPECT_EQ(values.getIntegerForKey("f", 4), 4);
    EXPECT_EQ(values.getIntegerForKey("n", 4), 4);
    EXPECT_EQ(values.getIntegerForKey("big", 4), 4);
    EXPECT_EQ(values.getIntegerForKey("huge", 4), 4);
    EXPECT_EQ(values.getIntegerForKey("top", 4), 2147483647);
    EXPECT_TRUE(values.getBoolForKey("flag", false));
}

// A damaged store is renamed aside untouched (no free space needed), logged in one line, and
// every value that could be read from it is kept and saved at once.
TEST_F(JsonFileUserDefaultBackendTest, DamagedFileIsMovedAsideAndItsReadableValuesKept) {
    const std::string deepArrays = std::string(100000, '[') + std::string(100000, ']');
    std::string deepObjects;
    for (int i = 0; i < 10000; ++i) {
        deepObjects += R"({"a":)";
    }
    deepObjects += "1" + std::string(10000, '}');
    struct Case {
        const char* name;
        std::string bytes;
        json kept;
    };
    const Case cases[] = {
        {"truncated", R"({"highScore": 1200, "bgmIndex": )", {{"highScore", 1200}}},
        // A number cut short is not taken for the real one.
        {"cut in a number", R"({"highScore": 1200, "rank": 12)", {{"highScore", 1200}}},
        {"garbage", std::string("\x00\xff\x13 not json", 12), json::object()},
        {"array", "[1, 2, 3]", json::object()},
        {"string", "\"highScore\"", json::object()},
        {"empty", "", json::object()},
        {"one bad UTF-8 byte",
         "{\"name\": \"ab\xff"
         "cd\", \"highScore\": 5}",
         {{"name",
           "ab\xef\xbf\xbd"
           "cd"},
          {"highScore", 5}}},
        {"bytes after a NUL",
         std::string("{\"highScore\": 5}\0{\"rank\": 3}", 28),
         {{"highScore", 5}}},
        {"bytes after the object", R"({"highScore": 5} {"rank": 3})", {{"highScore", 5}}},
        {"nested values",
         R"({"highScore": 5, "deep": [[[1]]], "o": {}, "rank": 2})",
         {{"highScore", 5}, {"rank", 2}}},
        {"nested 100,000 deep",
         R"({"highScore": 5, "deep": )" + deepArrays + "}",
         {{"highScore", 5}}},
        {"objects 10,000 deep", R"({"rank": 2, "deep": )" + deepObjects + "}", {{"rank", 2}}},
        {"larger than any store",
         R"({"highScore": 5})" + std::string(JsonFileUserDefaultBackend::kMaxStoreBytes, ' '),
         json::object()},
    };
    auto& values = UserDefault::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::create_directory(folder);
        writeFile(store, c.bytes);

        const std::string logged = openStore(store);
        EXPECT_EQ(lineCount(logged), 1u) << logged.substr(0, 300);
        EXPECT_NE(logged.find(store.string()), std::string::npos) << logged.substr(0, 300);
        EXPECT_LT(logged.size(), 600u);
        EXPECT_EQ(values.getIntegerForKey("highScore", 0), c.kept.value("highScore", 0));

        const auto names = filesIn(folder);
        const std::size_t aside = c.kept.empty() ? 0 : 1;
        ASSERT_EQ(names.size(), aside + 1);
        EXPECT_EQ(names[aside].rfind("store.json.unreadable-", 0), 0u) << names[aside];
        EXPECT_TRUE(readFile(folder / names[aside]) == c.bytes);
        if (c.kept.empty()) {
            EXPECT_FALSE(fs::exists(store));
        } else {
            EXPECT_EQ(json::parse(readFile(store)), c.kept);
        }

        values.setIntegerForKey("highScore", 900);
        values.flush();
        json expected = c.kept;
        expected["highScore"] = 900;
        const std::string saved = readFile(store);
        EXPECT_EQ(json::parse(saved), expected);
        EXPECT_LT(saved.size(), 200u) << "the next save is flat";
        EXPECT_EQ(filesIn(folder).size(), 2u);

        // The saved store reads back clean: no second copy.
        EXPECT_EQ(openStore(store), "");
        EXPECT_EQ(filesIn(folder).size(), 2u);
    }
}

TEST_F(JsonFileUserDefaultBackendTest, EarlierCopiesOfDamagedFilesAreNeverOverwritten) {
    const auto now = std::time(nullptr);
    std::vector<fs::path> earlier;
    for (auto second = now - 1; second <= now + 3; ++second) {
        earlier.push_back(folder / ("store.json.unreadable-" + std::to_string(second)));
        writeFile(earlier.back(), "earlier");
    }
    writeFile(store, "{broken");
    openStore(store);
    writeFile(store, "{broken");
    openStore(store);  // the same damage seen twice keeps two copies
    std::size_t copies = 0;
    for (const auto& name : filesIn(folder)) {
        const fs::path path = folder / name;
        if (std::find(earlier.begin(), earlier.end(), path) != earlier.end()) {
            EXPECT_EQ(readFile(path), "earlier") << name;
        } else {
            EXPECT_EQ(readFile(path), "{broken") << name;
            ++copies;
        }
    }
    EXPECT_EQ(copies, 2u);
}

// A store that cannot even be opened (here a link to itself: root reads any file, so a
// permission cannot stand in for it) is moved aside as it is and never written over.
TEST_F(JsonFileUserDefaultBackendTest, FileThatCannotBeOpenedIsMovedAsideNotReplaced) {
    fs::create_symlink("store.json", store);
    const std::string logged = openStore(store);
    EXPECT_EQ(lineCount(logged), 1u) << logged;
    EXPECT_NE(logged.find("moved it aside"), std::string::npos) << logged;
    const auto names = filesIn(folder);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(fs::is_symlink(folder / names[0]));
    EXPECT_EQ(fs::read_symlink(folder / names[0]), "store.json");

    auto& values = UserDefault::getInstance();
    values.setIntegerForKey("rank", 3);
    values.flush();
    EXPECT_EQ(json::parse(readFile(store)), (json{{"rank", 3}}));
    EXPECT_TRUE(fs::is_symlink(folder / names[0]));
}

// Renames that fail: root may rename what a player could not, so the failure is injected.
class NoRenameBackend : public JsonFileUserDefaultBackend {
public:
    using JsonFileUserDefaultBackend::JsonFileUserDefaultBackend;

protected:
    int renameFile(const std::string& /*from*/, const std::string& /*to*/) override {
        errno = EACCES;
        return -1;
    }
};

// When the damaged store cannot be moved aside either, the run keeps its values in memory,
// says so once, and leaves the file exactly as it was.
TEST_F(JsonFileUserDefaultBackendTest, StoreThatCannotBeMovedAsideRunsInMemory) {
    const std::string damaged = "{\"highScore\": 700, \"name\": \"\xff\"}";
    writeFile(store, damaged);
    ::testing::internal::CaptureStderr();
    UserDefault::getInstance().setBackend(std::make_unique<NoRenameBackend>(store.string()));
    auto& values = UserDefault::getInstance();
    EXPECT_EQ(values.getIntegerForKey("highScore", 0), 700);
    for (int rank = 1; rank <= 5; ++rank) {
        values.setIntegerForKey("rank", rank);
        values.flush();
    }
    const std::string logged = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(values.getIntegerForKey("rank", 0), 5);
    EXPECT_NE(logged.find("in memory only"), std::string::npos) << logged;
    EXPECT_NE(logged.find("Permission denied"), std::string::npos) << logged;
    // The backend's reason at load and the store's notice at the first failed flush.
    EXPECT_EQ(lineCount(logged), 2u) << logged;
    EXPECT_EQ(readFile(store), damaged);
    EXPECT_EQ(filesIn(folder), (std::vector<std::string>{"store.json"}));
}

TEST_F(JsonFileUserDefaultBackendTest, TemporaryFilesOfAKilledSaveAreRemovedAtTheNextStart) {
    writeFile(store, R"({"rank": 2})");
    for (const char* name : {"store.json.tmp", "store.json.tmp-a1B2c3", "store.json.tmp-zzzzzz"}) {
        writeFile(folder / name, R"({"rank": 1)");
    }
    writeFile(folder / "other.json.tmp-a1B2c3", "not ours");
    EXPECT_EQ(openStore(store), "");
    EXPECT_EQ(UserDefault::getInstance().getIntegerForKey("rank", 0), 2);
    EXPECT_EQ(filesIn(folder), (std::vector<std::string>{"other.json.tmp-a1B2c3", "store.json"}));
}

TEST_F(JsonFileUserDefaultBackendTest, UnwritableLocationKeepsTheValuesInMemory) {
    const std::pair<const char*, fs::path> cases[] = {
        // The folder cannot be made: a file sits where it should be.
        {"folder is a file", folder / "blocker" / "store.json"},
        // The rename fails: a folder sits where the file should be (put there after loading).
        {"file is a folder", folder / "occupied"},
    };
    auto& values = UserDefault::getInstance();
    for (const auto& [name, path] : cases) {
        SCOPED_TRACE(name);
        const fs::path obstacle = path.parent_path() == folder ? path : path.parent_path();
        if (obstacle != path) {
            writeFile(obstacle, "x");
        }
        openStore(path);
        if (obstacle == path) {
            fs::create_directory(obstacle);
        }
        values.setIntegerForKey("rank", 3);
        ::testing::internal::CaptureStderr();
        values.flush();
        values.setIntegerForKey("rank", 4);
        values.flush();
        const std::string logged = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(values.isDirty());
        EXPECT_EQ(values.getIntegerForKey("rank", 0), 4);
        // The backend's reason and the store's notice, once each for the failing stretch.
        EXPECT_EQ(lineCount(logged), 2u) << logged;
        EXPECT_NE(logged.find(path.string()), std::string::npos) << logged;
        for (const auto& file : filesIn(folder)) {
            EXPECT_EQ(file.find(".tmp"), std::string::npos) << file;
        }

        fs::remove_all(obstacle);
        values.flush();
        EXPECT_FALSE(values.isDirty());
        EXPECT_EQ(json::parse(readFile(path)), (json{{"rank", 4}}));
    }
}

// The n-th value a writer saves: self-checking, and large enough that saves take a while.
json generation(long n) {
    return json{{"n", n},
                {"blob", std::string(40000 + static_cast<std::size_t>(n % 977),
                                     static_cast<char>('a' + n % 26))}};
}

TEST_F(JsonFileUserDefaultBackendTest, WriterKilledAtAnyMomentLeavesOldOrNewValues) {
    // Kills land within the first few saves of each writer, timed from when it starts: a save
    // takes a few milliseconds, several times that under the sanitizers or on a busy disk. The
    // fastest of a few saves, so one slow flush does not stretch every round.
    auto oneSave = std::chrono::microseconds::max();
    for (int i = 0; i < 3; ++i) {
        const auto before = std::chrono::steady_clock::now();
        JsonFileUserDefaultBackend(store.string()).save(generation(0));
        oneSave = std::min(oneSave, std::chrono::duration_cast<std::chrono::microseconds>(
                                        std::chrono::steady_clock::now() - before));
    }
    std::mt19937 random(20261222);
    std::uniform_int_distribution<long> delayMicros(0, 4 * oneSave.count());
    long last = 0;
    int advanced = 0;
    for (int round = 0; round < 150; ++round) {
        int started[2];
        ASSERT_EQ(::pipe(started), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const char byte = 0;
            if (::write(started[1], &byte, 1) != 1) {
                ::_exit(1);
            }
            JsonFileUserDefaultBackend writer(store.string());
            for (long n = last + 1;; ++n) {
                writer.save(generation(n));
            }
        }
        char byte = 0;
        const bool running = ::read(started[0], &byte, 1) == 1;
        ::close(started[0]);
        ::close(started[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(running) << "round " << round;

        JsonFileUserDefaultBackend reader(store.string());
        ::testing::internal::CaptureStderr();
        const json values = reader.load();
        ASSERT_EQ(::testing::internal::GetCapturedStderr(), "") << "round " << round;
        ASSERT_TRUE(values.contains("n")) << "round " << round;
        const long n = values["n"].get<long>();
        ASSERT_GE(n, last) << "round " << round;
        ASSERT_EQ(values, generation(n)) << "round " << round;
        advanced += n > last ? 1 : 0;
        last = n;
    }
    // Otherwise every kill came before the first save and nothing was exercised.
    EXPECT_GT(advanced, 0);
    // Each reader removed what the killed writer left.
    EXPECT_EQ(filesIn(folder), (std::vector<std::string>{"store.json"}));
}

}  // namespace
