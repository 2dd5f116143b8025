/*
 * Shows one sheet of a task at a time and runs the task's commands on it. FillSheetList rebuilds
 * the list box from the document and keeps the shown sheet or turns to ShowSheet, which drops the
 * old editor host, builds a new one and connects its handlers. Sheets are added and deleted
 * through the document, whose UpdateAllViews comes back as OnUpdate and so to FillSheetList.
 * DropHost takes down only the editor, while ReleaseSheet also forgets the sheet and has to run
 * before the document deletes its views.
 */
#include "frame/ui/TaskView.h"

#include "basedata/DataBaseMgr.h"
#include "cutsequence/editor/SeqActionType.h"
#include "expertlib/ParamConfigLoader.h"
#include "frame/ui/CMainFrame.h"
#include "frame/ui/ReportPrintWnd.h"
#include "frame/ui/SheetEditorHost.h"
#include "frame/ui/TaskDocument.h"
#include "frame/ui/TaskFrame.h"
#include "materiallib/MatLibLoader.h"
#include "options/ImpExpConfig.h"
#include "options/QVOptionInfo.h"
#include "reporttemplate/storage/ReportTplLoader.h"
#include "sheet/PartLabelPageBuilder.h"
#include "sheet/SheetProcessor.h"
#include "sheet/ShtPageBuilder.h"
#include "sheet/ui/RemnantMatInfoDlg.h"
#include "sheet/ui/ResetSequenceDlg.h"
#include "sheet/ui/SheetInfoDlg.h"
#include "uilib/ui/QvMessageBox.h"
#include "utility/TextById.h"

#include <wx/app.h>
#include <wx/glcanvas.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>

namespace Quorvant {

wxIMPLEMENT_DYNAMIC_CLASS(TaskView, HostView);

namespace {

wxFrame* MainFrame()
{
    if (CMainFrame* frame = CMainFrame::GetCurrent())
        return frame;
    // Without a CMainFrame the application's top window serves if it is a wxFrame; otherwise the
    // result is null and the dialogs get no parent.
    return wxTheApp ? dynamic_cast<wxFrame*>(wxTheApp->GetTopWindow()) : nullptr;
}

wxString TaskViewText(int id)
{
    return wxString::FromUTF8(TextById::Get(id));
}

void Tell(const wxString& text, unsigned int icon)
{
    QvMessageBox(MainFrame(), text, TaskViewText(TaskDocument::CaptionText), MB_OK | icon);
}

} // namespace

TaskView::TaskView()
{
    // One binding covers the consecutive IDs 14530 to 14539, both ends included. A new command has
    // to lie between the first and the last of them and needs a case in OnCommand.
    Bind(wxEVT_MENU, &TaskView::OnCommand, this, NewSheetCommand, PrintLabelsCommand);
}

TaskView::~TaskView()
{
    // Does nothing after a regular close, where ReleaseSheet has already dropped the host.
    DropHost();
}

wxFrame* TaskView::MakeFrame(wxDocument* document)
{
    return new TaskFrame(document, this);
}

bool TaskView::OnCreate(wxDocument* document, long flags)
{
    if (!HostView::OnCreate(document, flags))
        return false;
    if (auto* frame = dynamic_cast<TaskFrame*>(GetFrame()))
        frame->GetSheetChoice()->Bind(wxEVT_LISTBOX, &TaskView::OnSheetChosen, this);
    // No sheet is shown yet, so this opens the first one if the task has any.
    FillSheetList();
    return true;
}

bool TaskView::OnClose(bool deleteWindow)
{
    // The document decides (a modified task asks); the frame goes with the view.
    if (!HostView::OnClose(deleteWindow))
        return false;
    // A refused close returns before this and keeps the sheet and its editor open.
    ReleaseSheet();
    return true;
}

void TaskView::ReleaseSheet()
{
    DropHost();
    m_sheet.reset();
}

void TaskView::OnUpdate(wxView*, wxObject*)
{
    // Sender and hint are ignored: the list is rebuilt on every update, but the editor of a sheet
    // that is still in the task is left alone.
    FillSheetList();
}

TaskDocument* TaskView::GetTaskDocument() const
{
    return dynamic_cast<TaskDocument*>(GetDocument());
}

void TaskView::FillSheetList()
{
    TaskDocument* document = GetTaskDocument();
    auto* frame = dynamic_cast<TaskFrame*>(GetFrame());
    if (!document || !frame)
        return;
    const SheetListPtr& sheets = document->GetTask()->GetSheetList();
    wxListBox* list = frame->GetSheetChoice();
    list->Clear();
    int shown = -1;
    for (size_t i = 0; i < sheets->size(); ++i) {
        list->Append(wxString::FromUTF8((*sheets)[i]->GetName()));
        // Compared by pointer, so sheets of the same name are told apart, and a sheet object of
        // another task does not count as the one shown.
        if ((*sheets)[i] == m_sheet)
            shown = static_cast<int>(i);
    }
    // With A, B and C listed and C shown, removing A moves only the selection, from 2 to 1;
    // removing C shows A instead. SetSelection sends no list event, so this does not lead back
    // into OnSheetChosen.
    if (shown >= 0)
        list->SetSelection(shown);
    else if (!sheets->empty())
        ShowSheet(0);
    else
        DropHost();
}

void TaskView::ShowSheet(size_t index)
{
    TaskDocument* document = GetTaskDocument();
    auto* frame = dynamic_cast<TaskFrame*>(GetFrame());
    if (!document || !frame || index >= document->GetTask()->GetSheetList()->size())
        return;
    const SheetPtr sheet = (*document->GetTask()->GetSheetList())[index];
    frame->GetSheetChoice()->SetSelection(static_cast<int>(index));
    // Choosing the sheet already shown keeps its editor and the state in it. The host is tested
    // too, because DropHost leaves m_sheet set.
    if (sheet == m_sheet && m_host)
        return;
    DropHost();
    m_sheet = sheet;
    DataBaseMgr* const databases = DataBaseMgr::GetInstance();
    const auto matLib = databases->GetMatLibDBConnect();
    const auto expLib = databases->GetExpLibDBConnect();
    // A library that is not connected leaves its entry null, and the host is still built with the
    // sheet's own parts and sequences.
    SheetEditorHost::Sheet content{matLib ? MatLibLoader::LoadMatSize(matLib, sheet->GetMatSizeID()) : IMaterialSizePtr(),
                                   sheet->GetPartPmts(), sheet->GetPartInsts(),
                                   expLib ? ParamConfigLoader::LoadParamConfig(expLib, sheet->GetParamConfigID())
                                          : ParamConfigPtr(),
                                   sheet->GetCutSeqs()};
    m_host = std::make_unique<SheetEditorHost>(frame->GetSheetArea(), MainFrame(), std::move(content), document);
    // The host's own view is the current one from now on (the sheet's messages go to it), so
    // the menu's task commands reach this view through it.
    if (wxView* docView = m_host->GetDocView())
        docView->Bind(wxEVT_MENU, &TaskView::OnCommand, this, NewSheetCommand, PrintLabelsCommand);
    // The sheet's commands that reach this view (its frame was active) go to the host too.
    m_host->BindCommands(this);
    // The sheet's times as its report computes them, shown while its cutting is simulated.
    m_host->SetPathTimes([sheet] {
        // The builder is made anew on each call, so the times are computed from the sheet as it is
        // then. The captured pointer keeps the sheet alive for as long as the host may ask.
        ShtPageBuilder report(sheet, std::string());
        wxString text;
        const std::pair<int, tagBindItemType> times[] = {
            {CutTimeText, BIND_CUT_TIME}, {RapidTimeText, BIND_RAPID_MOVE_TIME}, {TotalTimeText, BIND_TOTAL_TIME}};
        // The result is one line, the three label and value pairs set apart by three spaces.
        for (const auto& [label, item] : times)
            text << (text.empty() ? "" : "   ") << TaskViewText(label) << ": "
                 << wxString::FromUTF8(report.GetFieldValue(item));
        return text;
    });
    // An edit of the sheet is saved with the task.
    m_host->SetChangeHandler([document, sheet] {
        // The sheet's flag marks what changed, and the document's flag makes the change count when
        // closing. The document is held by a plain pointer, which relies on the host being dropped
        // before the document goes.
        sheet->SetModified(1);
        document->Modify(true);
    });
    frame->GetSheetArea()->GetSizer()->Add(m_host->GetContainer(), 1, wxEXPAND);
    // Adding to a sizer does not arrange anything by itself; without this the container would keep
    // its initial size until the next resize.
    frame->GetSheetArea()->Layout();
}

void TaskView::DropHost()
{
    if (!m_host)
        return;
    // Fetched while the host still exists, because the container is destroyed only after it.
    wxWindow* container = m_host->GetContainer();
    // The handlers bound to this view lead into the host, so they have to go before it does.
    m_host->UnbindCommands(this);
    // The view's window first: its commands leave the undo lists with it.
    if (wxGLCanvas* view = m_host->GetView())
        view->Destroy();
    m_host.reset();
    if (container)
        container->Destroy();
}

void TaskView::OnSheetChosen(wxCommandEvent& event)
{
    // A list event without a selection carries -1, which as a size_t would turn into a huge index.
    if (event.GetSelection() >= 0)
        ShowSheet(static_cast<size_t>(event.GetSelection()));
}

void TaskView::OnCommand(wxCommandEvent& event)
{
    // Events arrive from this view and from the host's document view, both bound to this method.
    // The results of the calls are dropped here; they serve direct callers.
    switch (event.GetId()) {
    case NewSheetCommand: NewSheet(); break;
    case AutoSequenceCommand: AutoSequence(); break;
    case ViewNcCommand: ViewNC(); break;
    case SendNcCommand: SendToController(); break;
    case PreviewSheetReportCommand: SheetReport(true); break;
    case PrintSheetReportCommand: SheetReport(false); break;
    case RemnantCommand: Remnant(); break;
    case DeleteSheetCommand: DeleteCurrentSheet(); break;
    case PreviewLabelsCommand: SheetReport(true, ReportKind::PartLabels); break;
    case PrintLabelsCommand: SheetReport(false, ReportKind::PartLabels); break;
    default: event.Skip();
    }
}

bool TaskView::NewSheet()
{
    TaskDocument* document = GetTaskDocument();
    if (!document)
        return false;
    SheetInfoDlg dialog(MainFrame());
    if (dialog.ShowModal() != wxID_OK)
        return false;
    const SheetPtr sheet = dialog.GetSheet();
    if (!sheet)
        return false;
    document->AddSheet(sheet);
    // AddSheet has already updated the list, but that keeps the sheet shown before. The new one is
    // last: with two sheets before, the size is now 3 and its index 2. A task's first sheet is
    // already shown by the update, and this call then changes nothing.
    ShowSheet(document->GetTask()->GetSheetList()->size() - 1);
    return true;
}

bool TaskView::AddPart(int64_t partId)
{
    if (!m_host)
        return false;
    // True means that the placing has started, not that the part is on the sheet yet.
    m_host->AddPartPmt(partId);
    return true;
}

int TaskView::AutoSequence()
{
    // Only a sheet is required, not a host. If there is a view it is redrawn even after a cancel.
    if (!m_sheet)
        return 0;
    ResetSequenceDlg dialog(MainFrame());
    dialog.Init(m_sheet);
    const int result = dialog.ShowModal();
    // The order made is shown: the sequences drawn with their numbers and listed in the
    // sequence pane, the sequence selection in force.
    if (m_host && result == wxID_OK)
        m_host->SetSequenceAction(SELECT_CUT_SEQUENCE);
    else if (m_host && m_host->GetView())
        m_host->GetView()->Refresh(false);
    return result;
}

bool TaskView::ViewNC()
{
    if (!m_sheet || !m_host)
        return false;
    // A new generation replaces the rows edited by hand: asked first; No shows the code as
    // it stands.
    if (const std::shared_ptr<NCCodeData> code = m_host->GetNcCode(); code && code->GetEditedRowCount() > 0) {
        wxString text = TaskViewText(ReplaceNcEditsText);
        // False limits each call to the first "%s" left, so the name fills the first and the row
        // count the second, as in "Plate" and 3.
        text.Replace("%s", "\"" + wxString::FromUTF8(m_sheet->GetName()) + "\"", false);
        text.Replace("%s", wxString::Format("%d", code->GetEditedRowCount()), false);
        if (QvMessageBox(MainFrame(), text, TaskViewText(TaskDocument::CaptionText), MB_YESNO | MB_ICONQUESTION)
            != IDYES) {
            m_host->TakeNcPane();
            m_host->SetNCDisplay(true);
            // False means that no code was generated, although the NC display is now on with the
            // edited rows kept.
            return false;
        }
    }
    SheetProcessor::ViewNC(m_sheet, m_host->GetNCEditor());
    m_host->SetNCDisplay(true);
    return true;
}

void TaskView::SendToController()
{
    // Works on a chosen NC file rather than on the sheet shown, so no sheet is needed.
    SheetProcessor::SendNcCode2WeiHongCNC();
}

ReportPrintWnd* TaskView::MakeSheetReport(ReportKind kind)
{
    if (!m_sheet)
        return nullptr;
    const bool labels = kind == ReportKind::PartLabels;
    const QVOptionInfoPtr options = QVOptionInfo::GetInstance();
    const ImpExpConfig* config = options ? options->GetImpExpConfig().get() : nullptr;
    // The kind picks between the two default templates of the options; without a configuration the
    // ID is -1.
    const int64_t templateID = !config ? -1 : labels ? config->GetDftLabelTplID() : config->GetDftSheetRptTplID();
    const ReportTplPtr tpl = ReportTplLoader::LoadReportTpl(templateID);
    if (!tpl) {
        Tell(TaskViewText(NoDefaultTemplateText) + "\n" + TaskViewText(ChooseTemplateText), MB_ICONWARNING);
        return nullptr;
    }
    // Labels of a sheet with no part on it would be an empty page.
    if (labels && (!m_sheet->GetPartPmts() || m_sheet->GetPartPmts()->GetPartCount() == 0)) {
        wxString text = TaskViewText(NoLabelledPartText);
        text.Replace("%s", "\"" + wxString::FromUTF8(m_sheet->GetName()) + "\"");
        Tell(text, MB_ICONWARNING);
        return nullptr;
    }
    // A label page that would print no label showing anything is named to the user with its
    // reason before printing starts, after the template it comes from (the default one of the
    // options, which need not be the one last drawn); a template of such pages alone prints
    // nothing.
    if (const ReportTplPageListPtr pages = tpl->GetReportTplPageList()) {
        wxString why;
        size_t blank = 0;
        for (const ReportTplPagePtr& page : *pages) {
            // The reason is also the ID of its text, and 0 means there is nothing to report. Null
            // entries and pages of other types get 0, so they do not count as blank. The page type
            // decides, not the kind of report asked for.
            const int reason = page && page->GetTplPageType() == TPL_PAGE_LABEL
                                   ? PartLabelPageBuilder::WhyNothingPrints(*page)
                                   : 0;
            if (!reason)
                continue;
            ++blank;
            wxString text = TaskViewText(reason);
            text.Replace("%s", "\"" + wxString::FromUTF8(page->GetName()) + "\"");
            why << (why.empty() ? "" : "\n") << text;
        }
        if (!why.empty()) {
            wxString from = TaskViewText(LabelTemplateText);
            from.Replace("%s", "\"" + wxString::FromUTF8(tpl->GetName()) + "\"");
            Tell(from + "\n" + why, MB_ICONWARNING);
        }
        // One blank page out of three gives the warning and still a report; three out of three end
        // here. The first test is for an empty page list, where 0 would equal 0 and the report
        // would end without a message.
        if (blank > 0 && blank == pages->size())
            return nullptr;
    }
    TaskDocument* document = GetTaskDocument();
    const ReportDataPtr report =
        SheetProcessor::GenerateSheetRpt(m_sheet, document ? document->GetTask()->GetName() : std::string(), tpl);
    if (!report)
        return nullptr;
    // The former report window is destroyed only here, so a call that failed above leaves it in
    // place.
    m_report = std::make_unique<ReportPrintWnd>(report, m_sheet->GetName());
    return m_report.get();
}

bool TaskView::SheetReport(bool preview, ReportKind kind)
{
    ReportPrintWnd* report = MakeSheetReport(kind);
    if (!report)
        return false;
    if (preview)
        report->PreviewData();
    else
        report->PrintData();
    // True means that the report was built and handed on; how the preview or printing ended is not
    // passed back.
    return true;
}

int TaskView::Remnant()
{
    if (!m_sheet)
        return 0;
    RemnantMatInfoDlg dialog(MainFrame());
    dialog.Init(m_sheet);
    const int result = dialog.ShowModal();
    // Only the dialog's save result brings up the message; any other is just returned.
    if (result == RemnantMatInfoDlg::SaveID)
        Tell(TaskViewText(RemnantSavedText), MB_ICONINFORMATION);
    return result;
}

bool TaskView::DeleteCurrentSheet()
{
    TaskDocument* document = GetTaskDocument();
    if (!document || !m_sheet)
        return false;
    // The ID is read first, because ReleaseSheet empties m_sheet. Releasing before the deletion
    // closes the editor while its sheet is still in the task, and the update that follows then
    // shows the first remaining sheet, if any.
    const int64_t id = m_sheet->GetID();
    ReleaseSheet();
    return document->DeleteSheet(id);
}

} // namespace Quorvant
