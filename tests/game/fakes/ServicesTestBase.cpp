#include "tests/game/fakes/ServicesTestBase.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/AutoreleasePool.h"
#include "engine/resources/FileUtils.h"
#include "engine/services/UserDefault.h"
#include "game/gameplay/CTilvGameManager.h"
#include "game/platform/CTilvAd.h"
#include "game/platform/CTilvCommonNative.h"
#include "game/platform/CTilvHostBridge.h"
#include "game/platform/CTilvShare.h"
#include "game/settings/CTilvLocalize.h"

void ServicesTestBase::SetUp() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kobeta-services-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_root = pattern;

    eng::UserDefault::getInstance().setBackend(std::make_unique<eng::MemoryUserDefaultBackend>());
    setLanguage(eng::LanguageType::ENGLISH);
    auto& files = eng::FileUtils::getInstance();
    files.setResourceRoot(m_root);
    files.setSearchPaths({});
    files.setSearchResolutionsOrder({});
    CTilvLocalize::resetForTests();
    CTilvHostBridge::GetInstance().unregisterAll();
    CTilvCommonNative::clearLocalNotifications();
    CTilvAd::GetInstance().resetForTests();
    CTilvShare::resetForTests();
    auto& session = CTilvGameManager::GetInstance();
    session.m_gameMode = CTilvGameManager::kGameModeTry;
    session.m_practiceMode = CTilvGameManager::kPracticeModeAdd;
    session.m_level = 0;
}

void ServicesTestBase::TearDown() {
    eng::AutoreleasePool::getInstance().clear();
    CTilvLocalize::resetForTests();
    CTilvHostBridge::GetInstance().unregisterAll();
    eng::clearCurrentLanguageOverride();
    auto& files = eng::FileUtils::getInstance();
    files.setSearchPaths({});
    files.setResourceRoot("");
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
