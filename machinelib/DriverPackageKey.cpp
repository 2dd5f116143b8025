/*
 * Resolves the driver-package key without keeping a copy: a non-empty result from the setting file
 * wins, and an empty one falls back to the default compiled in by the build.
 */
#include "machinelib/DriverPackageKey.h"

#include "basedata/DatabaseKeyFile.h"
#include "basedata/QvFolderHelper.h"

#ifndef QV_DRIVER_KEY_DEFAULT
#error "QV_DRIVER_KEY_DEFAULT is set by the build"
#endif

namespace Quorvant {

std::filesystem::path DriverPackageKey::SettingPath()
{
    return QvFolderHelper::GetOptionPath() / "DriverPackage.key";
}

std::string DriverPackageKey::Get()
{
    std::string key = ReadDatabaseKeyFile(SettingPath());
    return key.empty() ? Default() : key;
}

std::string DriverPackageKey::Default()
{
    return QV_DRIVER_KEY_DEFAULT;
}

} // namespace Quorvant
