#include "options/QVOptionWriter.h"

#include "options/OptionXml.h"

#include <set>
#include <string>

namespace Quorvant {

bool QVOptionWriter::SaveQVOption(const QVOptionInfo& options, const std::filesystem::path& path)
{
    // Groups that other settings keep in the same file (the report design configuration)
    // are carried over as they stand.
    return OptionXml::SaveGroups(path, [&](tinyxml2::XMLDocument& doc, tinyxml2::XMLElement& root,
                                           std::set<std::string>& owned) {
        QVOptionInfo::Groups(options, [&](const char* groupName, const auto& group) {
            owned.insert(groupName);
            OptionXml::WriteGroup(doc, root, groupName, group);
        });
    });
}

bool QVOptionWriter::SaveQVOption(const QVOptionInfoPtr& options, const std::filesystem::path& path)
{
    return options && SaveQVOption(*options, path);
}

} // namespace Quorvant
