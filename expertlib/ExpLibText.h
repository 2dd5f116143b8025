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
    // Column headings and texts of the tool, NC and configuration pages.
    static constexpr int Num = 10530;
    static constexpr int Name = 10531;
    static constexpr int Value = 10540;
    static constexpr int Size = 10544;
    static constexpr int Color = 10545;
    static constexpr int Enable = 10552;
    static constexpr int SaveExpertLibraryTask = 15010;
    static constexpr int NewConfiguration = 15051;
    static constexpr int InternalGeometry = 15080;
    static constexpr int ExternalGeometry = 15081;
    static constexpr int NewTool = 15140;
    static constexpr int LoopWidth = 15141;
    static constexpr int LoopHeight = 15142;
    static constexpr int Tool = 15143;
    static constexpr int CutOffset = 15144;
    static constexpr int LayerName = 15147;
    static constexpr int SelectMachineNote = 15310;
    static constexpr int SelectAMachine = 15311;
    static constexpr int MachineHasItem = 15312;
    static constexpr int DeleteToolQuestion = 15320;
    static constexpr int CannotDeleteDefaultTool = 15321;
    static constexpr int DeleteRuleQuestion = 15322;
    static constexpr int SaveToolChanges = 15323;
    static constexpr int ToolNameExists = 15326;
    static constexpr int ToolInUse = 15327;
    // The texts of the configuration page's eight rule kinds, their store questions and the
    // log texts after a store.
    static constexpr int LeadAssignment = 15060;
    static constexpr int PierceAssignment = 15061;
    static constexpr int MicroJointAssignment = 15062;
    static constexpr int CornerAssignment = 15063;
    static constexpr int SequenceSetting = 15064;
    static constexpr int NcConfig = 15065;
    static constexpr int NestParam = 15066;
    static constexpr int ToolAssignment = 15067;
    static constexpr int SaveLeadChanges = 15260;
    static constexpr int SavePierceChanges = 15265;
    static constexpr int SaveMicroJointChanges = 15270;
    static constexpr int SaveCornerChanges = 15275;
    static constexpr int SaveSequenceChanges = 15285;
    static constexpr int NestChangesSaved = 15257;
    static constexpr int LeadChangesSaved = 15262;
    static constexpr int ToolChangesSaved = 15263;
    static constexpr int PierceChangesSaved = 15267;
    static constexpr int MicroJointChangesSaved = 15272;
    static constexpr int CornerChangesSaved = 15277;
    static constexpr int SequenceChangesSaved = 15287;
    static constexpr int NCChangesSaved = 15292;
    // "%s": the configuration's name.
    static constexpr int ConfigSaveFailed = 15294;
    // The tabs of the micro-joint rule page (15071 to 15073); the pierce page's hint.
    static constexpr int Range1 = 15071;
    static constexpr int Range2 = 15072;
    static constexpr int Range3 = 15073;
    static constexpr int PierceClickHint = 15268;

    static std::string TranslateString(int id);
    // The English text of the ids above, else that of the resource module's string table
    // when it is loaded; empty for others.
    static std::string English(int id);
};

} // namespace Quorvant
