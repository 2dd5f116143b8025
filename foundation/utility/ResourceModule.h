#pragma once
#include <string>

namespace Quorvant {

// The resource module of the process: the resource library, loaded by name at start-up by
// every program, from which every library takes its texts, dialogs, menus and images by number.
class ResourceModule {
public:
    // File name of the resource library, looked for in the program's folder.
    static constexpr const char* LibraryName = "libQvResource.so";

    // Loads the library from the given folder (the program's folder when empty) and makes it
    // the resource module. Returns false, keeping the previous module, when it cannot be loaded.
    static bool Load(const std::string& folder = std::string());
    static bool IsLoaded();
    // A symbol that the resource library exports, or null.
    static void* Symbol(const char* name);
    // Unloads the module (programs call this at exit).
    static void Unload();
};

} // namespace Quorvant
