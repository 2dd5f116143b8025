/*
 * Builds the designer's main window and sends its commands to whoever carries them out. Ribbon
 * clicks are turned into menu events and processed by the frame, where the framework offers them
 * to the current view first and then to the frame's own bindings, which end in RunCommand. The
 * undo and redo drop-downs go straight to the active view instead. Pages are opened through the
 * document manager's one template, and the two methods for unsaved pages work as a pair across
 * runs: one writes the recovery copies, the other offers them at the next start.
 */
#include "templatedesign/designer/ui/CMainFrame.h"

#include "templatedesign/designer/TplDesignerCommands.h"
#include "templatedesign/designer/TplPageCopies.h"
#include "templatedesign/designer/ui/CtplDesignDoc.h"
#include "templatedesign/designer/ui/CtplDesignView.h"

#include "basedata/DataText.h"
#include "basedata/LogMgr.h"
#include "reportconfig/ui/TplDesignConfigDlg.h"
#include "reporttemplate/dialogs/ui/ReportTplDlg.h"
#include "uilib/ui/QvMessageBox.h"
#include "uilib/ui/QvMessageEvent.h"
#include "uilib/ui/RibbonGroupsPanel.h"
#include "uilib/ui/RibbonHover.h"
#include "uilib/ui/RibbonPopupClose.h"
#include "utility/MessageChannel.h"
#include "utility/MultiLanguageMgr.h"
#include "utility/ui/ResourceUi.h"

#include <wx/menu.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/sizer.h>

namespace Quorvant {

namespace {

wxString Text(int id)
{
    // The program's texts are UTF-8; a plain conversion to wxString would read them in the
    // encoding of the current locale.
    return wxString::FromUTF8(DataText::TranslateString(id));
}

} // namespace

CMainFrame::CMainFrame(wxDocManager* manager)
    : CMainFrameBase(manager, nullptr, wxID_ANY, Text(128), wxDefaultPosition, wxSize(1024, 720))
{
    // Has to come before the sizer is filled, since m_ribbon is null until this call.
    BuildRibbon();
    CreateStatusBar(1);
    SetStatusText(wxString());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_ribbon, 0, wxEXPAND);
    // The client window is the notebook with the page tabs; its proportion of 1 gives it the
    // height that the ribbon leaves.
    sizer->Add(GetClientWindow(), 1, wxEXPAND);
    SetSizer(sizer);

    wxAcceleratorEntry keys[3];
    // Ctrl+S sends the framework's own id, so the document manager calls the document's Save,
    // while the ribbon's button sends kSave and goes through RunCommand. Both end in SaveTplPage.
    keys[0].Set(wxACCEL_CTRL, 'S', wxID_SAVE);
    keys[1].Set(wxACCEL_CTRL, 'Z', TplDesignerCommands::kUndo);
    keys[2].Set(wxACCEL_CTRL, 'Y', TplDesignerCommands::kRedo);
    SetAcceleratorTable(wxAcceleratorTable(3, keys));

    Bind(wxEVT_QV_MESSAGE, [this](QvMessageEvent& event) {
        // Other numbers are skipped so that handlers elsewhere can still take them.
        if (event.GetMessageNumber() != kStatusTextMessage) {
            event.Skip();
            return;
        }
        // The event carries only the address of a std::string, so the sender must keep that string
        // alive until this handler has run. The text is converted here and no pointer is kept.
        SetStatusText(wxString::FromUTF8(*reinterpret_cast<const std::string*>(event.GetLParam())));
    });
    Bind(wxEVT_MENU, &CMainFrame::OnMenu, this, TplDesignerCommands::kSave);
    // Binds the whole id range; OnMenu passes on an id in it that RunCommand does not know. Undo
    // and redo are not bound here because the view of the active page handles them.
    Bind(wxEVT_MENU, &CMainFrame::OnMenu, this, TplDesignerCommands::kPreference, TplDesignerCommands::kOpenPage);
    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
}

void CMainFrame::BuildRibbon()
{
    m_ribbon = new wxRibbonBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxRIBBON_BAR_FLOW_HORIZONTAL | wxRIBBON_BAR_SHOW_PAGE_LABELS | wxRIBBON_BAR_ALWAYS_SHOW_TABS |
                                   wxRIBBON_BAR_SHOW_PANEL_EXT_BUTTONS);
    ForgetStaleRibbonHover(m_ribbon);
    const wxBitmap small = ResourceUi::LoadBitmap(TplDesignerCommands::kSmallImages);
    const wxBitmap large = ResourceUi::LoadBitmap(TplDesignerCommands::kLargeImages);
    auto* page = new wxRibbonPage(m_ribbon, wxID_ANY, Text(TplDesignerCommands::kCategoryText));

    // The quick buttons stay in view as the other panels do (none collapses to its button).
    auto* quick = new wxRibbonPanel(page, wxID_ANY, wxString(), wxNullBitmap, wxDefaultPosition, wxDefaultSize,
                                    wxRIBBON_PANEL_DEFAULT_STYLE | wxRIBBON_PANEL_NO_AUTO_MINIMISE);
    auto* quickBar = new wxRibbonButtonBar(quick);
    // Counts the cells of the picture strip, so the buttons must stand in the table in the same
    // order as their pictures in the strip.
    int image = 0;
    // The pictures are 16 pixels in both sizes: without a small picture the toolkit halves the
    // large one and sizes the rows of the small layout to it, so that the labels overlap.
    for (const TplRibbonButton& button : TplDesignerCommands::QuickAccessButtons()) {
        const wxBitmap bitmap = ResourceUi::StripCell(small, image++, 16);
        // A hybrid button has two parts: the picture raises the click event, the arrow the
        // drop-down event that OnRibbonDropDown answers. Save has no list to show and stays a
        // normal button.
        quickBar->AddButton(button.command, Text(button.textId), bitmap, bitmap, wxNullBitmap, wxNullBitmap,
                            button.command == TplDesignerCommands::kSave ? wxRIBBON_BUTTON_NORMAL
                                                                         : wxRIBBON_BUTTON_HYBRID);
    }

    // The large strip is numbered on its own, from zero, and the count runs on from panel to
    // panel. If the first panel has 4 buttons, the second one starts at cell 4; a button added in
    // the middle of the table therefore shifts the pictures of all that follow.
    image = 0;
    for (const TplRibbonPanel& panel : TplDesignerCommands::Panels()) {
        // Each group of buttons between two separators is a group of the panel: where the page
        // lacks room the groups give way one by one before the panel collapses to its button.
        auto* ribbonPanel = new RibbonGroupsPanel(page, Text(panel.textId));
        // The drawing tools are told apart by their names: they keep them, and the other
        // panels give way to pictures alone (their names as tips) rather than collapse to one
        // button.
        if (panel.textId == TplDesignerCommands::kDrawPanelText)
            ribbonPanel->KeepLabels();
        else
            ribbonPanel->StayOpen();
        wxRibbonButtonBar* bar = nullptr;
        for (const TplRibbonButton& button : panel.buttons) {
            // The first button opens a group even without a separator before it, as there is no
            // bar yet to put it in.
            if (!bar || button.separatorBefore) {
                bar = ribbonPanel->AddGroup();
                CloseOpenedPanelOnClick(bar);
            }
            ribbonPanel->AddButton(bar, button.command, Text(button.textId), ResourceUi::StripCell(large, image++, 32));
        }
    }
    // The toolkit works out sizes and layout here, so it has to follow the last button added.
    m_ribbon->Realize();
    // Button bar events travel up through the parent windows, so one binding on the ribbon serves
    // the bars of every panel.
    m_ribbon->Bind(wxEVT_RIBBONBUTTONBAR_CLICKED, &CMainFrame::OnRibbonClick, this);
    m_ribbon->Bind(wxEVT_RIBBONBUTTONBAR_DROPDOWN_CLICKED, &CMainFrame::OnRibbonDropDown, this);
}

wxDocManager* CMainFrame::CreateDocManager()
{
    auto* manager = new wxDocManager;
    manager->SetMaxDocsOpen(1000);
    // The template registers itself with the manager, which then owns it; hence the pointer is not
    // kept. It creates documents and views through the class information given here, so both
    // classes need their dynamic class macros and a default constructor.
    new wxDocTemplate(manager, "Template Page", wxString(), wxString(), wxString(), "CtplDesignDoc", "CtplDesignView",
                      wxCLASSINFO(CtplDesignDoc), wxCLASSINFO(CtplDesignView));
    return manager;
}

CtplDesignView* CMainFrame::GetActiveDesignView() const
{
    // A null current view stays null through the cast, so callers must check the result when no
    // tab is open.
    return dynamic_cast<CtplDesignView*>(GetDocumentManager()->GetCurrentView());
}

void CMainFrame::OnRibbonClick(wxRibbonButtonBarEvent& event)
{
    // Sent again as a menu event so that the ribbon takes the same way as the accelerators: an
    // undo click reaches the active view's OnCommand, a click on New Page finds no taker there and
    // comes to OnMenu.
    wxCommandEvent command(wxEVT_MENU, event.GetId());
    command.SetEventObject(this);
    GetEventHandler()->ProcessEvent(command);
}

void CMainFrame::OnRibbonDropDown(wxRibbonButtonBarEvent& event)
{
    CtplDesignView* view = GetActiveDesignView();
    if (!view)
        return;
    const int command = event.GetId();
    // Besides giving the names this caches the list that Undo and Redo with a count work on, so it
    // has to run before ChooseFromList.
    const std::vector<std::string> names = view->UpdateUndoRedoList(command);
    if (names.empty())
        return;
    wxMenu menu;
    // The menu ids start just above the toolkit's reserved ones, and the same offset is taken off
    // again below. The third name has k = 2 and id wxID_HIGHEST + 3, which comes back as entry 2
    // and undoes three commands.
    for (std::size_t k = 0; k < names.size(); ++k)
        menu.Append(wxID_HIGHEST + 1 + static_cast<int>(k), wxString::FromUTF8(names[k]));
    const int chosen = GetPopupMenuSelectionFromUser(menu);
    // A menu dismissed without a choice gives wxID_NONE, and nothing is undone or redone.
    if (chosen != wxID_NONE)
        ChooseFromList(command, chosen - wxID_HIGHEST - 1);
}

void CMainFrame::ChooseFromList(int command, int entry)
{
    CtplDesignView* view = GetActiveDesignView();
    if (!view || entry < 0)
        return;
    // The entries run from the newest command on, and one can be undone only after all newer ones,
    // so entry 0 means one command and entry 2 means three.
    if (command == TplDesignerCommands::kUndo)
        view->Undo(entry + 1);
    else if (command == TplDesignerCommands::kRedo)
        view->Redo(entry + 1);
}

void CMainFrame::WriteUnsavedPages()
{
    // Asks the page itself, since the document's flag may be behind until UpdateModifyStatus is
    // called. The conditions are tested in order: only a modified page is written, and the warning
    // is logged only when that write fails. A failure does not stop the pages after it.
    for (wxDocument* doc : GetDocumentManager()->GetDocumentsVector())
        if (auto* page = dynamic_cast<CtplDesignDoc*>(doc); page && page->GetReportTplPage() &&
                                                           page->GetReportTplPage()->IsModified() &&
                                                           !TplPageCopies::Write(page->GetReportTplPage()))
            LogMgr::WriteWarning(MessageChannel::ProgramName(),
                                 "The unsaved page \"" + page->GetReportTplPage()->GetName() + "\" could not be kept.");
}

void CMainFrame::OfferUnsavedPages()
{
    const std::vector<UnsavedCopies::Copy> copies = TplPageCopies::List();
    if (copies.empty())
        return;
    std::vector<std::string> names;
    for (const UnsavedCopies::Copy& copy : copies)
        names.push_back(copy.name);
    // One answer covers all the copies; they are not asked about singly.
    const bool open = QvMessageBox(this, wxString::FromUTF8(UnsavedCopies::OfferText(names)),
                                   wxString::FromUTF8(MultiLanguageMgr::GetInstance()->TranslateString(kTitleText)),
                                   MB_YESNO | MB_ICONWARNING) == IDYES;
    wxDocManager* manager = GetDocumentManager();
    wxDocTemplate* pageTemplate = manager->GetTemplates().empty()
                                      ? nullptr
                                      : static_cast<wxDocTemplate*>(manager->GetTemplates().GetFirst()->GetData());
    for (const UnsavedCopies::Copy& copy : copies) {
        if (open) {
            // The copy is loaded first, so that one that gives no page leaves no empty tab behind.
            // CreateDocument makes the document, its view and its tab but does not call
            // OnNewDocument, so no dialog asks for a page.
            const ReportTplPagePtr page = TplPageCopies::Load(copy);
            auto* doc = page && pageTemplate
                            ? dynamic_cast<CtplDesignDoc*>(pageTemplate->CreateDocument(wxString(), wxDOC_NEW))
                            : nullptr;
            if (doc) {
                doc->SetDocumentName(pageTemplate->GetDocumentName());
                doc->SetReportTplPage(page);
                doc->Modify(true);
                doc->Activate();
            } else {
                LogMgr::WriteWarning(MessageChannel::ProgramName(),
                                     "The kept copy " + copy.path.string() + " of \"" + copy.name + "\" cannot be opened.");
            }
        }
        UnsavedCopies::Remove(copy.path);
    }
}

wxDocument* CMainFrame::OpenPage(bool isNew)
{
    wxDocManager* manager = GetDocumentManager();
    wxDocTemplate* pageTemplate = manager->GetTemplates().empty()
                                      ? nullptr
                                      : static_cast<wxDocTemplate*>(manager->GetTemplates().GetFirst()->GetData());
    if (!pageTemplate)
        return nullptr;
    // The tab exists from here on, before the user has picked a page, and stays without a canvas
    // until the dialog's result arrives.
    wxDocument* doc = pageTemplate->CreateDocument(wxString(), isNew ? wxDOC_NEW : 0);
    if (!doc)
        return nullptr;
    doc->SetDocumentName(pageTemplate->GetDocumentName());
    // The path is empty because pages come from the report library; the document ignores it.
    const bool opened = isNew ? doc->OnNewDocument() : doc->OnOpenDocument(wxString());
    if (!opened) {
        // Takes the tab away again after a cancel or a failed load. The framework deletes a
        // document along with its last view, so doc must not be used after this.
        doc->DeleteAllViews();
        return nullptr;
    }
    doc->Activate();
    return doc;
}

bool CMainFrame::RunCommand(int command)
{
    switch (command) {
    case TplDesignerCommands::kSave:
        if (CtplDesignView* view = GetActiveDesignView())
            if (CtplDesignDoc* doc = view->GetDesignDoc())
                doc->SaveTplPage();
        // Counts as handled even with no page open, so the event goes no further.
        return true;
    case TplDesignerCommands::kPreference: {
        TplDesignConfigDlg dialog(this);
        dialog.ShowModal();
        return true;
    }
    case TplDesignerCommands::kReportTemplates: {
        ReportTplDlg dialog(this);
        dialog.ShowModal();
        return true;
    }
    case TplDesignerCommands::kNewPage: OpenPage(true); return true;
    case TplDesignerCommands::kOpenPage: OpenPage(false); return true;
    default: return false;
    }
}

void CMainFrame::OnMenu(wxCommandEvent& event)
{
    // An unknown id is skipped, which lets the event search go on.
    if (!RunCommand(event.GetId()))
        event.Skip();
}

void CMainFrame::OnClose(wxCloseEvent& event)
{
    // Runs before the framework's close handler, which asks about documents by their modified
    // flags. A flag left behind here would let a changed page close without a question.
    for (wxDocument* doc : GetDocumentManager()->GetDocumentsVector())
        if (auto* page = dynamic_cast<CtplDesignDoc*>(doc))
            page->UpdateModifyStatus();
    event.Skip();
}

} // namespace Quorvant
