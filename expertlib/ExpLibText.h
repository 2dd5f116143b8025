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
    // Lead names: the lead-in list, then the lead-out list (the lookup texts by type).
    static constexpr int LeadInLine = 15082;
    static constexpr int LeadInTwoLines = 15083;
    static constexpr int LeadInLineArc = 15084;
    static constexpr int LeadInHook = 15085;
    static constexpr int LeadInNone = 15086;
    static constexpr int LeadOutLine = 15088;
    static constexpr int LeadOutArc = 15089;
    static constexpr int LeadOutLineArc = 15090;
    static constexpr int LeadOutNone = 15091;
    // Corner names, by corner type 0 to 4.
    static constexpr int CornerNone = 15092;
    static constexpr int CrossCorner = 15093;
    static constexpr int RadiusCorner = 15094;
    static constexpr int TabCorner = 15095;
    static constexpr int LoopCorner = 15096;
    static constexpr int CutOn = 15145;
    static constexpr int CutAuto = 15146;
    static constexpr int CornerShapeHint = 15278;
    // The tabs of the micro-joint rule page (15071 to 15073) and the lead rule page.
    static constexpr int Range1 = 15071;
    static constexpr int Range2 = 15072;
    static constexpr int Range3 = 15073;
    static constexpr int InternalGeometry = 15080;
    static constexpr int ExternalGeometry = 15081;
    static constexpr int PierceClickHint = 15268;

    static std::string TranslateString(int id);
    // The English text of the ids above; empty for others.
    static std::string English(int id);
};

} // namespace Quorvant
