#pragma once
// Reads the objects of an exchange file. The ids are those stored in the file; keeping them
// apart from the local data is the caller's. A file that cannot be read in full gives an
// empty pointer and an event-log line naming the file; nothing local is touched.
#include "expertlib/ExpertLibItem.h"
#include "materiallib/Material.h"

#include <string>

namespace Quorvant {

class ImportManager {
public:
    // The item of a ".QVExpLib" file with all its configurations, bound to the machine that
    // came with it (with its parameters, driver package and types).
    static ExpertLibItemPtr ImportExpLibItem(const std::string& path);
    // The material of a ".QVMatLib" file with its thicknesses and sizes (geometry included).
    static MaterialPtr ImportMat(const std::string& path);
};

} // namespace Quorvant
