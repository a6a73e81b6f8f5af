/*
 * Builds the whole ranking page as one string, from rows the caller has already fetched. render()
 * picks one of two text sets by language, writes the head with its inline style, then the player's
 * own section and the top list, both through table(). Text from the store goes through escape() by
 * way of shortId(), while the fixed texts are inserted as they are and so must already be valid
 * HTML.
 */
#include "server/RankingPage.h"

#include <cstdio>

namespace {

// The players and top patterns go to snprintf through format(), where the compiler cannot match
// them with their arguments. A new language must keep the same conversions: %lld for players and
// %zu for top.
struct Texts {
    const char* lang;
    const char* title;
    const char* players;  // %lld: the ranked players
    const char* around;
    const char* notYet;
    const char* top;  // %zu: the rows shown
    const char* none;
    const char* rank;
    const char* player;
    const char* score;
};

const Texts kEnglish = {"en",
                        "KOBETA Try Mode ranking",
                        "%lld players. Every score here was verified by replaying its game.",
                        "Around you",
                        "No verified score of yours yet.",
                        "Top %zu",
                        "No scores yet.",
                        "Rank",
                        "Player",
                        "Score"};
const Texts kJapanese = {"ja",
                         "KOBETA トライモード ランキング",
                         "%lld 人。どのスコアも、そのゲームを再生して確かめたものです。",
                         "あなたの前後",
                         "確かめられたスコアはまだありません。",
                         "トップ %zu",
                         "スコアはまだありません。",
                         "順位",
                         "プレイヤー",
                         "スコア"};

// Works on single bytes, which suits UTF-8, since no byte of a multi-byte character equals one of
// these four ASCII marks. Each input character is replaced once, so the ampersands it writes are
// not escaped again: a<b becomes a&lt;b.
std::string escape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Ids are long; the first eight digits tell players apart on a phone's width.
std::string shortId(const std::string& id) {
    // Cutting comes before escaping, so the cut cannot split an entity such as &amp; in half. An
    // id shorter than eight characters is shown whole.
    return escape(id.substr(0, 8));
}

void table(std::string& html, const std::vector<ScoreStore::Row>& rows, const std::string& player,
           const Texts& t) {
    html += std::string("<table><tr><th>") + t.rank + "</th><th>" + t.player + "</th><th>" +
            t.score + "</th></tr>\n";
    for (const ScoreStore::Row& r : rows) {
        // Compares full ids, not the shortened ones on show, so another player with the same first
        // eight digits is not highlighted too.
        html += r.player == player ? "<tr class=\"me\">" : "<tr>";
        html += "<td>" + std::to_string(r.rank) + "</td><td>" + shortId(r.player) + "</td><td>" +
                std::to_string(r.score) + "</td></tr>\n";
    }
    html += "</table>\n";
}

template <typename... Args>
std::string format(const char* pattern, Args... args) {
    char text[256];
    // snprintf stops at the buffer's size, so a result over 255 bytes is cut short and still
    // terminated.
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

}  // namespace

std::string RankingPage::render(const std::vector<ScoreStore::Row>& top,
                                const std::vector<ScoreStore::Row>& around,
                                const std::string& player, int64_t players, bool japanese) {
    const Texts& t = japanese ? kJapanese : kEnglish;
    std::string html = std::string("<!DOCTYPE html>\n<html lang=\"") + t.lang +
                       "\"><head><meta charset=\"utf-8\">\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                       "<title>" +
                       t.title +
                       "</title>\n<style>\n"
                       "body{margin:0;padding:12px;background:#101828;color:#e8eef8;"
                       "font:16px/1.4 sans-serif}\n"
                       "h1{font-size:22px;margin:4px 0 2px}h2{font-size:18px;margin:18px 0 6px}\n"
                       "p{margin:0 0 10px;color:#9fb0c8}\n"
                       "table{width:100%;max-width:480px;border-collapse:collapse}\n"
                       "th,td{padding:6px 8px;text-align:right}"
                       "th:nth-child(2),td:nth-child(2){text-align:left;font-family:monospace}\n"
                       "th{color:#9fb0c8;font-weight:normal;border-bottom:1px solid #33415a}\n"
                       "tr:nth-child(even) td{background:#162238}\n"
                       "tr.me td{background:#f0b429;color:#101828;font-weight:bold}\n"
                       "</style></head><body>\n<h1>" +
                       t.title + "</h1>\n";
    // int64_t is plain long on some platforms, and %lld needs exactly long long.
    html += "<p>" + format(t.players, static_cast<long long>(players)) + "</p>\n";
    // Rows around the player are shown when there are any; a player named without rows gets the
    // notice instead, and a page asked for without a player gets neither.
    if (!around.empty()) {
        html += std::string("<h2>") + t.around + "</h2>\n";
        table(html, around, player, t);
    } else if (!player.empty()) {
        html += std::string("<p>") + t.notYet + "</p>\n";
    }
    // The heading counts the rows at hand, not the number asked for: a board of 7 players reads
    // "Top 7".
    html += "<h2>" + format(t.top, top.size()) + "</h2>\n";
    if (top.empty()) {
        html += std::string("<p>") + t.none + "</p>\n";
    } else {
        table(html, top, player, t);
    }
    html += "</body></html>\n";
    return html;
}
