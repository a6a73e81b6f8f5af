#include "game/platform/CTilvWebNotice.h"

#include <emscripten.h>

#include "game/gameplay/CTilvGameManager.h"

// The text is a strings-file line: its line feeds (the file's "<br>") break the line, as in the
// game's labels. While the page's body has the class kobeta-in-game the page's style hides every
// notice (web/index.html).
// clang-format off
EM_JS(void, kobetaWebNoticeInstall, (), {
    if (Module.kobetaHostNotice) {
        return;
    }
    var current = null;
    Module.kobetaHostNotice = function(text, reloadText, closeText, milliseconds) {
        if (current) {
            current.remove();
        }
        var notice = document.createElement("div");
        notice.className = "kobeta-notice";
        notice.setAttribute("role", "status");
        var line = document.createElement("p");
        text.split("\n").forEach(function(part, i) {
            if (i > 0) {
                line.appendChild(document.createElement("br"));
            }
            line.appendChild(document.createTextNode(part));
        });
        notice.appendChild(line);
        var close = function() {
            notice.remove();
            if (current === notice) {
                current = null;
            }
        };
        if (reloadText) {
            var reload = document.createElement("button");
            reload.type = "button";
            reload.textContent = reloadText;
            reload.addEventListener("click", function() { window.location.reload(); });
            notice.appendChild(reload);
        }
        if (closeText) {
            var later = document.createElement("button");
            later.type = "button";
            later.textContent = closeText;
            later.addEventListener("click", close);
            notice.appendChild(later);
        }
        if (milliseconds > 0) {
            setTimeout(close, milliseconds);
        }
        document.body.appendChild(notice);
        current = notice;
    };
});

EM_JS(void, kobetaWebNoticeShow, (const char* text, const char* reloadText, const char* closeText,
                                  int milliseconds), {
    Module.kobetaHostNotice(UTF8ToString(text), UTF8ToString(reloadText), UTF8ToString(closeText),
                            milliseconds);
});

EM_JS(void, kobetaWebNoticeInGame, (int inGame), {
    document.body.classList.toggle("kobeta-in-game", inGame !== 0);
});
// clang-format on

namespace {

// What the page was last told, so that a frame calls into the page only when it changes.
bool g_inGame = false;

}  // namespace

void CTilvWebNotice::install() {
    kobetaWebNoticeInstall();
}

void CTilvWebNotice::show(const char* text, const char* reloadText, const char* closeText,
                          int milliseconds) {
    kobetaWebNoticeShow(text, reloadText, closeText, milliseconds);
}

void CTilvWebNotice::followSession() {
    // Starting, in play, paused or ending: the playfield is up until the session is idle again.
    const bool inGame = CTilvGameManager::GetInstance().m_state != CTilvGameManager::kGameStateIdle;
    if (inGame == g_inGame) {
        return;
    }
    g_inGame = inGame;
    kobetaWebNoticeInGame(inGame ? 1 : 0);
}
