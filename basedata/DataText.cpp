#include "basedata/DataText.h"

#include "utility/ResourceModule.h"
#include "utility/TextById.h"

namespace Quorvant {

std::string DataText::English(int id)
{
    switch (id) {
    case String: return "String";
    case Integer: return "Integer";
    case Boolean: return "Boolean";
    case Float: return "Float";
    case Yes: return "Yes";
    case No: return "No";
    case LogInfo: return "Info";
    case LogWarning: return "Warning";
    case LogError: return "Error";
    case MyWorkspace: return "My Workspace";
    case PartsLibrary: return "Parts Library";
    case PartsLibraryComment: return "Default folder for saving parts.";
    case NewFolder: return "New Folder";
    case ProductTitle: return "Quorvant";
    case DamagedObjectFile: return "The file %s is damaged and cannot be opened.";
    default: return std::string();
    }
}

std::string DataText::TranslateString(int id)
{
    std::string text = TextById::Get(id);
    if (!text.empty())
        return text;
    if (ResourceModule::LoadString(id, text) && !text.empty())
        return text;
    return English(id);
}

std::string DataText::TranslateNaming(int id, const std::string& file)
{
    std::string text = TranslateString(id);
    const std::string::size_type at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, file);
    return text;
}

} // namespace Quorvant
