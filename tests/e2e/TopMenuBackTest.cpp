// Back on the top menu ends a headless run by itself: no frame limit, no quit command.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/KobetaFixture.h"

namespace {

using TopMenuBackTest = KobetaFixture;

TEST_F(TopMenuBackTest, BackOnTheTopMenuEndsAHeadlessRun) {
    // The dump after Back is never reached when the run ends at Back; the quit only ends a run
    // that failed to.
    writeFile("back.txt",
              "at 1.0 dump\n"
              "at 2.0 key back\n"
              "at 5.0 dump\n"
              "at 5.5 quit\n");
    const ShellRun result =
        run("--script '" + path("back.txt") + "' --dump-state '" + path("dump.jsonl") + "'");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(readDump("dump.jsonl").size(), 1u) << "the run ended at Back, before the second dump";
}

}  // namespace
