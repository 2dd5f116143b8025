/*
 * Opens one shared library of resource records and answers lookups through the single function it
 * exports. Load checks the module and publishes that function in an atomic pointer; Find calls it
 * without a lock, and the typed finders pass Find's record to Payload, which gives the untyped
 * data its element type. The path and the last error are strings, so a mutex guards them. Unload
 * only withdraws the pointer and never closes the library.
 */
#include "utility/ResourceModule.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace Quorvant {

namespace {

std::mutex g_lock; // guards the fields below except g_lookup
// Null means that no module is loaded. Being atomic, it lets Find run without taking g_lock.
std::atomic<QvResourceLookupFn> g_lookup{nullptr};
std::string g_path;
std::string g_error;

// The folder of the running program, or empty when it cannot be told.
std::filesystem::path ProgramFolder()
{
    // The error_code overload makes an unreadable link give an empty path instead of an exception.
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

// Opens the module at an absolute path and checks it; null with the reason otherwise.
QvResourceLookupFn Open(const std::string& path, std::string& error)
{
    // Clears an older error, so that the message read after a failed dlopen belongs to this call.
    dlerror();
    // RTLD_NOW makes unresolved functions fail here rather than at a later lookup; RTLD_LOCAL
    // keeps the module's symbols out of other libraries' symbol resolution.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = why ? why : "cannot be loaded";
        return nullptr;
    }
    auto lookup = reinterpret_cast<QvResourceLookupFn>(dlsym(handle, QV_RES_LOOKUP_SYMBOL));
    // The version record is read first, through the same lookup function; its pointer and count
    // are tested before the ABI number is taken from it.
    const QvResRecord* version = lookup ? lookup(QV_RES_VERSION, 1) : nullptr;
    if (!lookup) {
        error = "it exports no " QV_RES_LOOKUP_SYMBOL;
    } else if (!version || !version->data || version->count < 1) {
        error = "it has no version record";
    } else if (const int abi = static_cast<const QvResVersion*>(version->data)->abi; abi != QV_RES_ABI) {
        error = "its ABI number is " + std::to_string(abi) + ", expected " + std::to_string(QV_RES_ABI);
    } else {
        return lookup; // stays loaded until the process ends
    }
    // Reached only when a check failed after a successful dlopen, so a rejected module does not
    // stay open.
    dlclose(handle);
    return nullptr;
}

// Views a record's data as count elements of T. Nothing here checks the type, so the caller must
// pair T with the kind it asked for. A null record or null data gives an empty span.
template <class T>
std::span<const T> Payload(const QvResRecord* r)
{
    if (!r || !r->data)
        return {};
    return {static_cast<const T*>(r->data), r->count};
}

} // namespace

bool ResourceModule::Load(const std::string& folder)
{
    std::filesystem::path dir = folder.empty() ? ProgramFolder() : std::filesystem::path(folder);
    std::string path;
    std::string error;
    QvResourceLookupFn lookup = nullptr;
    if (dir.empty()) {
        path = LibraryName;
        error = "the program's folder is unknown";
    } else {
        std::error_code ec;
        // A relative folder is taken from the current directory, but dlopen always gets an
        // absolute path, so that the loader never searches for the file.
        path = (std::filesystem::absolute(dir, ec) / LibraryName).lexically_normal().string();
        if (ec)
            error = ec.message();
        else
            lookup = Open(path, error);
    }

    // Taken only now, so that readers of the path and the error do not wait while the library is
    // opened.
    std::lock_guard<std::mutex> lock(g_lock);
    // Also stored when the load failed: null then replaces the function of a module loaded
    // earlier.
    g_lookup.store(lookup);
    if (lookup) {
        g_path = path;
        g_error.clear();
        return true;
    }
    g_path.clear();
    g_error = "Cannot load the resource module " + path + ": " + error;
    std::fprintf(stderr, "%s\n", g_error.c_str());
    return false;
}

bool ResourceModule::IsLoaded()
{
    return g_lookup.load() != nullptr;
}

std::string ResourceModule::ModulePath()
{
    std::lock_guard<std::mutex> lock(g_lock);
    return g_path;
}

std::string ResourceModule::LastError()
{
    std::lock_guard<std::mutex> lock(g_lock);
    return g_error;
}

void ResourceModule::Unload()
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_lookup.store(nullptr);
    g_path.clear();
}

// A record counts only if it carries the kind and id that were asked for, which protects the casts
// in the typed finders from a record of another kind.
const QvResRecord* ResourceModule::Find(int kind, int id)
{
    const QvResourceLookupFn lookup = g_lookup.load();
    const QvResRecord* r = lookup ? lookup(kind, id) : nullptr;
    return r && r->kind == kind && r->id == id ? r : nullptr;
}

const QvResVersion* ResourceModule::Version()
{
    const auto v = Payload<QvResVersion>(Find(QV_RES_VERSION, 1));
    return v.empty() ? nullptr : &v.front();
}

bool ResourceModule::LoadString(int id, std::string& text)
{
    const QvResRecord* r = Find(QV_RES_STRING, id);
    if (!r || !r->data)
        return false;
    // The length comes from count, not from a terminating zero. On the false path above, text
    // keeps its old value.
    text.assign(static_cast<const char*>(r->data), r->count);
    return true;
}

CommandText ResourceModule::SplitCommandText(const std::string& text)
{
    const auto lf = text.find('\n');
    if (lf == std::string::npos)
        return {text, std::string()};
    return {text.substr(0, lf), text.substr(lf + 1)};
}

const QvResDialog* ResourceModule::FindDialogTemplate(int id)
{
    const auto d = Payload<QvResDialog>(Find(QV_RES_DIALOG, id));
    return d.empty() ? nullptr : &d.front();
}

std::span<const QvResMenuItem> ResourceModule::FindMenu(int id)
{
    return Payload<QvResMenuItem>(Find(QV_RES_MENU, id));
}

std::span<const QvResAccel> ResourceModule::FindAccelerators(int id)
{
    return Payload<QvResAccel>(Find(QV_RES_ACCEL, id));
}

const QvResToolbar* ResourceModule::FindToolbar(int id)
{
    const auto t = Payload<QvResToolbar>(Find(QV_RES_TOOLBAR, id));
    return t.empty() ? nullptr : &t.front();
}

std::span<const QvResImage> ResourceModule::FindImages(int kind, int id)
{
    // Only these four kinds are read as QvResImage; any other would be cast to the wrong type by
    // Payload.
    if (kind != QV_RES_BITMAP && kind != QV_RES_ICON && kind != QV_RES_CURSOR && kind != QV_RES_ANIMATION)
        return {};
    return Payload<QvResImage>(Find(kind, id));
}

} // namespace Quorvant
