/*
 * Copies the names into a hash set and tries the name itself, then numbered forms of it, until one
 * is not in the set.
 */
#include "views/MakeUniqueName.h"

#include <algorithm>
#include <unordered_set>

namespace Quorvant {

bool MakeUniqueName(const std::vector<std::string>& names, const std::string& name, std::string& newName)
{
    const std::unordered_set<std::string> taken(names.begin(), names.end());
    newName = name;
    if (!taken.count(name))
        return false;
    // With "Steel" and "Steel_1" taken, n = 1 gives a taken name and n = 2 returns "Steel_2".
    for (unsigned long long n = 1;; ++n) {
        newName = name + "_" + std::to_string(n);
        if (!taken.count(newName))
            return true;
    }
}

} // namespace Quorvant
