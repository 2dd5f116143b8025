#pragma once
// Tests over a private copy of the default installation: the program folder points at it,
// the translator is a fake one (English unless a test changes a text), the local time zone
// is fixed (Central Europe, with daylight saving) and the database manager starts afresh.
#include "basedata/DataBaseMgr.h"
#include "basedata/LogMgr.h"
#include "basedata/QvFolderHelper.h"
#include "basedata/testing/FakeTranslator.h"
#include "testsupport/TempInstallation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace Quorvant::Testing {

// Sets TZ for the life of the object.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_old)
            setenv("TZ", m_old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> m_old;
};

class InstallationTest : public ::testing::Test {
protected:
    InstallationTest() { QvFolderHelper::SetProductPath(m_install.Root()); }
    ~InstallationTest() override
    {
        DataBaseMgr::SetConnectionFactory(nullptr);
        DataBaseMgr::ReleaseInstance();
        QvFolderHelper::SetProductPath({});
    }

    const std::filesystem::path& Root() const { return m_install.Root(); }

    TempInstallation m_install;
    ScopedTimeZone m_zone{"Europe/Berlin"};
    FakeTranslator m_translator;
};

} // namespace Quorvant::Testing
