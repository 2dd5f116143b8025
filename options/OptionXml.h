#pragma once
// The rules of the options file shared by everything kept in it (the program options and the
// report design configuration): the root element, how a value is read and written, and how
// a group of values is read with a warning for what cannot be read. Used by the loaders and
// writers only; callers read the finished settings objects.
#include "utility/ColorRef.h"

#include <boost/shared_ptr.hpp>
#include <tinyxml2.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace Quorvant {
class ExtPropTypeList;
class FontParam;
}

namespace Quorvant::OptionXml {

constexpr const char* kRoot = "UserOption";

// Writes a line to the event log (when warnings are on), naming the file.
using Warn = std::function<void(const std::string&)>;
Warn MakeWarn(const std::filesystem::path& path, bool warn);

// The root element of the parsed file, or null: a missing file silently, a file that does not
// parse or whose root is not "UserOption" with a warning. The file is never changed.
const tinyxml2::XMLElement* OpenRoot(tinyxml2::XMLDocument& doc, const std::filesystem::path& path, const Warn& warn);

// A value as text; false when the text is not one (the field is then left alone).
bool ReadValue(const char* text, int& value);
bool ReadValue(const char* text, unsigned& value);
bool ReadValue(const char* text, int64_t& value);
bool ReadValue(const char* text, double& value);
bool ReadValue(const char* text, std::string& value);
std::string ValueText(int value);
std::string ValueText(unsigned value);
std::string ValueText(int64_t value);
std::string ValueText(double value);
std::string ValueText(const std::string& value);

// One stored value of a group: an attribute.
template <class T>
void ReadField(const tinyxml2::XMLElement& group, const char* name, T& field, const Warn& warn)
{
    const char* text = group.Attribute(name);
    if (text && !ReadValue(text, field))
        warn(std::string("the value \"") + text + "\" of " + group.Name() + "." + name +
             " cannot be read; the default is used.");
}

template <class T>
void WriteField(tinyxml2::XMLElement& group, const char* name, const T& field)
{
    group.SetAttribute(name, ValueText(field).c_str());
}

// A list of extended property types: one child element ExtPropType (Name, DataType) per
// type, in order. A child whose data type does not read is left out with a warning.
void ReadField(const tinyxml2::XMLElement& group, const char* name, boost::shared_ptr<ExtPropTypeList>& field,
               const Warn& warn);
void WriteField(tinyxml2::XMLElement& group, const char* name, const boost::shared_ptr<ExtPropTypeList>& field);

// A font: attributes <name>Name, <name>Size, <name>Bold, <name>Italic, <name>Underline,
// <name>Strikeout, <name>Color and <name>Charset of the group; each one missing or unreadable
// keeps the font's value (an unreadable one with a warning).
void ReadField(const tinyxml2::XMLElement& group, const char* name, boost::shared_ptr<FontParam>& field,
               const Warn& warn);
void WriteField(tinyxml2::XMLElement& group, const char* name, const boost::shared_ptr<FontParam>& field);

// Writes the groups that fill appends to the new root (adding each one's name to owned) and
// carries the other groups of the present file over as they stand; the file is replaced whole
// or not at all.
using FillGroups = std::function<void(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement& root,
                                      std::set<std::string>& owned)>;
bool SaveGroups(const std::filesystem::path& path, const FillGroups& fill);

// Appends the group's element to root, through Group::Fields.
template <class Group>
void WriteGroup(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement& root, const char* groupName, const Group& group)
{
    tinyxml2::XMLElement* element = doc.NewElement(groupName);
    Group::Fields(group, [&](const char* name, const auto& field) { WriteField(*element, name, field); });
    root.InsertEndChild(element);
}

// Reads the group's element below root (if any) into group, through Group::Fields.
template <class Group>
void ReadGroup(const tinyxml2::XMLElement* root, const char* groupName, Group& group, const Warn& warn)
{
    const tinyxml2::XMLElement* element = root ? root->FirstChildElement(groupName) : nullptr;
    if (!element)
        return;
    Group::Fields(group, [&](const char* name, auto& field) { ReadField(*element, name, field, warn); });
}

} // namespace Quorvant::OptionXml
