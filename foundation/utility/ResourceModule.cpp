#include "utility/ResourceModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <mutex>

namespace Quorvant {

namespace {
std::mutex g_lock;
void* g_handle = nullptr;

std::string ProgramFolder()
{
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}
} // namespace

bool ResourceModule::Load(const std::string& folder)
{
    const std::string dir = folder.empty() ? ProgramFolder() : folder;
    const std::string path = (std::filesystem::path(dir) / LibraryName).string();
    void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h)
        return false;
    std::lock_guard<std::mutex> lock(g_lock);
    if (g_handle)
        dlclose(g_handle);
    g_handle = h;
    return true;
}

bool ResourceModule::IsLoaded()
{
    std::lock_guard<std::mutex> lock(g_lock);
    return g_handle != nullptr;
}

void* ResourceModule::Symbol(const char* name)
{
    std::lock_guard<std::mutex> lock(g_lock);
    return g_handle ? dlsym(g_handle, name) : nullptr;
}

void ResourceModule::Unload()
{
    std::lock_guard<std::mutex> lock(g_lock);
    if (g_handle)
        dlclose(g_handle);
    g_handle = nullptr;
}

} // namespace Quorvant
