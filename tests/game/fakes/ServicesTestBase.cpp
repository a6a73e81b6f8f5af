/*
 * Gives each test a temporary directory as resource root, with English as the device language, and
 * writes strings files into it.
 */
#include "tests/game/fakes/ServicesTestBase.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/resources/FileUtils.h"

void ServicesTestBase::SetUp() {
    // mkdtemp replaces the X's in place, so it needs a writable buffer, and pattern holds the real
    // path afterwards.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kobeta-services-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_root = pattern;
    setLanguage(eng::LanguageType::ENGLISH);
    eng::FileUtils::getInstance().setResourceRoot(m_root);
}

void ServicesTestBase::TearDown() {
    // With an error code remove_all reports a failed removal there instead of throwing out of the
    // teardown.
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
}

void ServicesTestBase::setLanguage(eng::LanguageType language) {
    eng::setCurrentLanguageOverride(language);
}

void ServicesTestBase::writeStrings(const std::string& folder, const std::string& bytes) {
    const auto dir = std::filesystem::path(m_root) / folder;
    std::filesystem::create_directories(dir);
    std::ofstream out(dir / "Localizable.strings", std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good());
    // The file locator caches found paths; a new root forgets them.
    eng::FileUtils::getInstance().setResourceRoot(m_root);
}
