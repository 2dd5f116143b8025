#include "utility/NamedMutex.h"

#include <map>
#include <memory>
#include <string>

namespace Quorvant {

std::recursive_timed_mutex& NamedMutex::Get(std::string_view name)
{
    // Leaked on purpose: locks may still be taken by destructors of other static objects.
    static std::mutex* registryLock = new std::mutex;
    static auto* registry = new std::map<std::string, std::unique_ptr<std::recursive_timed_mutex>, std::less<>>;
    std::lock_guard<std::mutex> lock(*registryLock);
    auto it = registry->find(name);
    if (it == registry->end())
        it = registry->emplace(std::string(name), std::make_unique<std::recursive_timed_mutex>()).first;
    return *it->second;
}

} // namespace Quorvant
