/*
 * Reads the user's options from an XML file on top of the defaults. LoadQVOption starts with a
 * default QVOptionInfo, checks the file and its root element, then has Reader visit the fields of
 * each group and parse the attribute of the same name. Whatever is missing or unreadable leaves
 * its default in place, so the caller gets an options object even from a broken file.
 */
#include "options/QVOptionLoader.h"

#include "utility/MessageSink.h"
#include "utility/NumberText.h"

#include <boost/make_shared.hpp>
#include <tinyxml2.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace Quorvant {

namespace {

constexpr const char* kRoot = "UserOption";

bool ReadValue(const char* text, int& value)
{
    int32_t v = 0;
    if (!NumberText::FromChars(text, v))
        return false;
    value = v;
    return true;
}

bool ReadValue(const char* text, unsigned& value)
{
    int64_t v = 0;
    // Parsing in 64 bits lets the range check reject values that would wrap: "-1" and "4294967296"
    // fail, "4294967295" passes.
    if (!NumberText::FromChars(text, v) || v < 0 || v > std::numeric_limits<unsigned>::max())
        return false;
    value = static_cast<unsigned>(v);
    return true;
}

bool ReadValue(const char* text, double& value)
{
    double v = 0;
    // Infinity and NaN are refused as well as text that is not a number.
    if (!NumberText::FromChars(text, v) || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

class Reader {
public:
    Reader(const std::filesystem::path& path, bool warn) : m_path(path.string()), m_warn(warn) {}

    void Warn(const std::string& what) const
    {
        if (m_warn)
            MessageSink::WriteEventLog("Options file " + m_path + ": " + what);
    }

    void ReadGroups(const tinyxml2::XMLElement* root, QVOptionInfo& options) const
    {
        QVOptionInfo::Groups(options, [&](const char* groupName, auto& group) {
            const tinyxml2::XMLElement* element = root->FirstChildElement(groupName);
            if (!element)
                return;
            std::decay_t<decltype(group)>::Fields(group, [&](const char* name, auto& field) {
                const char* text = element->Attribute(name);
                // An absent attribute keeps its default silently; only text that fails to parse is
                // reported, and ReadValue leaves the field untouched then.
                if (text && !ReadValue(text, field))
                    Warn(std::string("the value \"") + text + "\" of " + groupName + "." + name +
                         " cannot be read; the default is used.");
            });
        });
    }

private:
    std::string m_path;
    bool m_warn;
};

} // namespace

QVOptionInfoPtr QVOptionLoader::LoadQVOption(const std::filesystem::path& path, int warn)
{
    auto options = boost::make_shared<QVOptionInfo>();
    const Reader reader(path, warn != 0);
    std::error_code ec;
    // A file that does not exist gives the defaults without a warning; the error code overload
    // keeps a failed check from throwing.
    if (!std::filesystem::exists(path, ec))
        return options;

    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) {
        reader.Warn(std::string("the file cannot be read (") + doc.ErrorStr() + "); the defaults are used.");
        return options;
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (!root || std::string(root->Name()) != kRoot) {
        reader.Warn("the root element is not UserOption; the defaults are used.");
        return options;
    }
    reader.ReadGroups(root, *options);
    return options;
}

} // namespace Quorvant
