/*
 * Moves settings between the options file and the fields of the groups. Loading goes from OpenRoot
 * to the ReadField overloads, which take text apart with ReadValue; a value with nothing stored
 * for it stays as it was, so the defaults must be in place before reading. Saving goes through the
 * WriteField overloads and ends in SaveGroups, which builds a new document, adds the old file's
 * groups that the caller does not own, and hands the text to AtomicFileWriter.
 */
#include "options/OptionXml.h"

#include "basedata/ExtPropTypeList.h"
#include "utility/FontParam.h"
#include "utility/MessageSink.h"
#include "utility/NumberText.h"
#include "utility/AtomicFileWriter.h"

#include <cmath>
#include <limits>

namespace Quorvant::OptionXml {

Warn MakeWarn(const std::filesystem::path& path, bool warn)
{
    const std::string file = path.string();
    // The lambda keeps its own copies of the file name and the switch, so the Warn may outlive the
    // path it was made from.
    return [file, warn](const std::string& what) {
        if (warn)
            MessageSink::WriteEventLog("Options file " + file + ": " + what);
    };
}

// The returned element belongs to doc, so doc must outlive every use of it.
const tinyxml2::XMLElement* OpenRoot(tinyxml2::XMLDocument& doc, const std::filesystem::path& path, const Warn& warn)
{
    std::error_code ec;
    // This form reports errors through ec instead of throwing; a path that cannot be examined
    // counts as missing, without a warning.
    if (!std::filesystem::exists(path, ec))
        return nullptr;
    if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) {
        warn(std::string("the file cannot be read (") + doc.ErrorStr() + "); the defaults are used.");
        return nullptr;
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    // A document holding only a comment parses but has no root element, so the null test must come
    // before Name().
    if (!root || std::string(root->Name()) != kRoot) {
        warn("the root element is not UserOption; the defaults are used.");
        return nullptr;
    }
    return root;
}

// Parses into a local and assigns only on success, so a field that holds its default keeps it when
// the text is refused.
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
    // The signed 64-bit parse lets the range test see values that do not fit: "-1" is refused and,
    // where unsigned has 32 bits, "4294967295" is accepted and "4294967296" refused.
    if (!NumberText::FromChars(text, v) || v < 0 || v > std::numeric_limits<unsigned>::max())
        return false;
    value = static_cast<unsigned>(v);
    return true;
}

bool ReadValue(const char* text, int64_t& value)
{
    int64_t v = 0;
    if (!NumberText::FromChars(text, v))
        return false;
    value = v;
    return true;
}

bool ReadValue(const char* text, double& value)
{
    double v = 0;
    // Infinity and NaN are refused even where they parse as a double.
    if (!NumberText::FromChars(text, v) || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

// Any text is a valid string, so this never fails, and an empty attribute replaces the default
// with an empty string.
bool ReadValue(const char* text, std::string& value)
{
    value = text;
    return true;
}

std::string ValueText(int value) { return std::to_string(value); }
std::string ValueText(unsigned value) { return std::to_string(value); }
std::string ValueText(int64_t value) { return std::to_string(value); }
std::string ValueText(double value) { return NumberText::ToChars(value); }
std::string ValueText(const std::string& value) { return value; }

// Without the list element the field keeps its present list; an element without children makes it
// an empty list.
void ReadField(const tinyxml2::XMLElement& group, const char* name, boost::shared_ptr<ExtPropTypeList>& field,
               const Warn& warn)
{
    const tinyxml2::XMLElement* list = group.FirstChildElement(name);
    if (!list)
        return;
    auto types = boost::shared_ptr<ExtPropTypeList>(new ExtPropTypeList);
    for (const tinyxml2::XMLElement* item = list->FirstChildElement("ExtPropType"); item;
         item = item->NextSiblingElement("ExtPropType")) {
        const char* typeName = item->Attribute("Name");
        const char* dataText = item->Attribute("DataType");
        int dataType = BDT_STRING;
        // A missing DataType means BDT_STRING. One that is present must lie between BDT_STRING and
        // BDT_DOUBLE, because the cast to the enum below checks nothing.
        if (!typeName || !*typeName || (dataText && (!ReadValue(dataText, dataType) || dataType < BDT_STRING ||
                                                     dataType > BDT_DOUBLE))) {
            warn(std::string("an extended property type of ") + group.Name() + "." + name +
                 " cannot be read; it is left out.");
            continue;
        }
        types->push_back(ExtPropTypePtr(new ExtPropType(typeName, static_cast<tagBasicDataType>(dataType))));
    }
    // The new list replaces the old one rather than adding to it, so reading twice does not double
    // the entries.
    field = types;
}

void WriteField(tinyxml2::XMLElement& group, const char* name, const boost::shared_ptr<ExtPropTypeList>& field)
{
    // The element is written even for a null field, which therefore reads back as an empty list.
    tinyxml2::XMLElement* list = group.InsertNewChildElement(name);
    if (!field)
        return;
    for (const ExtPropTypePtr& type : *field) {
        if (!type)
            continue;
        tinyxml2::XMLElement* item = list->InsertNewChildElement("ExtPropType");
        item->SetAttribute("Name", type->GetName().c_str());
        item->SetAttribute("DataType", static_cast<int>(type->GetDataType()));
    }
}

namespace {

// Calls visit(suffix, getter, setter) for every stored value of a font.
template <class Visit>
void FontFields(Visit&& visit)
{
    using IntGet = int (FontParam::*)() const;
    using IntSet = void (FontParam::*)(int);
    visit("Name", &FontParam::GetFontName, &FontParam::SetFontName);
    visit("Size", &FontParam::GetFontSize, &FontParam::SetFontSize);
    // The getter and setter share one name here, so the casts pick the overload; the template
    // could not deduce the type otherwise.
    visit("Bold", static_cast<IntGet>(&FontParam::IsFontBold), static_cast<IntSet>(&FontParam::IsFontBold));
    visit("Italic", static_cast<IntGet>(&FontParam::IsFontItalic), static_cast<IntSet>(&FontParam::IsFontItalic));
    visit("Underline", static_cast<IntGet>(&FontParam::IsFontUnderline),
          static_cast<IntSet>(&FontParam::IsFontUnderline));
    visit("Strikeout", static_cast<IntGet>(&FontParam::IsFontStrikeout),
          static_cast<IntSet>(&FontParam::IsFontStrikeout));
    visit("Color", &FontParam::GetFontColor, &FontParam::SetFontColor);
    visit("Charset", &FontParam::GetCharset, &FontParam::SetCharset);
}

} // namespace

void ReadField(const tinyxml2::XMLElement& group, const char* name, boost::shared_ptr<FontParam>& field,
               const Warn& warn)
{
    if (!field)
        field.reset(new FontParam);
    const std::string prefix = name;
    FontFields([&](const char* suffix, auto get, auto set) {
        // Starts from the font's present value, so the setter puts the same value back when
        // nothing readable is stored. With the name "Font", the suffix "Size" reads the attribute
        // "FontSize".
        auto value = ((*field).*get)();
        ReadField(group, (prefix + suffix).c_str(), value, warn);
        ((*field).*set)(value);
    });
}

void WriteField(tinyxml2::XMLElement& group, const char* name, const boost::shared_ptr<FontParam>& field)
{
    // A null font writes no attributes, so a later read leaves the reader's own font values in
    // place.
    if (!field)
        return;
    const std::string prefix = name;
    FontFields([&](const char* suffix, auto get, auto) { WriteField(group, (prefix + suffix).c_str(), ((*field).*get)()); });
}

bool SaveGroups(const std::filesystem::path& path, const FillGroups& fill)
{
    // Must live until the copy loop below is done, since previousRoot points into it.
    tinyxml2::XMLDocument previous;
    const tinyxml2::XMLElement* previousRoot = OpenRoot(previous, path, MakeWarn(path, false));

    tinyxml2::XMLDocument doc;
    doc.InsertEndChild(doc.NewDeclaration());
    tinyxml2::XMLElement* root = doc.NewElement(kRoot);
    root->SetAttribute("Version", 1);
    doc.InsertEndChild(root);
    std::set<std::string> owned;
    // Has to run before the copy loop, which relies on owned. If the old file holds groups A and B
    // and fill adds A to owned, only B is carried over, placed after the new A. DeepClone makes
    // the copy a node of doc, as a node cannot move between documents.
    fill(doc, *root, owned);
    if (previousRoot)
        for (const tinyxml2::XMLElement* e = previousRoot->FirstChildElement(); e; e = e->NextSiblingElement())
            if (!owned.count(e->Name()))
                root->InsertEndChild(e->DeepClone(&doc));

    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    AtomicFileWriter out;
    // CStrSize counts the terminating zero, which does not belong in the file.
    const size_t size = printer.CStrSize() > 0 ? static_cast<size_t>(printer.CStrSize() - 1) : 0;
    // The chain stops at the first failure, so Commit is reached only after the whole text was
    // written.
    return out.Open(path.string()) && out.Write(printer.CStr(), size) && out.Commit();
}

} // namespace Quorvant::OptionXml
