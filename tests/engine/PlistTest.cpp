/*
 * Checks the plist reader from three sides: a document whose values are read back through the
 * typed getters, a table of malformed texts that parse() must refuse, and the particle
 * descriptions shipped with the build. A refusal has to return false, leave the result without a
 * type and give an error that starts with the line.
 */
#include "engine/resources/Plist.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/resources/FileUtils.h"

namespace {

using eng::Plist;

TEST(Plist, ReadsNestedValuesCommentsAndEntities) {
    const std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!-- a note above everything -->\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"x.dtd\">\n"
        "<plist version=\"1.0\">\n"
        "<dict>\n"
        "  <key>rate</key> <real> -12.5e1 </real>\n"
        "  <!-- between entries -->\n"
        "  <key>count</key><integer>40</integer>\n"
        "  <key>name</key><string>a &lt;b&gt; &amp; &#x65E5;</string>\n"
        "  <key>empty</key><string/>\n"
        "  <key>on</key><true/>\n"
        "  <key>off</key><false/>\n"
        "  <key>list</key><array><integer>1</integer><dict><key>k</key><real>2</real></dict>"
        "</array>\n"
        "  <key>count</key><integer>41</integer>\n"
        "</dict>\n"
        "</plist>\n";
    Plist plist;
    std::string error;
    ASSERT_TRUE(Plist::parse(text, plist, error)) << error;
    ASSERT_EQ(plist.getType(), Plist::Type::Dict);
    // Spaces around the number are skipped and the exponent applies: -12.5 * 10 = -125.
    EXPECT_FLOAT_EQ(plist.getFloat("rate", 0.0f), -125.0f);
    EXPECT_EQ(plist.getInt("count", 0), 41);  // the last of a repeated key
    // The repeated "count" is one key, so eight entries give seven keys.
    EXPECT_EQ(plist.getKeys().size(), 7u);
    // The character reference U+65E5 comes out as its three UTF-8 bytes.
    EXPECT_EQ(plist.getString("name", ""), "a <b> & \xE6\x97\xA5");
    // An empty string that is present counts as a value, so the fallback "x" is not used.
    EXPECT_EQ(plist.getString("empty", "x"), "");
    EXPECT_TRUE(plist.find("on")->asBool());
    // The fallback is true on purpose: a stored false must win over it.
    EXPECT_FALSE(plist.find("off")->asBool(true));
    const Plist* list = plist.find("list");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getArray().size(), 2u);
    EXPECT_EQ(list->getArray()[1].getFloat("k", 0.0f), 2.0f);
    // Absent keys and other kinds give the fallback.
    EXPECT_EQ(plist.getFloat("nothing", 7.0f), 7.0f);
    EXPECT_EQ(plist.getInt("name", -1), -1);
    EXPECT_EQ(plist.getString("rate", "fallback"), "fallback");
}

TEST(Plist, MalformedTextIsRefusedWithTheLine) {
    const std::string head = "<plist>\n<dict>\n";
    const std::vector<std::string> cases = {
        "",
        "just text",
        "<dict></dict>",
        "<plist></plist>",
        head + "<key>a</key><real>1</real>",                    // cut short
        head + "<key>a</key><real>1.5x</real></dict></plist>",  // not a number
        head + "<key>a</key><integer>1.5</integer></dict></plist>",
        head + "<key>a</key><real></real></dict></plist>",
        head + "<key>a</key><real>1e999</real></dict></plist>",
        head + "<key>a</key></dict></plist>",  // key without a value
        head + "<real>1</real></dict></plist>",
        head + "<key>a</key><date>2020</date></dict></plist>",
        head + "<key>a</key><string>x &bogus; y</string></dict></plist>",
        head + "<key>a</key><string>x <b>y</b></string></dict></plist>",
        head + "<key>a</key><array><real>1</real></dict></plist>",
        head + "<!-- never closed </dict></plist>",
        head + "<key>a</key><real>1</real></dict></plist>trailing",
        "<plist>" + std::string(100, '\0') + "</plist>",
        "<plist>" + std::string(200, '<') + "</plist>",
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        Plist plist;
        std::string error;
        EXPECT_FALSE(Plist::parse(cases[i], plist, error));
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the error begins with "line ".
        EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
        EXPECT_EQ(plist.getType(), Plist::Type::None);
    }
    // Nesting deep enough to exhaust the stack is refused, not followed.
    std::string deep = "<plist>";
    // These arrays are also never closed, so failure alone would prove little; the error must
    // speak of depth, which shows that the nesting limit was what stopped the parser.
    for (int i = 0; i < 100000; ++i) {
        deep += "<array>";
    }
    Plist plist;
    std::string error;
    EXPECT_FALSE(Plist::parse(deep, plist, error));
    EXPECT_NE(error.find("deep"), std::string::npos) << error;
}

TEST(Plist, EveryParticleDescriptionOfTheBuildParses) {
    int files = 0;
    // The iterator does not descend into subfolders, so only files directly in particle/ are
    // looked at.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(KOBETA_ASSET_DIR) + "/particle")) {
        if (entry.path().extension() != ".plist") {
            continue;
        }
        Plist plist;
        ASSERT_TRUE(Plist::load(entry.path().string(), plist)) << entry.path();
        // The fallbacks 0 and "" are themselves failing values, so a missing key fails just as a
        // bad one does.
        EXPECT_GT(plist.getInt("maxParticles", 0), 0) << entry.path();
        EXPECT_NE(plist.getString("textureFileName", ""), "") << entry.path();
        ++files;
    }
    // Without a lower bound a folder with no descriptions would pass, as the loop would check
    // nothing.
    EXPECT_GE(files, 19);
}

}  // namespace
