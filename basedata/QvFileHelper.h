#pragma once
// The files of the installation: the shared databases, the database file of each part, sheet
// and task (its id in decimal + ".db"), the templates new files are copied from, the event
// log, the translation workbook and the nesting log files. Every path lies under the
// folders of QvFolderHelper.
#include <cstdint>
#include <filesystem>

namespace Quorvant {

class QvFileHelper {
public:
    // Data/Main.db and the libraries of Data/CamLib.
    static std::filesystem::path GetMainDBPath();
    static std::filesystem::path GetMacLibDBPath();
    static std::filesystem::path GetExpLibDBPath();
    static std::filesystem::path GetMatLibDBPath();
    static std::filesystem::path GetRptLibDBPath();

    // Data/Part, Data/Sheet and Data/Task: "<id>.db".
    static std::filesystem::path GetPartDBPath(int64_t id);
    static std::filesystem::path GetShtDBPath(int64_t id);
    static std::filesystem::path GetTaskDBPath(int64_t id);

    // The templates of Data/DbTemplate.
    static std::filesystem::path GetPartTplDBPath();
    static std::filesystem::path GetShtTplDBPath();
    static std::filesystem::path GetTaskTplDBPath();
    static std::filesystem::path GetMacLibTplDBPath();
    static std::filesystem::path GetExpLibTplDBPath();
    static std::filesystem::path GetMatLibTplDBPath();
    // The templates of the main database and the report library, checked against at start-up.
    static std::filesystem::path GetMainTplDBPath();
    static std::filesystem::path GetRptLibTplDBPath();
    // The empty exchange databases of the import and export library.
    static std::filesystem::path GetPartExpTplDBPath();
    static std::filesystem::path GetTaskTplDbPath_4_export();
    static std::filesystem::path GetExpLibExpTplDBPath();
    static std::filesystem::path GetMatLibExpTplDBPath();
    static std::filesystem::path GetDBExpTplDBPath();

    // Journal/Event.log.
    static std::filesystem::path GetLogFilePath();
    // Resource/TranslationLib.xlsx.
    static std::filesystem::path GetTranslationLibPath();

    // Copy the template to the object's file. False when the template is missing, the copy
    // fails, or the file exists already: an existing file is never overwritten (the caller
    // then draws a new id).
    static bool CreateEmptyPrtDB(int64_t id);
    static bool CreateEmptyShtDB(int64_t id);
    static bool CreateEmptyTaskDB(int64_t id);
    // Delete the object's file; false when there was none or it could not be deleted.
    static bool DeletePrtDB(int64_t id);
    static bool DeleteShtDB(int64_t id);
    static bool DeleteTaskDB(int64_t id);

    // Journal/NestLog/log_NNNN.txt with the first number from 0001 to 9998 whose file does not
    // exist; the NestLog folder is made when missing (the Journal folder must exist). Empty when
    // all 9998 exist or the folder cannot be made.
    static std::filesystem::path FindAvailableNestLogFilePath();
};

} // namespace Quorvant
