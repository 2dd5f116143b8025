/*
 * Turns a stored driver package into a folder of plain files and back. Unpacking writes the
 * enciphered bytes into a new folder below Cache, deciphers them there into a zip archive and
 * unzips that beside it; the version query and the check for use both go through this path and
 * then look at the files. Pack goes the other way, zipping a folder and enciphering the archive. A
 * refused unpacking is logged and, where the caller asks, reported as a text id or as the failed
 * step.
 */
#include "machinelib/DriverPackage.h"

#include "basedata/QvFolderHelper.h"
#include "machinelib/DriverPackageKey.h"
#include "machinelib/MacLibStore.h"
#include "machinelib/MacLibText.h"
#include "options/QVOptionInfo.h"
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

// Bounds the retries when a random folder name is already taken.
constexpr int FolderAttempts = 32;

constexpr size_t CipherBlock = 16;

// The warning is logged in every case; the text id is stored only for a caller that passed a place
// for it.
void Refuse(const DriverData& driver, const std::string& step, int* fault, int text)
{
    MacLibStore::Warn("The driver package \"" + driver.GetDriName() + "\" cannot be unpacked: " + step + ".");
    if (fault)
        *fault = text;
}

// The first line of the file without its line end; false when the file is not a plain file
// or cannot be read.
bool FirstLine(const fs::path& file, std::string& line)
{
    line.clear();
    std::error_code ec;
    std::ifstream in;
    // symlink_status does not follow links, so a link under the file's name is turned down and its
    // target is not read.
    if (fs::is_regular_file(fs::symlink_status(file, ec)))
        in.open(file, std::ios::binary);
    if (!in)
        return false;
    // Takes off the carriage return that a file with Windows line ends leaves before the newline.
    if (std::getline(in, line) && !line.empty() && line.back() == '\r')
        line.pop_back();
    // True for an empty file as well, with an empty line.
    return true;
}

// A new folder of a random name below Cache, made by this call alone; empty when none can be made.
fs::path MakeFolder()
{
    const fs::path cache = QvFolderHelper::GetTempPath();
    for (int attempt = 0; attempt < FolderAttempts; ++attempt) {
        fs::path folder = cache / std::to_string(RandomGen::genrand64_int63());
        // mkdir fails on an existing name, so a folder that is already there is never taken over.
        // Mode 0700 keeps other users out.
        if (::mkdir(folder.c_str(), 0700) == 0)
            return folder;
        // Only a taken name is worth another try; a missing Cache or a lack of rights would fail
        // the same way each time.
        if (errno != EEXIST)
            return fs::path();
    }
    return fs::path();
}

// Creates the file or fails: O_EXCL turns down a name that exists, including a link. Mode 0600
// leaves it to the owner alone.
bool WriteNewFile(const fs::path& file, const DriverData::Bytes& bytes)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool written = FileHelper::WriteAll(fd, bytes.data(), bytes.size());
    // close comes first in the condition, so the descriptor is released after a failed write too.
    // Its own result counts because some write errors show up only there.
    return ::close(fd) == 0 && written;
}

// A name for the deciphered archive that no file of the folder has yet.
fs::path NewArchiveName(const fs::path& folder, const std::string& ext)
{
    for (;;) {
        fs::path name = folder / (std::to_string(RandomGen::genrand64_int63()) + ext);
        std::error_code ec;
        // Looks at the name itself, so a link with a missing target also counts as taken.
        if (!fs::exists(fs::symlink_status(name, ec)))
            return name;
    }
}

// Whether the file begins as a zip archive does ("PK" and a record mark).
bool StartsAsArchive(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    char head[2] = {};
    // A file shorter than two bytes fails the read and is no archive.
    return in.read(head, sizeof head) && head[0] == 'P' && head[1] == 'K';
}

} // namespace

// The name becomes a file name inside the temporary folder, so it may hold no separator and no
// "..", not even inside a name such as "a..b".
bool DriverPackage::IsSafeDriverName(const std::string& name)
{
    // The length 3 keeps the zero byte in the set; without it the string would end before that
    // byte, and names holding one would pass.
    return !name.empty() && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos &&
           name.find("..") == std::string::npos;
}

unsigned long long DriverPackage::SizeLimit()
{
    const boost::shared_ptr<ProductParam> product = QVOptionInfo::GetInstance()->GetProductParam();
    const int megabytes = product ? product->GetDriverPackageSizeLimit() : OptionDefaults::kDriverPackageSizeLimit;
    // At least 1 MB, whatever the option says: 0 gives 1048576 bytes. The cast comes before the
    // shift because 4096 MB, as 4294967296 bytes, would not fit a 32-bit int.
    return static_cast<unsigned long long>(std::max(megabytes, 1)) << 20;
}

std::unique_ptr<UnpackedDriver> DriverPackage::Unpack(const DriverData& driver, int* fault)
{
    return Unpack(driver, fault, nullptr, SizeLimit());
}

std::unique_ptr<UnpackedDriver> DriverPackage::Unpack(const DriverData& driver, std::string* failedStep)
{
    return Unpack(driver, nullptr, failedStep, SizeLimit());
}

std::unique_ptr<UnpackedDriver> DriverPackage::Unpack(const DriverData& driver, std::string* failedStep,
                                                      unsigned long long sizeLimit)
{
    return Unpack(driver, nullptr, failedStep, sizeLimit);
}

// All overloads end here. The steps run in a fixed order, each working on the file the one before
// it left in the folder, and the first that fails decides the message.
std::unique_ptr<UnpackedDriver> DriverPackage::Unpack(const DriverData& driver, int* fault, std::string* failedStep,
                                                      unsigned long long sizeLimit)
{
    const int damaged = MacLibText::DriverDamaged;
    auto refuse = [&](const std::string& step, int id) {
        Refuse(driver, step, fault, id);
        if (failedStep != nullptr)
            *failedStep = step;
    };
    // Checked before anything is created, since the name goes into packageFile below.
    if (!IsSafeDriverName(driver.GetDriName())) {
        refuse("the driver name does not name a file", damaged);
        return nullptr;
    }
    const fs::path made = MakeFolder();
    if (made.empty()) {
        refuse("no temporary folder can be made", damaged);
        return nullptr;
    }
    // Takes over the folder as soon as it exists, so that every return below leaves it with one
    // owner.
    auto unpacked = std::make_unique<UnpackedDriver>(made);
    const fs::path& folder = unpacked->Folder();
    const std::string ext = MacLibText::TranslateString(MacLibText::DriverExtension);
    const fs::path packageFile = folder / (driver.GetDriName() + ext);
    if (!WriteNewFile(packageFile, driver.GetDriData())) {
        refuse("the package cannot be written", damaged);
        return nullptr;
    }
    const fs::path archive = NewArchiveName(folder, ext);
    if (!CryptoUtil::PerformDeCrypt(packageFile.string(), archive.string(), DriverPackageKey::Get(), 0)) {
        // The cipher writes whole blocks: a package of other lengths was cut short.
        const size_t size = driver.GetDriData().size();
        // 4100 bytes leave 4 over a multiple of 16, so the package is reported as damaged; 4096
        // bytes are whole blocks, so the key or the content is at fault. An empty package counts
        // as damaged.
        const bool whole = size > 0 && size % CipherBlock == 0;
        refuse(whole ? "the package does not decipher" : "the package is not whole cipher blocks",
               whole ? MacLibText::DriverUndecipherable : damaged);
        return nullptr;
    }
    bool tooLarge = false;
    if (!BrantZipper::UnZipFile(archive.string(), folder.string(), sizeLimit, &tooLarge)) {
        // Asked first, because an archive stopped by the limit also comes back as a failed unzip
        // and would otherwise be told as a broken one. The shift turns bytes back into MB.
        if (tooLarge) {
            refuse("the archive unpacks to more than " + std::to_string(sizeLimit >> 20) +
                       " MB, the limit of the product option DriverPackageSizeLimit",
                   damaged);
            return nullptr;
        }
        // A wrong key leaves valid padding now and then (about one package in 256): what comes
        // out is then no archive at all, which is told as a package that does not decipher.
        if (!StartsAsArchive(archive)) {
            refuse("the package does not decipher into an archive", MacLibText::DriverUndecipherable);
            return nullptr;
        }
        refuse("the archive does not unpack", damaged);
        return nullptr;
    }
    return unpacked;
}

// Empty for an absent driver, a refused package or a missing version file. Unpack logs its own
// refusals, so only the missing file is logged here.
std::string DriverPackage::GetVersion(const DriverDataPtr& driver)
{
    if (!driver)
        return std::string();
    const std::unique_ptr<UnpackedDriver> unpacked = Unpack(*driver);
    if (!unpacked)
        return std::string();
    std::string line;
    if (!FirstLine(unpacked->Folder() / DriverData::GetVersionFile(), line))
        MacLibStore::Warn("The driver package \"" + driver->GetDriName() + "\" cannot be unpacked: the package holds no version file.");
    return line;
}

// Returns 0 for a usable package, otherwise the id of the text that says why not. The version is
// checked before the module, so a package failing both is reported for its version.
int DriverPackage::CheckForUse(const DriverData& driver)
{
    int fault = MacLibText::DriverDamaged;
    const std::unique_ptr<UnpackedDriver> unpacked = Unpack(driver, &fault);
    if (!unpacked)
        return fault;
    std::string version;
    // The whole first line has to equal the supported version; a trailing space is enough to fail.
    if (!FirstLine(unpacked->Folder() / DriverData::GetVersionFile(), version) || version != SupportedVersion)
        return MacLibText::VersionNotSupported;
    const std::string module = DriverData::GetDriModuleName();
    // The module may come as source or as compiled Python; one of the two is enough.
    for (const char* ext : {".py", ".pyc"}) {
        std::error_code ec;
        if (fs::is_regular_file(fs::symlink_status(unpacked->Folder() / (module + ext), ec)))
            return 0;
    }
    return MacLibText::DriverModuleMissing;
}

// The caller's bytes are replaced only when the whole file was read; each failure leaves them as
// they were.
bool DriverPackage::ReadFile(const fs::path& file, DriverData::Bytes& bytes)
{
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return false;
    const auto size = fs::file_size(file, ec);
    // Turns down a file over the limit before it is read.
    if (ec || size > MaxFileSize)
        return false;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    // One byte more than allowed tells a file that grew since it was sized.
    DriverData::Bytes read(MaxFileSize + 1);
    in.read(reinterpret_cast<char*>(read.data()), static_cast<std::streamsize>(read.size()));
    // Reaching the end before the buffer is full sets the stream's fail bit, which is the normal
    // case here. So only bad() counts as an error, and gcount gives the true length.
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
        // Only plain files at the top of the folder are packed; subfolders and links are left out.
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
    // Directory iteration has no defined order; sorting gives the archive the same order of
    // entries for the same files.
    std::sort(files->begin(), files->end());
    const fs::path archive = package.string() + ".zip.part";
    // Clears away a part file left by an earlier run; that there is none is no error.
    fs::remove(archive, ec);
    if (!BrantZipper::ZipFile(files, archive.string())) {
        error = "the files of " + folder.string() + " cannot be zipped";
        fs::remove(archive, ec);
        return false;
    }
    if (!CryptoUtil::PerformEnCrypt(archive.string(), package.string(), key, 1)) {
        error = "the archive cannot be enciphered into " + package.string();
        // The plain archive must not stay behind beside the package when enciphering fails.
        fs::remove(archive, ec);
        return false;
    }
    return true;
}

} // namespace Quorvant
