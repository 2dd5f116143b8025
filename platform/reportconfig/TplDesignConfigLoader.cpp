/*
 * Reads the report design configuration from an option XML file into a new TplDesignConfig. Each
 * group is handed to OptionXml::ReadGroup, and the ReadField overload here serves the font field,
 * which is spread over several attributes of its group. The configuration starts with its default
 * values, and the caller gets an object even when the file gives no root.
 */
#include "reportconfig/TplDesignConfigLoader.h"

#include "options/OptionXml.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

// The default font of new text entities: attributes <name>Name, <name>Size, <name>Bold, ...
// of the group. Found by the group reader through its argument's namespace.
static void ReadField(const tinyxml2::XMLElement& group, const char* name, FontParamPtr& font,
                      const OptionXml::Warn& warn)
{
    const std::string prefix = name;
    auto read = [&](const char* suffix, auto get, auto set) {
        // The value starts as the font's current one, so whatever the attribute reader leaves
        // untouched is written back unchanged. The font pointer must not be null, as it is
        // dereferenced here.
        auto value = ((*font).*get)();
        OptionXml::ReadField(group, (prefix + suffix).c_str(), value, warn);
        ((*font).*set)(value);
    };
    read("Name", &FontParam::GetFontName, &FontParam::SetFontName);
    read("Size", &FontParam::GetFontSize, &FontParam::SetFontSize);
    // IsFontBold names both the getter and the setter; the casts pick the overload, which a
    // generic lambda parameter cannot deduce.
    read("Bold", static_cast<int (FontParam::*)() const>(&FontParam::IsFontBold),
         static_cast<void (FontParam::*)(int)>(&FontParam::IsFontBold));
    read("Italic", static_cast<int (FontParam::*)() const>(&FontParam::IsFontItalic),
         static_cast<void (FontParam::*)(int)>(&FontParam::IsFontItalic));
    read("Underline", static_cast<int (FontParam::*)() const>(&FontParam::IsFontUnderline),
         static_cast<void (FontParam::*)(int)>(&FontParam::IsFontUnderline));
    read("Strikeout", static_cast<int (FontParam::*)() const>(&FontParam::IsFontStrikeout),
         static_cast<void (FontParam::*)(int)>(&FontParam::IsFontStrikeout));
    read("Color", &FontParam::GetFontColor, &FontParam::SetFontColor);
    read("Charset", &FontParam::GetCharset, &FontParam::SetCharset);
}

TplDesignConfigPtr TplDesignConfigLoader::LoadTplDesignConfig(const std::filesystem::path& path, int warn)
{
    auto config = boost::make_shared<TplDesignConfig>();
    const OptionXml::Warn warner = OptionXml::MakeWarn(path, warn != 0);
    tinyxml2::XMLDocument doc;
    const tinyxml2::XMLElement* root = OptionXml::OpenRoot(doc, path, warner);
    if (!root)
        return config;
    TplDesignConfig::Groups(*config, [&](const char* groupName, auto& group) {
        OptionXml::ReadGroup(root, groupName, group, warner);
    });
    return config;
}

} // namespace Quorvant
