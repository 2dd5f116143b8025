#pragma once
// Tests over a private copy of the default installation whose machine library is keyed with
// a database key of its own and whose driver packages use a package key of its own, so that
// nothing works by falling back to a built-in key. Packages are made with the packer.
#include "basedata/DatabaseKey.h"
#include "basedata/QvFileHelper.h"
#include "basedata/tests/InstallationFixture.h"
#include "dbwrapper/SQLiteConnect.h"
#include "machinelib/DriverPackage.h"
#include "machinelib/DriverPackageKey.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

namespace Quorvant::Testing {

class MacLibTest : public InstallationTest {
protected:
    static constexpr const char* DatabaseKeyOfTest = "t3stK3y9";
    static constexpr const char* PackageKeyOfTest = "5A7E11C0";

    // Keys the library anew and writes both key settings; the default installation stays as
    // it is unless a test wants it (withOwnKeys false).
    explicit MacLibTest(bool withOwnKeys = true)
    {
        if (!withOwnKeys)
            return;
        Rekey(QvFileHelper::GetMacLibDBPath(), DatabaseKeyOfTest);
        std::ofstream(DatabaseKey::SettingPath(), std::ios::trunc) << DatabaseKeyOfTest << "\n";
        std::ofstream(DriverPackageKey::SettingPath(), std::ios::trunc) << PackageKeyOfTest << "\n";
    }

    boost::shared_ptr<DBConnect> Connect() const { return DataBaseMgr::ConnectDB(QvFileHelper::GetMacLibDBPath()); }

    // A package of the files (name, content) packed with the installation's package key.
    DriverDataPtr MakePackage(const std::string& driverName, const std::vector<std::pair<std::string, std::string>>& files)
    {
        TempDir folder;
        for (const auto& [name, content] : files)
            std::ofstream(folder / name, std::ios::binary) << content;
        return PackFolder(driverName, folder.Path());
    }

    DriverDataPtr PackFolder(const std::string& driverName, const std::filesystem::path& folder)
    {
        const std::filesystem::path file = m_packages / (driverName + std::to_string(m_count++) + ".QVDri");
        std::string error;
        EXPECT_TRUE(DriverPackage::Pack(folder, file, DriverPackageKey::Get(), error)) << error;
        return ReadPackage(driverName, file);
    }

    static DriverDataPtr ReadPackage(const std::string& driverName, const std::filesystem::path& file)
    {
        auto driver = DriverDataPtr(new DriverData);
        driver->SetDriName(driverName);
        DriverData::Bytes bytes;
        EXPECT_TRUE(DriverPackage::ReadFile(file, bytes)) << file;
        driver->SetDriData(bytes);
        return driver;
    }

    // The sample driver of the source tree, packed by the test.
    DriverDataPtr SamplePackage() { return PackFolder("SampleDriver", SourceDir() / "machinelib" / "driver" / "sample"); }

    static std::set<std::string> CacheEntries()
    {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(QvFolderHelper::GetTempPath()))
            names.insert(e.path().filename().string());
        return names;
    }

private:
    static void Rekey(const std::filesystem::path& file, const std::string& key)
    {
        SQLiteConnect db;
        db.ConnectDB(file.string());
        const std::string old = DatabaseKey::Get();
        db.SetPwd(old.data(), static_cast<int>(old.size()));
        db.ChangePwd(key.data(), static_cast<int>(key.size()));
    }

    TempDir m_packagesDir;
    std::filesystem::path m_packages = m_packagesDir.Path();
    int m_count = 0;
};

} // namespace Quorvant::Testing
