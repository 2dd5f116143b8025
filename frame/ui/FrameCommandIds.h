#pragma once
// The menu ids that the main frame's ribbon, menus and keys send, beside the editors' own
// (EditorCommandIds.h). Every one reaches the program as a wxEVT_MENU event of the main frame:
// the document manager hands it to the active view first, then the program object answers.
//
//  - the program's commands (answered by the main program's application object);
//  - the framework's ids of the resource menus and accelerators (57600 onwards);
//  - the view commands that every editing view answers: undo and redo are the framework's
//    57643 and 57644 (not wxID_UNDO/wxID_REDO, which the document manager would take for the
//    document's own command processor), delete is 57632, Esc sends 1234 ("Cancel Current
//    Action"), and the zoom commands are 14515 to 14518;
//  - the task view's commands 14530 to 14539 (TaskView::Command);
//  - the pane toggles, one id per docking pane of the frame, answered by the frame.
namespace Quorvant {

namespace ProgramCommand {
constexpr int OpenDataCenter = 14300;
// The data center, where data are imported and exported.
constexpr int DataImport = 14301;
constexpr int NewTaskDoc = 14305;
constexpr int NewTaskDocFromNesting = 14306;
constexpr int NewPartDoc = 14307;
constexpr int NewPartDocFromDxfDwg = 14308;
constexpr int NewTaskDocFromCcdPhoto = 14309;
// The CAM parameters (the expert library's configurations) of parts and sheets.
constexpr int CamParam = 14310;
constexpr int Save = 14320;
constexpr int SaveAs = 14321;
constexpr int HelpVideo = 14340;
constexpr int HelpFile = 14341;
constexpr int WebSite = 14342;
constexpr int About = 14343;
constexpr int NoAction = 14350;
constexpr int RecentDataFirst = 14351;
constexpr int RecentDataLast = 14361;
constexpr int DefaultTemplates = 14371;
constexpr int TemplateDesigner = 14372;
constexpr int MachinePage = 17040;
constexpr int ExpertPage = 17041;
constexpr int MaterialPage = 17042;
constexpr int Options = 19300;
} // namespace ProgramCommand

namespace FrameworkCommand {
constexpr int New = 57600;
constexpr int Open = 57601;
constexpr int Close = 57602;
constexpr int Save = 57603;
constexpr int SaveAs = 57604;
constexpr int PrintSetup = 57606;
constexpr int RecentFile = 57616;
constexpr int Delete = 57632;
constexpr int Undo = 57643;
constexpr int Redo = 57644;
constexpr int About = 57664;
constexpr int Exit = 57665;
constexpr int ToolbarsAndPanes = 59392;
constexpr int StatusBar = 59393;
} // namespace FrameworkCommand

namespace ViewCommand {
constexpr int CancelAction = 1234;
constexpr int ZoomAll = 14515;
constexpr int ZoomIn = 14516;
constexpr int ZoomOut = 14517;
constexpr int ViewOffset = 14518;
} // namespace ViewCommand

namespace PaneCommand {
// One id per docking pane, in the order the frame made them.
constexpr int First = 39900;
constexpr int Last = 39949;
} // namespace PaneCommand

} // namespace Quorvant
