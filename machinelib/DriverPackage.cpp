#include "machinelib/DriverPackage.h"

#include "basedata/QvFolderHelper.h"
#include "machinelib/DriverPackageKey.h"
#include "machinelib/MacLibStore.h"
#include "machinelib/MacLibText.h"
#include "utility/BrantZipper.h"
#include "utility/CryptoUtil.h"
#include "utility/FileHelper.h"
#include "utility/RandomGen.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace Quorvant {

namespace fs = std::filesystem;

namespace {

constexpr int FolderAttempts = 32;

void Refuse(const DriverData& driver, const std::string& step)
{
    MacLibStore::Warn("The driver package \"" + driver.GetDriName() + "\" cannot be unpacked: " + step + ".");
}

// A new folder of a random name below Cache, made by this call alone; empty when none can be made.
fs::path MakeFolder()
{
    const fs::path cache = QvFolderHelper::GetTempPath();
    for (int attempt = 0; attempt < FolderAttempts; ++attempt) {
        fs::path folder = cache / std::to_string(RandomGen::genrand64_int63());
        if (::mkdir(folder.c_str(), 0700) == 0)
            return folder;
        if (errno != EEXIST)
            return fs::path();
    }
    return fs::path();
}

bool WriteNewFile(const fs::path& file, const DriverData::Bytes& bytes)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool written = FileHelper::WriteAll(fd, bytes.data(), bytes.size());
    return ::close(fd) == 0 && written;
}

// A name for the deciphered archive that no file of the folder has yet.
fs::path NewArchiveName(const fs::path& folder, const std::string& ext)
{
    for (;;) {
        fs::path name = folder / (std::to_string(RandomGen::genrand64_int63()) + ext);
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(name, ec)))
            return name;
    }
}

} // namespace

bool DriverPackage::IsSafeDriverName(const std::string& name)
{
    return !name.empty() && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos &&
           name.find("..") == std::string::npos;
}

std::unique_ptr<UnpackedDriver> DriverPackage::Unpack(const DriverData& driver) { return Unpack(driver, nullptr); }

std::unique_ptr<UnpackedDriver> DriverPackage::Unpack(const DriverData& driver, std::string* failedStep)
{
    auto refuse = [&](const std::string& step) {
        Refuse(driver, step);
        if (failedStep != nullptr)
            *failedStep = step;
    };
    if (!IsSafeDriverName(driver.GetDriName())) {
        refuse("the driver name does not name a file");
        return nullptr;
    }
    const fs::path made = MakeFolder();
    if (made.empty()) {
        refuse("no temporary folder can be made");
        return nullptr;
    }
    auto unpacked = std::make_unique<UnpackedDriver>(made);
    const fs::path& folder = unpacked->Folder();
    const std::string ext = MacLibText::TranslateString(MacLibText::DriverExtension);
    const fs::path packageFile = folder / (driver.GetDriName() + ext);
    if (!WriteNewFile(packageFile, driver.GetDriData())) {
        refuse("the package cannot be written");
        return nullptr;
    }
    const fs::path archive = NewArchiveName(folder, ext);
    if (!CryptoUtil::PerformDeCrypt(packageFile.string(), archive.string(), DriverPackageKey::Get(), 0)) {
        refuse("the package does not decipher");
        return nullptr;
    }
    if (!BrantZipper::UnZipFile(archive.string(), folder.string())) {
        refuse("the archive does not unpack");
        return nullptr;
    }
    return unpacked;
}

std::string DriverPackage::GetVersion(const DriverDataPtr& driver)
{
    if (!driver)
        return std::string();
    const std::unique_ptr<UnpackedDriver> unpacked = Unpack(*driver);
    if (!unpacked)
        return std::string();
    const fs::path file = unpacked->Folder() / DriverData::GetVersionFile();
    std::error_code ec;
    std::ifstream in;
    if (fs::is_regular_file(fs::symlink_status(file, ec)))
        in.open(file, std::ios::binary);
    if (!in) {
        Refuse(*driver, "the package holds no version file");
        return std::string();
    }
    std::string line;
    if (!std::getline(in, line))
        return std::string();
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

bool DriverPackage::ReadFile(const fs::path& file, DriverData::Bytes& bytes)
{
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return false;
    const auto size = fs::file_size(file, ec);
    if (ec || size > MaxFileSize)
        return false;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    // One byte more than allowed tells a file that grew since it was sized.
    DriverData::Bytes read(MaxFileSize + 1);
    in.read(reinterpret_cast<char*>(read.data()), static_cast<std::streamsize>(read.size()));
    if (in.bad())
        return false;
    const auto count = static_cast<size_t>(in.gcount());
    if (count > MaxFileSize)
        return false;
    read.resize(count);
    bytes = std::move(read);
    return true;
}

bool DriverPackage::Pack(const fs::path& folder, const fs::path& package, const std::string& key, std::string& error)
{
    std::error_code ec;
    auto files = boost::shared_ptr<BrantZipper::StringList>(new BrantZipper::StringList);
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        if (entry.is_regular_file(ec) && !entry.is_symlink(ec))
            files->push_back(entry.path().string());
    }
    if (ec) {
        error = "the folder " + folder.string() + " cannot be read";
        return false;
    }
    if (files->empty()) {
        error = "the folder " + folder.string() + " holds no file";
        return false;
    }
    std::sort(files->begin(), files->end());
    const fs::path archive = package.string() + ".zip.part";
    fs::remove(archive, ec);
    if (!BrantZipper::ZipFile(files, archive.string())) {
        error = "the files of " + folder.string() + " cannot be zipped";
        fs::remove(archive, ec);
        return false;
    }
    if (!CryptoUtil::PerformEnCrypt(archive.string(), package.string(), key, 1)) {
        error = "the archive cannot be enciphered into " + package.string();
        fs::remove(archive, ec);
        return false;
    }
    return true;
}

} // namespace Quorvant
