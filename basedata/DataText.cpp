/*
 * Turns text ids into user-interface strings and puts file or document names into them.
 * TranslateString asks one source after another, and the naming and question helpers start from
 * its result. FolderName works the other way round: it first matches the stored name against the
 * English table and only then translates.
 */
#include "basedata/DataText.h"

#include "basedata/DataCenterItemWriter.h"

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
    case DamagedSheetOfTask:
        return "The sheet %s is damaged and cannot be opened. It stays in the task as it is, and its file is "
               "not changed when the task is saved.\n\nDo you want to delete the sheet from the task? Its stock is "
               "given back when the task is saved.";
    case DamagedSharedDatabase:
        return "The database %s is damaged, and the program cannot run on it. Restore the databases from the "
               "last backup with the backup program (Data Backup), then start the program again.";
    case SharedDatabaseNotOpened:
        return "The database %s cannot be opened. Check that the file is there and that the database key "
               "setting is right.";
    // An id without a case gives an empty string, which TranslateString then returns as its last
    // resort.
    default: return std::string();
    }
}

std::string DataText::TranslateString(int id)
{
    std::string text = TextById::Get(id);
    if (!text.empty())
        return text;
    // A load that succeeds but yields an empty text also falls through to the English table.
    if (ResourceModule::LoadString(id, text) && !text.empty())
        return text;
    return English(id);
}

std::string DataText::FolderName(int64_t id, const std::string& stored)
{
    const int text = id == DataCenterItemWriter::WorkspaceFolderID     ? MyWorkspace
                     : id == DataCenterItemWriter::PartLibraryFolderID ? PartsLibrary
                                                                       : 0;
    // Folder 123 stored as "My Workspace" is translated, but stored as "Jobs" it shows "Jobs".
    // Folder 500 stored as "My Workspace" also stays as stored, because its text id is 0.
    return text != 0 && stored == English(text) ? TranslateString(text) : stored;
}

std::string DataText::TranslateNaming(int id, const std::string& file)
{
    std::string text = TranslateString(id);
    const std::string::size_type at = text.find("%s");
    // Only the first "%s" is replaced, and by plain search rather than printf formatting, so other
    // percent signs in the text or the file name stay as they are. A text without the mark comes
    // back unchanged.
    if (at != std::string::npos)
        text.replace(at, 2, file);
    return text;
}

std::string DataText::SaveQuestion(const std::string& document)
{
    std::string text = TranslateString(SaveDocumentQuestion);
    const std::string mark = "<WILLBEREPLACED1>";
    // For the document Plan the mark, angle brackets included, becomes "Plan" in double quotes.
    if (const std::string::size_type at = text.find(mark); at != std::string::npos)
        text.replace(at, mark.size(), "\"" + document + "\"");
    return text;
}

} // namespace Quorvant
