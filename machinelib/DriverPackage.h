#pragma once
// Driver packages: a ZIP archive of the driver's files (at its top level "version.txt", whose
// first line is the version, and the script module "DriFacade"), enciphered as a whole with
// CryptoUtil under the driver-package key (DriverPackageKey). A package is stored exactly as
// read; it is unpacked only into folders of its own below Cache that live for one use.
#include "machinelib/DriverData.h"
#include "machinelib/UnpackedDriver.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Quorvant {

class DriverPackage {
public:
    // The only version this system runs.
    static constexpr const char* SupportedVersion = "3.5";
    // The largest package file read.
    static constexpr size_t MaxFileSize = 4194304;

    // Unpacks the package: a new folder Cache/<random 63-bit number> (mode 0700, drawn again
    // while the name exists), the bytes written to "<driver name><.QVDri>" in it, deciphered
    // into "<random><.QVDri>" and unzipped into the folder. Null when a step fails, with an
    // event-log warning naming the step; the folder is gone then. A driver name that is empty
    // or holds a separator or ".." is refused before anything is written. An archive entry
    // that is absolute, climbs out or is a link is refused by the unzipper. With fault given,
    // a failure sets it to the MacLibText id of what failed: DriverUndecipherable for whole
    // cipher blocks that do not decipher (another key), DriverDamaged for a package cut short
    // or an archive that does not unpack (and for the steps before, which name no package fault).
    // An archive that would unpack to more than the size limit (SizeLimit, the product option)
    // is refused as DriverDamaged, before its entries are written or as soon as what they
    // write passes the limit; the warning names the limit.
    static std::unique_ptr<UnpackedDriver> Unpack(const DriverData& driver, int* fault = nullptr);
    // The same; when it fails, failedStep receives the step's text, as the warning names it
    // (for instance "the package does not decipher").
    static std::unique_ptr<UnpackedDriver> Unpack(const DriverData& driver, std::string* failedStep);
    // The same with the size limit given, in bytes (the driver host's, which reads no options).
    static std::unique_ptr<UnpackedDriver> Unpack(const DriverData& driver, std::string* failedStep,
                                                  unsigned long long sizeLimit);
    // The bytes a package may unpack to: the product option's megabytes (at least one).
    static unsigned long long SizeLimit();
    // The first line of the package's version file without its line end; empty when the
    // package is missing, any step of Unpack fails or the package has no version file.
    static std::string GetVersion(const DriverDataPtr& driver);
    // What keeps the package from use, as a MacLibText id ("%s" for the package file): a step
    // of Unpack, VersionNotSupported for a version other than SupportedVersion (or none), then
    // DriverModuleMissing when the top of the archive holds no "DriFacade.py" or
    // "DriFacade.pyc". 0 for a package that can be used. Each failure of Unpack is also in the
    // event log.
    static int CheckForUse(const DriverData& driver);

    // Reads a package file whole; false when it cannot be opened or read or is longer than
    // MaxFileSize.
    static bool ReadFile(const std::filesystem::path& file, DriverData::Bytes& bytes);
    // Packs the plain files at the top of the folder (in name order) into an archive and
    // enciphers it with the key into the package file, all or nothing. False, with the reason
    // in error (never the key), when the folder holds no file or a step fails.
    static bool Pack(const std::filesystem::path& folder, const std::filesystem::path& package, const std::string& key,
                     std::string& error);

    // True for a driver name that may name a file in the unpacking folder.
    static bool IsSafeDriverName(const std::string& name);

private:
    static std::unique_ptr<UnpackedDriver> Unpack(const DriverData& driver, int* fault, std::string* failedStep,
                                                  unsigned long long sizeLimit);
};

} // namespace Quorvant
