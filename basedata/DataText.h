#pragma once
// The user-interface texts this library shows, by string-table id: the translation of the
// language in force (through the process's text-by-id hook, which the translation manager
// serves), or the English text when no translation is known: the resource module's, or
// for the ids below without a module, this library's own.
#include <cstdint>
#include <string>

namespace Quorvant {

class DataText {
public:
    static constexpr int String = 10510;
    static constexpr int Integer = 10511;
    static constexpr int Boolean = 10512;
    static constexpr int Float = 10513;
    static constexpr int Yes = 10550;
    static constexpr int No = 10551;
    static constexpr int LogInfo = 11600;
    static constexpr int LogWarning = 11601;
    static constexpr int LogError = 11602;
    static constexpr int MyWorkspace = 11715;
    static constexpr int PartsLibrary = 11716;
    static constexpr int PartsLibraryComment = 11721;
    static constexpr int NewFolder = 11720;
    static constexpr int ProductTitle = 11501;
    static constexpr int Num = 10530;
    static constexpr int Name = 10531;
    static constexpr int Comment = 10532;
    static constexpr int EnglishColumn = 10600;
    static constexpr int VideoHint = 11581;
    static constexpr int TranslationSaved = 11585;
    static constexpr int SaveTranslationQuestion = 11586;
    // The about box's version lines.
    static constexpr int ApplicationVersion = 11550;
    static constexpr int DatabaseVersion = 11551;
    static constexpr int DriverVersion = 11552;
    static constexpr int PartVersion = 11553;
    static constexpr int TaskVersion = 11554;
    static constexpr int ExpertLibraryVersion = 11555;
    static constexpr int MaterialLibraryVersion = 11556;
    static constexpr int ReportLibraryVersion = 11557;
    // A part, sheet or task file that is cut short, emptied or lacks its template's tables;
    // "%s" is the file.
    static constexpr int DamagedObjectFile = 11560;
    // A sheet of a task whose file is damaged; "%s" is the sheet (its name and file).
    static constexpr int DamagedSheetOfTask = 11561;
    // A shared database that is damaged, and one that cannot be opened; "%s" is the file.
    static constexpr int DamagedSharedDatabase = 11562;
    static constexpr int SharedDatabaseNotOpened = 21095;
    // "Do you want to save document <WILLBEREPLACED1>?"
    static constexpr int SaveDocumentQuestion = 14058;

    static std::string TranslateString(int id);
    // The translation of a text about a file, with the file in place of its "%s".
    static std::string TranslateNaming(int id, const std::string& file);
    // The question asked on closing a modified document, naming it in quotes.
    static std::string SaveQuestion(const std::string& document);
    // The name a data-center folder shows: the two built-in folders (My Workspace, Parts
    // Library) in the language in force while they keep the English name they are created with;
    // every other name as stored.
    static std::string FolderName(int64_t id, const std::string& stored);
    // The English text of the ids above (those used without a resource module); empty for
    // others.
    static std::string English(int id);
};

} // namespace Quorvant
