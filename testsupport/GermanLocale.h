#pragma once
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <locale>
#include <string>

namespace Quorvant::Testing {

// A fixture that runs its tests with the C and the C++ global locales set to German, so that
// every formatting or parsing that leaked the user's locale would show a decimal comma.
// scripts/install-deps generates the de_DE.UTF-8 locale.
class GermanLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previousC = std::setlocale(LC_ALL, nullptr);
        ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
            << "the de_DE.UTF-8 locale is missing (scripts/install-deps generates it)";
        m_previousCpp = std::locale::global(std::locale("de_DE.UTF-8"));
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.1f", 0.5);
        ASSERT_STREQ(buf, "0,5") << "the German locale is not in force";
    }
    void TearDown() override
    {
        std::locale::global(m_previousCpp);
        std::setlocale(LC_ALL, m_previousC.c_str());
    }

private:
    std::string m_previousC;
    std::locale m_previousCpp;
};

} // namespace Quorvant::Testing
