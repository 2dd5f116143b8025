#pragma once
// The view of a task: a TaskFrame in the main frame's notebook whose sheet list chooses the
// sheet shown, hosted by SheetEditorHost (layout editor, sequence editor and NC simulation
// editor over one viewport, the panes of the main frame). The task's commands act on the
// sheet shown; each is a menu command of the frame and a call of its own:
//  - new sheet: "Sheet Information" (SheetInfoDlg, CreateSheet), the sheet added and shown;
//  - add part: the sheet editor's add-part action for the part (placed by clicks);
//  - automatic sequencing: "Reset All Sequences" (ResetSequenceDlg) on the sheet;
//  - NC: the sheet's NC code into the NC pane (SheetProcessor::ViewNC), the view showing the
//    NC simulation; the pane's save command writes the NC file;
//  - send: an NC file chosen and handed to the controller (SendNcCode2WeiHongCNC);
//  - sheet report and part labels: the report of the default sheet-report or label template
//    of the options, previewed or printed through ReportPrintWnd (no template: a warning);
//  - remnant: "Remnant Material Info", and 16552 when it saved (1011);
//  - delete sheet: the sheet's file and its stock back (TaskDocument::DeleteSheet).
#include "frame/ui/HostView.h"
#include "sheet/Sheet.h"

#include <cstdint>
#include <memory>

class wxCommandEvent;

namespace Quorvant {

class ReportPrintWnd;
class SheetEditorHost;
class TaskDocument;

class TaskView : public HostView {
public:
    // The commands of the task view.
    enum Command : int {
        NewSheetCommand = 14530,
        AutoSequenceCommand,
        ViewNcCommand,
        SendNcCommand,
        PreviewSheetReportCommand,
        PrintSheetReportCommand,
        RemnantCommand,
        DeleteSheetCommand,
        PreviewLabelsCommand,
        PrintLabelsCommand,
    };
    // Which default template of the options a sheet report is built from.
    enum class ReportKind { SheetReport, PartLabels };
    static constexpr int RemnantSavedText = 16552;
    // Asked before a new generation replaces the NC rows edited by hand ("%s" the sheet,
    // "%s" how many rows).
    static constexpr int ReplaceNcEditsText = 18516;
    // "Please set the default report template." (a sheet report or part labels without one)
    static constexpr int NoDefaultTemplateText = 17325;
    // Where it is chosen, said after it.
    static constexpr int ChooseTemplateText = 17338;
    // The label template that a label page's reason for printing nothing comes from, and the
    // sheet without a part to label.
    static constexpr int LabelTemplateText = 17329;
    static constexpr int NoLabelledPartText = 17337;
    // "Cut Time", "Rapid Movement Time", "Total Time"
    static constexpr int CutTimeText = 17351;
    static constexpr int RapidTimeText = 17352;
    static constexpr int TotalTimeText = 17494;

    TaskView();
    ~TaskView() override;

    bool OnCreate(wxDocument* document, long flags) override;
    bool OnClose(bool deleteWindow) override;
    void OnUpdate(wxView* sender, wxObject* hint) override;

    TaskDocument* GetTaskDocument() const;
    // The sheet shown; empty without one.
    SheetPtr GetCurrentSheet() const { return m_sheet; }
    // Shows the task's sheet of that index (nothing past the end).
    void ShowSheet(size_t index);
    SheetEditorHost* GetSheetHost() const { return m_host.get(); }
    // Closes the sheet view: the host goes with its document view (before the document
    // deletes its views, which would take the host's own).
    void ReleaseSheet();

    // The commands; false (or the dialog's result) when nothing was done.
    bool NewSheet();
    bool AddPart(int64_t partId);
    int AutoSequence();
    bool ViewNC();
    void SendToController();
    // Builds the report of the sheet from the default template of the kind; null (after a
    // warning) without a sheet or a template. The window lives until the next report or the
    // view's end.
    ReportPrintWnd* MakeSheetReport(ReportKind kind = ReportKind::SheetReport);
    bool SheetReport(bool preview, ReportKind kind = ReportKind::SheetReport);
    int Remnant();
    bool DeleteCurrentSheet();

protected:
    wxFrame* MakeFrame(wxDocument* document) override;

private:
    void FillSheetList();
    void DropHost();
    void OnCommand(wxCommandEvent& event);
    void OnSheetChosen(wxCommandEvent& event);

    SheetPtr m_sheet;
    std::unique_ptr<SheetEditorHost> m_host;
    std::unique_ptr<ReportPrintWnd> m_report;

    wxDECLARE_DYNAMIC_CLASS(TaskView);
};

} // namespace Quorvant
