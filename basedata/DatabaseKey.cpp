/*
 * Works out the database key anew on each Get call; nothing is cached here, so a changed setting
 * file counts from the next call.
 */
#include "basedata/DatabaseKey.h"

#include "basedata/DatabaseKeyFile.h"
#include "basedata/QvFolderHelper.h"

namespace Quorvant {

std::filesystem::path DatabaseKey::SettingPath()
{
    return QvFolderHelper::GetOptionPath() / "Database.key";
}

std::string DatabaseKey::Get()
{
    std::string key = ReadDatabaseKeyFile(SettingPath());
    return key.empty() ? Default() : key;
}

std::string DatabaseKey::Default()
{
    return QV_DB_KEY_DEFAULT;
}

} // namespace Quorvant
