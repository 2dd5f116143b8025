/*
 * Derives each fixed folder by appending its name to the program folder, which is looked up at
 * every call. SetProductPath therefore affects later calls, not paths already handed out.
 */
#include "basedata/QvFolderHelper.h"

#include "utility/PathHelper.h"

#include <mutex>

namespace Quorvant {

namespace fs = std::filesystem;

namespace {

std::mutex g_lock;
fs::path g_productPath;

} // namespace

fs::path QvFolderHelper::GetProductPath()
{
    {
        std::lock_guard<std::mutex> lock(g_lock);
        // The path is copied while the lock is held, so a concurrent SetProductPath cannot change
        // it halfway through the copy.
        if (!g_productPath.empty())
            return g_productPath;
    }
    return fs::path(PathHelper::GetCurModulePath());
}

void QvFolderHelper::SetProductPath(const fs::path& folder)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_productPath = folder;
}

fs::path QvFolderHelper::GetDataPath() { return GetProductPath() / "Data"; }
fs::path QvFolderHelper::GetOptionPath() { return GetProductPath() / "Option"; }
fs::path QvFolderHelper::GetTempPath() { return GetProductPath() / "Cache"; }
fs::path QvFolderHelper::GetLogPath() { return GetProductPath() / "Journal"; }
fs::path QvFolderHelper::GetHelpPath() { return GetProductPath() / "Help"; }
fs::path QvFolderHelper::GetResourcePath() { return GetProductPath() / "Resource"; }

} // namespace Quorvant
