// Driver packages: the version read from a package, every failure giving an empty version and
// leaving nothing in Cache, hostile archives and driver names that write nothing outside, the
// packer, and the reading of package files.
#include "MacLibFixture.h"

#include "machinelib/MacItemLoader.h"
#include "machinelib/MacLibText.h"
#include "options/QVOptionInfo.h"
#include "utility/CryptoUtil.h"
#include "utility/ProcessSpawner.h"

#include <chrono>

using namespace Quorvant;
using namespace Quorvant::Testing;
namespace fs = std::filesystem;

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

// Adds a scratch folder and a way to build archives whose entry names reach the ZIP file exactly
// as written, which the tests of climbing paths and links need.
class DriverPackages : public MacLibTest {
protected:
    // A package of a ZIP archive made by Python's zipfile, entries as given: a name starting
    // with "@" is a symbolic link to its content.
    DriverDataPtr MakeRawPackage(const std::string& driverName, const Files& entries)
    {
        // Under "python3 -c" argv[0] is "-c" and argv[1] the ZIP path, so names and contents
        // alternate from index 2 on. The upper 16 bits of external_attr hold the Unix mode;
        // 0o120777 marks a symbolic link, whose target is the entry's content.
        std::string script =
            "import sys, zipfile\n"
            "z = zipfile.ZipFile(sys.argv[1], 'w')\n"
            "for i in range(2, len(sys.argv), 2):\n"
            "    name, data = sys.argv[i], sys.argv[i + 1]\n"
            "    if name.startswith('@'):\n"
            "        info = zipfile.ZipInfo(name[1:])\n"
            "        info.external_attr = 0o120777 << 16\n"
            "        z.writestr(info, data)\n"
            "    else:\n"
            "        z.writestr(name, data)\n"
            "z.close()\n";
        // Each call overwrites the same raw.zip and raw.QVDri, so the package has to be read into
        // memory before the next call.
        const fs::path zip = m_work / "raw.zip";
        std::vector<std::string> args{"python3", "-B", "-c", script, zip.string()};
        // Two entries fill argv[2] to argv[5]; the script's step of 2 then finds the names at 2
        // and 4.
        for (const auto& [name, data] : entries) {
            args.push_back(name);
            args.push_back(data);
        }
        // EXPECT and not ASSERT, because a GoogleTest ASSERT returns without a value and this
        // function has to return one.
        EXPECT_EQ(ProcessSpawner::Run(args, std::chrono::seconds(30)), 0);
        const fs::path package = m_work / "raw.QVDri";
        EXPECT_EQ(CryptoUtil::PerformEnCrypt(zip.string(), package.string(), DriverPackageKey::Get(), 0), 1);
        return ReadPackage(driverName, package);
    }

    TempDir m_work;
};

// Takes the text up to the first line end, with a CR before it dropped. Nothing else is trimmed: "
// 3.5" keeps its space and so differs from "3.5". An empty file and a missing one give the same
// empty version.
TEST_F(DriverPackages, TheVersionIsTheFirstLineOfTheVersionFile)
{
    struct Case {
        const char* what;
        Files files;
        std::string version;
    } cases[] = {
        {"line feed", {{"version.txt", "3.5\n"}, {"DriFacade.py", ""}}, "3.5"},
        {"CR LF", {{"version.txt", "3.5\r\nsecond line\n"}}, "3.5"},
        {"no line end", {{"version.txt", "3.4"}}, "3.4"},
        {"longer", {{"version.txt", "3.5.1\n"}}, "3.5.1"},
        {"leading space", {{"version.txt", " 3.5\n"}}, " 3.5"},
        {"empty file", {{"version.txt", ""}}, ""},
        {"no version file", {{"DriFacade.py", "x = 1\n"}}, ""},
    };
    // Comparing the whole listing of Cache, and not one expected name, catches a leftover under
    // whatever name it was unpacked.
    const auto before = CacheEntries();
    for (const Case& c : cases) {
        EXPECT_EQ(MacItemLoader::GetDriverVersion(MakePackage("Drv", c.files)), c.version) << c.what;
        EXPECT_EQ(CacheEntries(), before) << c.what;
    }
}

TEST_F(DriverPackages, WhatDoesNotUnpackGivesAnEmptyVersion)
{
    const auto before = CacheEntries();
    auto garbage = DriverDataPtr(new DriverData);
    garbage->SetDriName("Garbage");
    // Seventeen bytes do not divide into blocks of 8 or 16, so this package stops at the length
    // check, as the log text expected below shows.
    garbage->SetDriData({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17});
    EXPECT_EQ(MacItemLoader::GetDriverVersion(garbage), "");

    auto empty = DriverDataPtr(new DriverData);
    empty->SetDriName("Empty");
    EXPECT_EQ(MacItemLoader::GetDriverVersion(empty), "");
    EXPECT_EQ(MacItemLoader::GetDriverVersion(DriverDataPtr()), "");

    // Enciphered with another key: the padding check refuses it.
    DriverDataPtr good = SamplePackage();
    // The package was enciphered before this line, so just the key used for reading changes. The
    // temporary stream closes at the end of the statement, which puts the new key on disk before
    // GetDriverVersion runs.
    std::ofstream(DriverPackageKey::SettingPath(), std::ios::trunc) << "0BADBEEF\n";
    EXPECT_EQ(MacItemLoader::GetDriverVersion(good), "");
    std::ofstream(DriverPackageKey::SettingPath(), std::ios::trunc) << PackageKeyOfTest << "\n";
    // The same object opens again once the key is back. This shows that the key alone caused the
    // failure, that the failed attempt left the package data as it was, and that the setting is
    // read anew.
    EXPECT_EQ(MacItemLoader::GetDriverVersion(good), "3.5");

    // Not an archive, though it deciphers.
    TempDir plain;
    std::ofstream(plain / "notzip.bin") << "just text, no archive";
    const fs::path enciphered = plain / "notzip.QVDri";
    // An ASSERT, since without the enciphered file the check below would get its empty version for
    // another reason.
    ASSERT_EQ(CryptoUtil::PerformEnCrypt((plain / "notzip.bin").string(), enciphered.string(), DriverPackageKey::Get(), 0), 1);
    EXPECT_EQ(MacItemLoader::GetDriverVersion(ReadPackage("NotZip", enciphered)), "");
    EXPECT_EQ(CacheEntries(), before);

    // Each failure is in the event log, naming the package and the step, never the key.
    std::ifstream in(QvFileHelper::GetLogFilePath());
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("\"Garbage\" cannot be unpacked: the package is not whole cipher blocks"), std::string::npos)
        << log;
    EXPECT_NE(log.find("\"SampleDriver\" cannot be unpacked: the package does not decipher"), std::string::npos) << log;
    EXPECT_NE(log.find("\"NotZip\" cannot be unpacked: the package does not decipher into an archive"), std::string::npos) << log;
    // Both keys that were in the setting during this test are searched for, the right one and the
    // wrong one.
    EXPECT_EQ(log.find(PackageKeyOfTest), std::string::npos);
    EXPECT_EQ(log.find("0BADBEEF"), std::string::npos);
}

// What keeps a package from use, each its own text: another key, a package cut short (within
// a cipher block or by whole blocks), an archive that does not unpack, no driver module, a
// version other than 3.5. The event log keeps the step that failed.
TEST_F(DriverPackages, CheckForUseNamesWhatKeepsAPackageFromUse)
{
    const auto before = CacheEntries();
    // Copying the pointer does not copy the package: the driver passed in is itself shortened, so
    // each use needs a package of its own. The number of bytes must not exceed the package size,
    // or the unsigned subtraction wraps round.
    auto cut = [](DriverDataPtr driver, size_t bytes) {
        DriverData::Bytes data = driver->GetDriData();
        data.resize(data.size() - bytes);
        driver->SetDriData(data);
        return driver;
    };
    TempDir plain;
    std::ofstream(plain / "notzip.bin") << "just text, no archive";
    ASSERT_EQ(CryptoUtil::PerformEnCrypt((plain / "notzip.bin").string(), (plain / "notzip.QVDri").string(),
                                         DriverPackageKey::Get(), 0),
              1);
    auto empty = DriverDataPtr(new DriverData);
    empty->SetDriName("Empty");
    std::ofstream(DriverPackageKey::SettingPath(), std::ios::trunc) << "0BADBEEF\n";
    // Must stand between the two writes of the setting: the package is enciphered with the key in
    // force at this moment and checked later under the key of the test.
    DriverDataPtr const foreign = SamplePackage();
    std::ofstream(DriverPackageKey::SettingPath(), std::ios::trunc) << PackageKeyOfTest << "\n";
    // Another key whose padding happens to come out valid under ours (about one key in 256):
    // it deciphers, into no archive.
    const fs::path unpadded = plain / "unpadded.QVDri";
    // Tries the keys "0BADBE0", "0BADBE1" and so on up to "0BADBE8191". At about one hit in 256
    // the 8192 tries give some 32 on average, so ending without one is very unlikely.
    bool found = false;
    for (int i = 0; i < 8192 && !found; ++i) {
        const std::string key = "0BADBE" + std::to_string(i);
        ASSERT_EQ(CryptoUtil::PerformEnCrypt((plain / "notzip.bin").string(), unpadded.string(), key, 0), 1);
        // The loop ends at the first hit, before the next round could overwrite the file, so
        // unpadded.QVDri still holds the package made with the key that was found.
        found = CryptoUtil::PerformDeCrypt(unpadded.string(), (plain / "probe.bin").string(), DriverPackageKey::Get(),
                                           0) == 1;
    }
    ASSERT_TRUE(found) << "no key of the search unpads under the package key";

    // Each faulty package has one thing wrong, so the expected text cannot come from another
    // check: NoModule has version 3.5, and Older has its module. A fault of 0 means the package
    // can be used. A missing version file counts as an unsupported version, not as damage.
    struct Case {
        const char* what;
        DriverDataPtr driver;
        int fault;
    } const cases[] = {
        {"the sample", SamplePackage(), 0},
        {"a compiled module", MakePackage("Pyc", {{"version.txt", "3.5\n"}, {"DriFacade.pyc", "x"}}), 0},
        {"another key", foreign, MacLibText::DriverUndecipherable},
        {"cut within a block", cut(SamplePackage(), 5), MacLibText::DriverDamaged},
        {"empty", empty, MacLibText::DriverDamaged},
        {"not an archive", ReadPackage("NotZip", plain / "notzip.QVDri"), MacLibText::DriverUndecipherable},
        {"another key, padding valid by chance", ReadPackage("Unpadded", unpadded), MacLibText::DriverUndecipherable},
        {"no driver module", MakePackage("NoModule", {{"version.txt", "3.5\n"}, {"Other.py", ""}}),
         MacLibText::DriverModuleMissing},
        {"version 3.4", MakePackage("Older", {{"version.txt", "3.4\n"}, {"DriFacade.py", ""}}),
         MacLibText::VersionNotSupported},
        {"no version file", MakePackage("NoVersion", {{"DriFacade.py", ""}}), MacLibText::VersionNotSupported},
    };
    for (const Case& c : cases) {
        // The Cache comparison covers the usable packages too: checking one unpacks it just for
        // the length of the call.
        EXPECT_EQ(DriverPackage::CheckForUse(*c.driver), c.fault) << c.what;
        EXPECT_EQ(CacheEntries(), before) << c.what;
    }
    std::ifstream in(QvFileHelper::GetLogFilePath());
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("cannot be unpacked: the package is not whole cipher blocks"), std::string::npos) << log;
    EXPECT_EQ(log.find("0BADBEEF"), std::string::npos);
}

// Reading the first package again after the second shows that neither the unpacked files nor the
// version are kept under the driver name; otherwise the last line would get "3.4".
TEST_F(DriverPackages, TwoPackagesOfOneNameDoNotDisturbEachOther)
{
    DriverDataPtr a = MakePackage("Same", {{"version.txt", "3.5\n"}});
    DriverDataPtr b = MakePackage("Same", {{"version.txt", "3.4\n"}});
    EXPECT_EQ(MacItemLoader::GetDriverVersion(a), "3.5");
    EXPECT_EQ(MacItemLoader::GetDriverVersion(b), "3.4");
    EXPECT_EQ(MacItemLoader::GetDriverVersion(a), "3.5");
}

// Two ways out of the unpack folder are tried: through the entry names of the archive, and through
// the driver name, which becomes part of a file name.
TEST_F(DriverPackages, HostileArchivesAndNamesWriteNothingOutside)
{
    const auto before = CacheEntries();
    const fs::path cache = QvFolderHelper::GetTempPath();
    struct Case {
        // An unpack folder lies directly below Cache, so from there "../x" would land in Cache
        // itself, where the comparison of the entries finds it. The absolute entry also aims into
        // Cache. Following the link named version.txt would return the text of a system file as
        // the version, and not the empty one.
        const char* what;
        Files entries;
    } cases[] = {
        {"climbing entry", {{"version.txt", "3.5\n"}, {"../x", "escaped"}}},
        {"absolute entry", {{"version.txt", "3.5\n"}, {(cache / "abs").string(), "escaped"}}},
        {"link entry", {{"version.txt", "3.5\n"}, {"@link", (cache / "x").string()}}},
        {"link as version file", {{"@version.txt", "/etc/hostname"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MacItemLoader::GetDriverVersion(MakeRawPackage("Hostile", c.entries)), "") << c.what;
        EXPECT_EQ(CacheEntries(), before) << c.what;
        // symlink_status looks at the link itself; a plain exists follows it and would miss a link
        // whose target does not exist.
        EXPECT_FALSE(fs::exists(fs::symlink_status(cache.parent_path() / "x"))) << c.what;
    }

    // The unpack folder also holds the package itself as the driver name plus ".QVDri", so a
    // separator or ".." in the name could steer that path elsewhere. The backslash is refused as
    // well, although Linux allows it in a file name.
    for (const char* name : {"../evil", "a/b", "a\\b", "", ".."}) {
        DriverDataPtr driver = SamplePackage();
        driver->SetDriName(name);
        EXPECT_EQ(MacItemLoader::GetDriverVersion(driver), "") << name;
        EXPECT_FALSE(fs::exists(cache.parent_path() / "evil.QVDri")) << name;
        EXPECT_EQ(CacheEntries(), before) << name;
    }
}

TEST_F(DriverPackages, TheUnpackedFolderGoesWithItsHandle)
{
    DriverDataPtr driver = SamplePackage();
    // Declared outside the block so that the path can still be checked after the handle is gone.
    fs::path folder;
    {
        std::unique_ptr<UnpackedDriver> unpacked = DriverPackage::Unpack(*driver);
        ASSERT_TRUE(unpacked);
        folder = unpacked->Folder();
        EXPECT_EQ(folder.parent_path(), QvFolderHelper::GetTempPath());
        EXPECT_TRUE(fs::exists(folder / "DriFacade.py"));
        EXPECT_TRUE(fs::exists(folder / "SampleDriver.QVDri"));
        // The mask leaves the nine read, write and execute bits, and these must be 0700: the group
        // and other users get no access to the unpacked driver.
        EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    }
    // The handle went out of scope at the brace above, and its destructor removed the folder
    // before this line.
    EXPECT_FALSE(fs::exists(folder));
}

// The tool runs as a process of its own and finds the key through the installation folder it is
// given. Reading its package here with the key of the test shows that both sides use the same one.
TEST_F(DriverPackages, ThePackerToolMakesAPackageWithTheInstallationsKey)
{
    const fs::path package = m_work / "tool.QVDri";
    const fs::path tool = BinDir().parent_path() / "tools" / "qv-pack-driver";
    EXPECT_EQ(ProcessSpawner::Run({tool.string(), "--installation", Root().string(),
                                   (SourceDir() / "machinelib" / "driver" / "sample").string(), package.string()},
                                  std::chrono::seconds(60)),
              0);
    EXPECT_EQ(MacItemLoader::GetDriverVersion(ReadPackage("Tool", package)), "3.5");
    TempDir empty;
    // A folder without a driver has to give an exit code other than 0 and leave no package file
    // behind.
    EXPECT_NE(ProcessSpawner::Run({tool.string(), "--installation", Root().string(), empty.Path().string(),
                                   (m_work / "none.QVDri").string()},
                                  std::chrono::seconds(60)),
              0);
    EXPECT_FALSE(fs::exists(m_work / "none.QVDri"));
}

TEST_F(DriverPackages, PackageFilesAreReadWholeUpTo4MiB)
{
    DriverData::Bytes bytes;
    EXPECT_FALSE(DriverPackage::ReadFile(m_work / "missing.QVDri", bytes));
    // A folder is refused like a missing file, although the path exists.
    EXPECT_FALSE(DriverPackage::ReadFile(m_work.Path(), bytes));
    // The limit is inclusive: MaxFileSize bytes are read, one byte more is refused. An empty file
    // is readable too; that it holds no usable driver is for CheckForUse to say.
    for (const auto& [size, readable] : std::vector<std::pair<size_t, bool>>{
             {0, true}, {DriverPackage::MaxFileSize, true}, {DriverPackage::MaxFileSize + 1, false}}) {
        const fs::path file = m_work / "sized.QVDri";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(size, 'x');
        // One old byte is put in first, so that the size of 0 expected for the empty file proves
        // that ReadFile replaces the content and does not append to it.
        bytes = {1};
        EXPECT_EQ(DriverPackage::ReadFile(file, bytes), readable) << size;
        if (readable) {
            EXPECT_EQ(bytes.size(), size);
        }
    }
}

// The default installation as built: its keys, its seeded library and its sample machine.
class SeededLibrary : public MacLibTest {
protected:
    SeededLibrary() : MacLibTest(false) {}
};

// Checks the built library against the values set in SampleMachine, so a change of a default there
// has to be repeated here.
TEST_F(SeededLibrary, HoldsTheReservedAndTheSampleMachineWithAWorkingDriver)
{
    DataBaseMgr* mgr = DataBaseMgr::GetInstance();
    EXPECT_TRUE(mgr->InitDB().empty());
    auto conn = mgr->GetMacLibDBConnect();
    ASSERT_TRUE(conn);
    const int64_t reservedId = MacItemLoader::GetReserverdMacItem(conn);
    MachineItemPtr reserved = MacItemLoader::LoadMacItem(conn, reservedId);
    ASSERT_TRUE(reserved);
    EXPECT_EQ(reserved->IsReserved(), 1);
    const MachineParam& p = *reserved->GetMacParam();
    EXPECT_EQ(p.GetMacTable()->GetTableSizeX(), 3000);
    EXPECT_EQ(p.GetMacTable()->GetTableSizeY(), 1500);
    // The over-travel is the 3000 x 1500 table grown by 10 on each side, which gives -10 as the
    // lowest x and 1500 + 10 = 1510 as the highest y.
    EXPECT_EQ(p.GetOverTravel()->GetRect().GetXMin(), -10);
    EXPECT_EQ(p.GetOverTravel()->GetRect().GetYMax(), 1510);
    EXPECT_FALSE(p.GetClampParam()->WhetherHaveValidClamp());
    EXPECT_EQ(p.GetNCPostfix(), "nc");

    // Sets drop duplicates: two condition types sharing an id would leave fewer than three ids.
    // The categories are compared as plain numbers, which are the values the library stores.
    std::set<int> categories, condIds;
    for (const auto& c : *reserved->GetCondTypeList()) {
        categories.insert(c->GetCondCategoryType());
        condIds.insert(c->GetUniqueID());
    }
    EXPECT_EQ(categories, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(condIds.size(), 3u);
    // Maps each unique id to its data type as a number. The types made with BDT_INT (1800, 1801)
    // must read 1 and those made with BDT_DOUBLE (1802 to 1805) must read 3, so renumbering the
    // enumeration would fail here.
    std::map<int, int> ncTypes;
    for (const auto& n : *reserved->GetNCConfigTypeList())
        ncTypes[n->GetUniqueID()] = n->GetNCConfigDataType();
    EXPECT_EQ(ncTypes, (std::map<int, int>{{1800, 1}, {1801, 1}, {1802, 3}, {1803, 3}, {1804, 3}, {1805, 3}}));

    IntegerListPtr visible = MacItemLoader::GetVisibleMacList(conn);
    ASSERT_EQ(visible->size(), 1u);
    MachineItemPtr sample = MacItemLoader::LoadMacItem(conn, visible->at(0));
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->IsReserved(), 0);
    // The sample has a package row of its own with the same bytes, so replacing the driver of one
    // machine does not touch the other.
    EXPECT_NE(sample->GetMacParam()->GetDriverData()->GetID(), p.GetDriverData()->GetID());
    EXPECT_EQ(sample->GetMacParam()->GetDriverData()->GetDriData(), p.GetDriverData()->GetDriData());

    DriverDataPtr driver = sample->GetMacParam()->GetDriverData();
    EXPECT_EQ(MacItemLoader::GetDriverVersion(driver), "3.5");
    std::unique_ptr<UnpackedDriver> unpacked = DriverPackage::Unpack(*driver);
    ASSERT_TRUE(unpacked);
    // "env -C" makes the unpacked folder the working directory, where "python3 -c" looks for
    // modules to import. "-B" keeps Python from writing compiled files into that folder.
    EXPECT_EQ(ProcessSpawner::Run({"env", "-C", unpacked->Folder().string(), "python3", "-B", "-c",
                                   "import DriFacade; DriFacade.DriFacade()"},
                                  std::chrono::seconds(60)),
              0);

    // The template of new libraries holds the reserved machine alone.
    auto tpl = DataBaseMgr::ConnectDB(QvFileHelper::GetMacLibTplDBPath());
    EXPECT_NE(MacItemLoader::GetReserverdMacItem(tpl), -1);
    std::vector<DataProperty> rows;
    // With both filters 0 the hidden and the reserved machines are listed too, so a single row
    // means there is no other machine.
    EXPECT_EQ(MacItemLoader::GetMacItemPropList(tpl, rows, 0, 0), 1);
    EXPECT_EQ(rows.size(), 1u);
}

} // namespace

namespace {

// A package of a few kilobytes whose one entry inflates past the size limit (the product
// option, set to 1 MB here; 3 MB of zeros pack into about 3 KB) is refused before its entry is
// written: CheckForUse says it cannot be unpacked, the event log names the limit, Cache keeps
// nothing. A package just within the limit is used.
TEST_F(DriverPackages, APackageThatUnpacksPastTheSizeLimitIsRefused)
{
    // The option object is shared by the whole process, so its old value is kept here and put back
    // below.
    const boost::shared_ptr<ProductParam> product = QVOptionInfo::GetInstance()->GetProductParam();
    ASSERT_TRUE(product);
    const int kept = product->GetDriverPackageSizeLimit();
    product->SetDriverPackageSizeLimit(1);
    const auto before = CacheEntries();
    // 3 << 20 is 3145728 zeros, well past the limit. The other package holds 1000000 zeros and the
    // 4 bytes of its version file, 1000004 in all, which stays under 1048576.
    const DriverDataPtr bomb = MakePackage("Bomb", {{"version.txt", "3.5\n"}, {"DriFacade.py", ""},
                                                    {"zeros.bin", std::string(3 << 20, '\0')}});
    const DriverDataPtr within = MakePackage("Within", {{"version.txt", "3.5\n"}, {"DriFacade.py", ""},
                                                        {"zeros.bin", std::string(1000000, '\0')}});
    // The package itself is far smaller than the limit, so just the unpacked size can be the cause
    // of the refusal.
    EXPECT_LT(bomb->GetDriData().size(), 64u * 1024);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(DriverPackage::CheckForUse(*bomb), MacLibText::DriverDamaged);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(DriverPackage::CheckForUse(*within), 0);
    // No ASSERT stands between the change of the option and this line, because its early return
    // would leave the limit at 1 for the tests that follow. The same package passes right
    // afterwards, so the limit alone kept it from use.
    product->SetDriverPackageSizeLimit(kept);
    EXPECT_EQ(DriverPackage::CheckForUse(*bomb), 0) << "at the default limit";
    EXPECT_EQ(CacheEntries(), before);
    std::ifstream in(QvFileHelper::GetLogFilePath());
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("\"Bomb\" cannot be unpacked: the archive unpacks to more than 1 MB, the limit of the product "
                       "option DriverPackageSizeLimit"),
              std::string::npos)
        << log;
}

} // namespace
