#include "options/QVOptionWriter.h"

#include "utility/AtomicFileWriter.h"
#include "utility/NumberText.h"

#include <tinyxml2.h>

#include <string>

namespace Quorvant {

namespace {

std::string ValueText(int value) { return std::to_string(value); }
std::string ValueText(unsigned value) { return std::to_string(value); }
std::string ValueText(double value) { return NumberText::ToChars(value); }

} // namespace

bool QVOptionWriter::SaveQVOption(const QVOptionInfo& options, const std::filesystem::path& path)
{
    tinyxml2::XMLDocument doc;
    doc.InsertEndChild(doc.NewDeclaration());
    tinyxml2::XMLElement* root = doc.NewElement("UserOption");
    root->SetAttribute("Version", 1);
    doc.InsertEndChild(root);
    QVOptionInfo::Groups(options, [&](const char* groupName, const auto& group) {
        tinyxml2::XMLElement* element = doc.NewElement(groupName);
        std::decay_t<decltype(group)>::Fields(group, [&](const char* name, const auto& field) {
            element->SetAttribute(name, ValueText(field).c_str());
        });
        root->InsertEndChild(element);
    });

    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    AtomicFileWriter out;
    // CStrSize counts the terminating zero, which does not belong in the file.
    const size_t size = printer.CStrSize() > 0 ? static_cast<size_t>(printer.CStrSize() - 1) : 0;
    return out.Open(path.string()) && out.Write(printer.CStr(), size) && out.Commit();
}

bool QVOptionWriter::SaveQVOption(const QVOptionInfoPtr& options, const std::filesystem::path& path)
{
    return options && SaveQVOption(*options, path);
}

} // namespace Quorvant
