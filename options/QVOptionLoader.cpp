/*
 * Starts from an options object at its defaults and lets each group overwrite its values from the
 * XML root, so whatever the file lacks stays at its default.
 */
#include "options/QVOptionLoader.h"

#include "options/OptionXml.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

QVOptionInfoPtr QVOptionLoader::LoadQVOption(const std::filesystem::path& path, int warn)
{
    auto options = boost::make_shared<QVOptionInfo>();
    const OptionXml::Warn warner = OptionXml::MakeWarn(path, warn != 0);
    tinyxml2::XMLDocument doc;
    const tinyxml2::XMLElement* root = OptionXml::OpenRoot(doc, path, warner);
    // Without a usable root the untouched defaults go back.
    if (!root)
        return options;
    QVOptionInfo::Groups(*options, [&](const char* groupName, auto& group) {
        OptionXml::ReadGroup(root, groupName, group, warner);
    });
    return options;
}

} // namespace Quorvant
