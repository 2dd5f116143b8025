/*
 * Starts from a configuration full of defaults and lets each group overwrite its values from the
 * file, so whatever is not read keeps its default.
 */
#include "reportconfig/TplDesignConfigLoader.h"

#include "options/OptionXml.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

TplDesignConfigPtr TplDesignConfigLoader::LoadTplDesignConfig(const std::filesystem::path& path, int warn)
{
    auto config = boost::make_shared<TplDesignConfig>();
    const OptionXml::Warn warner = OptionXml::MakeWarn(path, warn != 0);
    tinyxml2::XMLDocument doc;
    const tinyxml2::XMLElement* root = OptionXml::OpenRoot(doc, path, warner);
    // Without a root element the defaults go back untouched.
    if (!root)
        return config;
    TplDesignConfig::Groups(*config, [&](const char* groupName, auto& group) {
        OptionXml::ReadGroup(root, groupName, group, warner);
    });
    return config;
}

} // namespace Quorvant
