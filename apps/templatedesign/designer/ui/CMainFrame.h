#pragma once
// The designer's main window: the ribbon (one category "Control Panel" with the panels of
// TplDesignerCommands; Save, Undo and Redo in a first panel of their own, the toolkit having
// no quick access toolbar), the page tabs and a status bar of one pane, which shows the
// texts the canvas sends (message 21142). It carries out the program's own commands: save
// the active page, the design configuration, the report templates, new and open page.
#include <wx/aui/tabmdi.h>
#include <wx/docview.h>

#include <string>
#include <vector>

class wxRibbonBar;
class wxRibbonButtonBarEvent;

namespace Quorvant {

class CtplDesignView;

using CMainFrameBase = wxDocParentFrameAny<wxAuiMDIParentFrame>;

class CMainFrame : public CMainFrameBase {
public:
    // The toolkit refuses window ids from 32767 on: the ribbon (59398) and the status bar
    // (59393) take ids of its own.
    static constexpr int kStatusTextMessage = 21142;
    static constexpr int kTitleText = 11501; // "Quorvant"

    explicit CMainFrame(wxDocManager* manager);

    // The document manager of the designer with its one template (8466): page documents
    // with their views and tabs, no recent-file list. The caller owns it.
    static wxDocManager* CreateDocManager();

    wxRibbonBar* GetRibbon() const { return m_ribbon; }
    // The view of the active tab, or none.
    CtplDesignView* GetActiveDesignView() const;

    // The program's commands (17400, 17440 to 17443); false for another one.
    bool RunCommand(int command);
    // Opens a page document: new (NewTpPageDlg) or chosen (TplPageDlg); null when cancelled.
    wxDocument* OpenPage(bool isNew);
    // Entry entry (from 0) of the undo (17401) or redo (17402) drop-down: that many and one
    // more of the active view's newest commands.
    void ChooseFromList(int command, int entry);

    // After a crash or an error that ends the program: the modified pages written as recovery
    // copies (TplPageCopies).
    void WriteUnsavedPages();
    // At the start: the recovery copies that an earlier run left, offered in a box naming
    // them (UnsavedCopies::OfferText); Yes opens each in a tab, modified; either way they go.
    void OfferUnsavedPages();

private:
    void BuildRibbon();
    void OnRibbonClick(wxRibbonButtonBarEvent& event);
    void OnRibbonDropDown(wxRibbonButtonBarEvent& event);
    void OnMenu(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    wxRibbonBar* m_ribbon = nullptr;
};

} // namespace Quorvant
