#pragma once
// Writes objects to exchange files (all or nothing: a failure leaves no file behind and an
// event-log line naming it).
#include "expertlib/ExpertLibItem.h"
#include "materiallib/Material.h"

#include <string>

namespace Quorvant {

class ExportManager {
public:
    // The item, loaded with its machine and all its configurations, to a ".QVExpLib" file;
    // non-zero on success.
    static int ExportExpLibItem(const ExpertLibItemPtr& item, const std::string& path);
    // The material with its thicknesses and sizes to a ".QVMatLib" file; non-zero on success.
    static int ExportMat(const MaterialPtr& material, const std::string& path);
};

} // namespace Quorvant
