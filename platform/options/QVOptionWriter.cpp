/*
 * Builds a fresh XML document from the option groups and puts it in place of the option file
 * through an atomic writer. The old file is parsed first, because groups that QVOptionInfo does
 * not own are cloned from it into the new document. A failed save comes back as false.
 */
#include "options/QVOptionWriter.h"

#include "options/OptionXml.h"
#include "utility/AtomicFileWriter.h"

#include <set>
#include <string>

namespace Quorvant {

bool QVOptionWriter::SaveQVOption(const QVOptionInfo& options, const std::filesystem::path& path)
{
    // Groups that other settings keep in the same file (the report design configuration)
    // are carried over as they stand.
    std::set<std::string> owned;
    QVOptionInfo::Groups(options, [&](const char* groupName, const auto&) { owned.insert(groupName); });
    tinyxml2::XMLDocument previous;
    // The root points into previous, so that document must live until the cloning below is done.
    const tinyxml2::XMLElement* previousRoot = OptionXml::OpenRoot(previous, path, OptionXml::MakeWarn(path, false));

    tinyxml2::XMLDocument doc;
    doc.InsertEndChild(doc.NewDeclaration());
    tinyxml2::XMLElement* root = doc.NewElement(OptionXml::kRoot);
    root->SetAttribute("Version", 1);
    doc.InsertEndChild(root);
    QVOptionInfo::Groups(options, [&](const char* groupName, const auto& group) {
        tinyxml2::XMLElement* element = doc.NewElement(groupName);
        std::decay_t<decltype(group)>::Fields(group, [&](const char* name, const auto& field) {
            OptionXml::WriteField(*element, name, field);
        });
        root->InsertEndChild(element);
    });
    // Owned groups are skipped here, or they would appear twice, the second time with old values.
    // DeepClone allocates in doc, since tinyxml2 inserts only nodes of the same document.
    if (previousRoot)
        for (const tinyxml2::XMLElement* e = previousRoot->FirstChildElement(); e; e = e->NextSiblingElement())
            if (!owned.count(e->Name()))
                root->InsertEndChild(e->DeepClone(&doc));

    tinyxml2::XMLPrinter printer;
    doc.Print(&printer);
    AtomicFileWriter out;
    // CStrSize counts the terminating zero, which does not belong in the file.
    const size_t size = printer.CStrSize() > 0 ? static_cast<size_t>(printer.CStrSize() - 1) : 0;
    // The chain stops at the first failure, so Commit is reached only after a complete write.
    return out.Open(path.string()) && out.Write(printer.CStr(), size) && out.Commit();
}

bool QVOptionWriter::SaveQVOption(const QVOptionInfoPtr& options, const std::filesystem::path& path)
{
    return options && SaveQVOption(*options, path);
}

} // namespace Quorvant
