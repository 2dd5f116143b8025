#pragma once
// The fixed folders of the installation, all beside the running program: Data, Option,
// Cache, Journal, Help and Resource. The program folder is the folder of the program file
// (PathHelper::GetCurModulePath), so every library of a process resolves to the folder of the
// program that loaded it. Tests point it elsewhere with SetProductPath.
#include <filesystem>

namespace Quorvant {

class QvFolderHelper {
public:
    // The program folder.
    static std::filesystem::path GetProductPath();
    static std::filesystem::path GetDataPath();
    // The options file of the options library and the database key setting live here.
    static std::filesystem::path GetOptionPath();
    // Cache: the temporary files of every subsystem.
    static std::filesystem::path GetTempPath();
    // Journal: the event log, the backup date and the nesting logs.
    static std::filesystem::path GetLogPath();
    static std::filesystem::path GetHelpPath();
    static std::filesystem::path GetResourcePath();

    // Overrides the program folder for the whole process (tests); an empty path goes back to
    // the program file's folder.
    static void SetProductPath(const std::filesystem::path& folder);
};

} // namespace Quorvant
