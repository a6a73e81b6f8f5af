#include "server/RankingPage.h"

namespace {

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
    return escape(id.substr(0, 8));
}

void table(std::string& html, const std::vector<ScoreStore::Row>& rows, const std::string& player) {
    html += "<table><tr><th>Rank</th><th>Player</th><th>Score</th></tr>\n";
    for (const ScoreStore::Row& r : rows) {
        html += r.player == player ? "<tr class=\"me\">" : "<tr>";
        html += "<td>" + std::to_string(r.rank) + "</td><td>" + shortId(r.player) + "</td><td>" +
                std::to_string(r.score) + "</td></tr>\n";
    }
    html += "</table>\n";
}

}  // namespace

std::string RankingPage::render(const std::vector<ScoreStore::Row>& top,
                                const std::vector<ScoreStore::Row>& around,
                                const std::string& player, int64_t players) {
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<title>KOBETA Try Mode ranking</title>\n<style>\n"
        "body{margin:0;padding:12px;background:#101828;color:#e8eef8;"
        "font:16px/1.4 sans-serif}\n"
        "h1{font-size:22px;margin:4px 0 2px}h2{font-size:18px;margin:18px 0 6px}\n"
        "p{margin:0 0 10px;color:#9fb0c8}\n"
        "table{width:100%;max-width:480px;border-collapse:collapse}\n"
        "th,td{padding:6px 8px;text-align:right}th:nth-child(2),td:nth-child(2){text-align:left;"
        "font-family:monospace}\n"
        "th{color:#9fb0c8;font-weight:normal;border-bottom:1px solid #33415a}\n"
        "tr:nth-child(even) td{background:#162238}\n"
        "tr.me td{background:#f0b429;color:#101828;font-weight:bold}\n"
        "</style></head><body>\n<h1>KOBETA Try Mode ranking</h1>\n";
    html += "<p>" + std::to_string(players) + (players == 1 ? " player" : " players") +
            ". Every score here was verified by replaying its game.</p>\n";
    if (!around.empty()) {
        html += "<h2>Around you</h2>\n";
        table(html, around, player);
    } else if (!player.empty()) {
        html += "<p>No verified score of yours yet.</p>\n";
    }
    html += "<h2>Top " + std::to_string(top.size()) + "</h2>\n";
    if (top.empty()) {
        html += "<p>No scores yet.</p>\n";
    } else {
        table(html, top, player);
    }
    html += "</body></html>\n";
    return html;
}
