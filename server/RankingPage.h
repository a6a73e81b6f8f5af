#pragma once

#include <string>
#include <vector>

#include "server/ScoreStore.h"

// The plain HTML ranking page: the top of the board and, for one player, the rows around them.
// Small and without scripts, so it opens fast on a phone; in English or Japanese.
class RankingPage {
public:
    static std::string render(const std::vector<ScoreStore::Row>& top,
                              const std::vector<ScoreStore::Row>& around, const std::string& player,
                              int64_t players, bool japanese);
};
