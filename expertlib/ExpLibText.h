#pragma once
// The user-interface texts of the expert library, by string-table id: the translation of the
// language in force (the process's text-by-id hook, which the translation manager serves), or
// the English text when no translation is known.
#include <string>

namespace Quorvant {

class ExpLibText {
public:
    static constexpr int ProductTitle = 11501;
    static constexpr int Yes = 10550;
    static constexpr int No = 10551;
    static constexpr int CCW = 11010;
    static constexpr int CW = 11011;
    static constexpr int ExpertLibrary = 15001;
    static constexpr int InnerHolesOnly = 15160;
    static constexpr int AllContours = 15161;
    static constexpr int SelectConfigNode = 15242;
    static constexpr int SaveNestChanges = 15255;
    static constexpr int SaveNCChanges = 15290;

    static std::string TranslateString(int id);
    // The English text of the ids above; empty for others.
    static std::string English(int id);
};

} // namespace Quorvant
