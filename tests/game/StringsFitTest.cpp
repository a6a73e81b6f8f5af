// Every text of both strings files fits the box its screen gives it, laid out by the engine's
// own label over the baked fonts: a caption in two lines of its item, a dialog line above the
// dialog's button, a description in the gap before the next title, a title across the window.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Utf8.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/FontCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "game/app/CTilvApplication.h"
#include "game/app/CTilvDefine.h"
#include "game/app/CTilvLayout.h"
#include "game/platform/CTilvDesktopShareNotice.h"
#include "game/settings/CTilvLocalize.h"

namespace {

const char* const kLanguages[] = {"en", "ja"};

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

CTilvLocalize::Table loadTable(const std::string& language) {
    return CTilvLocalize::parseStrings(readText(std::string(KOBETA_SOURCE_DIR) + "/assets/" +
                                                language + ".lproj/Localizable.strings"));
}

// Keys listed one a line; lines starting with "#" are comments.
std::vector<std::string> keyList(const std::string& path) {
    std::vector<std::string> keys;
    std::istringstream lines(readText(path));
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line[0] != '#') {
            keys.push_back(line);
        }
    }
    return keys;
}

// Where a text is shown: its box in points and the lines it may take there. A key ending in
// "*" stands for every key with that beginning.
struct Box {
    const char* key;
    float width;
    float height;
    float fontSize;
    int maxLines;
};

std::vector<Box> boxes() {
    const CTilvDefine& d = *CTilvDefine::getInstance();
    const CTilvLayout& l = *CTilvLayout::getInstance();
    const float w = CTilvApplication::kDesignResolution.width;
    const float h = CTilvApplication::kDesignResolution.height;
    const float text = l.m_menuTextWidth * w;
    const float font = d.m_menuTextFontSize;
    const Box caption = {"", d.m_menuCaptionWidth, d.m_menuCaptionHeight, d.m_menuCaptionFontSize,
                         2};
    std::vector<Box> out;
    for (const char* key : {"Practice_Mode",
                            "Try_Mode",
                            "Preferences",
                            "More_Games",
                            "how_to_play",
                            "Back",
                            "Next",
                            "Leaderboards",
                            "START!",
                            "Share",
                            "Game_resumed",
                            "Game_finished",
                            "Rate",
                            "audio",
                            "visual",
                            "notification",
                            "NumInputFormation",
                            "AutoAjust",
                            "SingleHand",
                            "Contact_us",
                            "Credits",
                            "Web"}) {
        Box b = caption;
        b.key = key;
        out.push_back(b);
    }
    // The small dialog panel: three lines stay clear of the button under the text. The panel
    // that ends a tutorial stage has its row of stars under the second line.
    const float modal = l.m_menuTextHeight * h;
    for (const char* key : {"tutorial_0_2", "tutorial_1_3", "tutorial_2_5", "tutorial_3_6",
                            "tutorial_4_6", "tutorial_5_4"}) {
        out.push_back({key, text, modal, font, 2});
    }
    for (const char* key :
         {"tutorial_*", "common_modal_message00", "Description_Try_Mode", "version_up_message"}) {
        out.push_back({key, text, modal, font, 3});
    }
    const float tips = l.m_tipsTextHeight * h;
    const int any = 99;  // as many as the box holds
    for (const char* key : {"Tips_01", "Tips_02", "Tips_03", "Tips_04", "Tips_05", "Tips_06",
                            "Tips_07", "Tips_08", "Tips_09", "Tips_10"}) {
        out.push_back({key, text, tips, d.m_tipsFontSize, any});
    }
    out.push_back({"Tips_11", text, tips, d.m_tipsSmallFontSize, any});
    out.push_back({"Tips_12", text, tips, d.m_tipsSmallFontSize, any});
    const float tall = l.m_panelTallTextHeight * h;
    const Box blocks[] = {
        {"try_mode_description", text, l.m_rankMenuTextHeight * h, font, any},
        {"Infomation_124", text, l.m_infoTextHeight * h, font, any},
        {"common_modal_message07", text, l.m_reviewTextHeight * h, font, any},
        {"common_modal_message10", text, l.m_reviewTextHeight * h, font, any},
        {"common_modal_message09", text, modal, font, any},
        {"share_copied", text, CTilvDesktopShareNotice::kHeight * h, font, 2},
        {"Please_choose_the_music_being_played.", text, modal, font, any},
        // The music title and the visual panel's next titles sit one line below these.
        {"Description_Setting_Sound", text, modal, font, 1},
        {"Description_setting_visual_*", text, modal, font, 1},
        {"Description_setting_bgmPitchUp", text, tall, font, any},
        {"Description_Setting_Notification", text, modal, font, any},
        // The formation row sits two lines below.
        {"Description_Setting_numInputFormation", text, modal, font, 2},
        {"Description_setting_singleHand", text, tall, font, any},
        {"Description_setting_autoajust0", text, tall, font, any},
        {"Description_setting_autoajust1", text, tall, font, any},
    };
    out.insert(out.end(), std::begin(blocks), std::end(blocks));
    return out;
}

bool matches(const std::string& pattern, const std::string& key) {
    if (!pattern.empty() && pattern.back() == '*') {
        return key.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
    }
    return key == pattern;
}

class StringsFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& files = eng::FileUtils::getInstance();
        files.setResourceRoot(KOBETA_ASSET_DIR);
        files.setSearchPaths({"font"});
        files.setSearchResolutionsOrder({"hd"});
        eng::Director::getInstance()->setContentScaleFactor(2.0f);
    }
    void TearDown() override {
        eng::FontCache::getInstance().removeAllFonts();
        eng::TextureCache::getInstance().removeAllTextures();
        eng::Director::getInstance()->reset();
        eng::FileUtils::getInstance().setResourceRoot("");
        eng::FileUtils::getInstance().setSearchPaths({});
        eng::FileUtils::getInstance().setSearchResolutionsOrder({});
        eng::AutoreleasePool::getInstance().clear();
    }
};

TEST_F(StringsFitTest, EveryTextFitsItsBox) {
    const std::vector<Box> all = boxes();
    // Texts that no box shows: reminders and share messages leave the game; the web page's notices
    // are HTML, which wraps its own lines.
    const std::vector<std::string> unboxed = {"local_notification_lets*", "share_message*",
                                              "web_*"};
    const std::vector<std::string> titles =
        keyList(std::string(KOBETA_SOURCE_DIR) + "/tools/fontgen/menu_font_keys.txt");
    for (const char* language : kLanguages) {
        for (const auto& [key, value] : loadTable(language)) {
            SCOPED_TRACE(std::string(language) + " " + key + " = " + value);
            const Box* box = nullptr;
            for (const Box& b : all) {
                box = box == nullptr && matches(b.key, key) ? &b : box;
            }
            bool known = box != nullptr;
            for (const std::string& k : unboxed) {
                known = known || matches(k, key);
            }
            for (const std::string& k : titles) {
                known = known || k == key;
            }
            EXPECT_TRUE(known) << "no screen box is known for this key; add one here";
            if (box == nullptr) {
                continue;
            }
            eng::Label* label = eng::Label::createWithSystemFont(
                value, "System", box->fontSize, eng::Size(box->width, box->height),
                eng::TextHAlignment::CENTER, eng::TextVAlignment::TOP);
            ASSERT_NE(label, nullptr);
            EXPECT_LE(label->getLineCount(), box->maxLines);
            EXPECT_LE(static_cast<float>(label->getLineCount()) * label->getLineHeight(),
                      box->height);
        }
    }
}

// A title is one menu-font letter after another at the title scale, each advance shortened by
// the title kerning; the whole row must stay inside the window.
TEST_F(StringsFitTest, EveryTitleFitsTheWindowWidth) {
    const CTilvDefine& d = *CTilvDefine::getInstance();
    const std::vector<std::string> titles =
        keyList(std::string(KOBETA_SOURCE_DIR) + "/tools/fontgen/menu_font_keys.txt");
    ASSERT_FALSE(titles.empty());
    for (const char* language : kLanguages) {
        const CTilvLocalize::Table table = loadTable(language);
        for (const std::string& key : titles) {
            ASSERT_TRUE(table.count(key)) << language << " " << key;
            const std::string& value = table.at(key);
            float total = 0.0f;
            for (char32_t c : eng::Utf8::decode(value)) {
                eng::Label* letter =
                    eng::Label::createWithBMFont("kx000_menu.fnt", eng::Utf8::encode(c));
                ASSERT_NE(letter, nullptr);
                total += letter->getContentSize().width * d.m_menuTitleScale + d.m_menuTitleKerning;
            }
            EXPECT_LE(total, CTilvApplication::kDesignResolution.width)
                << language << " " << key << " = " << value;
        }
    }
}

}  // namespace
