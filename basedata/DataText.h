#pragma once
// The user-interface texts this library shows, by string-table id: the translation of the
// language in force (through the process's text-by-id hook, which the translation manager
// serves), or the English text when no translation is known.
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

    static std::string TranslateString(int id);
    // The English text of the ids above; empty for others.
    static std::string English(int id);
};

} // namespace Quorvant
