#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/services/Language.h"

// A fresh install for each test: on the fresh start every test gets (an empty
// in-memory store, no strings loaded, no host, the service singletons at their
// start state), an English device and a private resource root for strings files.
class ServicesTestBase : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void setLanguage(eng::LanguageType language);
    // Writes `bytes` as folder/Localizable.strings under the resource root.
    void writeStrings(const std::string& folder, const std::string& bytes);
    const std::string& resourceRoot() const { return m_root; }

private:
    std::string m_root;
};
