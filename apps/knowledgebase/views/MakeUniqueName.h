#pragma once
// A name that clashes with none of a list: the name itself when it is not in the list,
// otherwise the name followed by "_" and the first number from 1 on that gives a free name.
#include <string>
#include <vector>

namespace Quorvant {

// True when the name had to change; newName is the name to use either way.
bool MakeUniqueName(const std::vector<std::string>& names, const std::string& name, std::string& newName);

} // namespace Quorvant
