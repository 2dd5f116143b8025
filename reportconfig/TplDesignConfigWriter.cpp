/*
 * Gives OptionXml::SaveGroups a callback that writes each group from the same list the loader
 * reads.
 */
#include "reportconfig/TplDesignConfigWriter.h"

#include "options/OptionXml.h"

namespace Quorvant {

bool TplDesignConfigWriter::SaveTplDesignConfig(const TplDesignConfig& config, const std::filesystem::path& path)
{
    return OptionXml::SaveGroups(path, [&](tinyxml2::XMLDocument& doc, tinyxml2::XMLElement& root,
                                           std::set<std::string>& owned) {
        TplDesignConfig::Groups(config, [&](const char* groupName, const auto& group) {
            // Names the group as this writer's, apart from the file's other groups.
            owned.insert(groupName);
            OptionXml::WriteGroup(doc, root, groupName, group);
        });
    });
}

} // namespace Quorvant
