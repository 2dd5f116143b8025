#pragma once
// The host of the sheet layout editor for one sheet view: a container panel holding the view
// window (EditorViewHost: the window, the view control, undo and redo, the menu commands), a
// document view that the document manager makes current (so the sheet's messages and the menu
// commands find it), and the editor over the viewport with the sheet's data, set before the
// first event; the view opens with the placement selection (110) in force. The first host of the program
// installs the wx messenger, intersection warning and bar factory of the sheet editor and
// creates the panes of the sheet in the main frame (placement view, part topology, add-part,
// and the placement property pane, installed as the one the sheet actions reach).
//
// What the host does:
//  - the view's mouse (world coordinates) and keys (virtual-key code, repeat count, flags) go
//    to the editor through the binder; the view repaints after each;
//  - painting: the sheet's outline (rectangle or polygon), its unusable regions and the sheet
//    margin of the sheet-edit options (dashed), the placements with their features in the
//    display options' colours, the intersecting ones in red, the sheet's sequences (their
//    paths and numbers) while they are shown, then the current action;
//  - the editor commands: every row of the layout editor's creation table (100 shows the
//    add-part pane, 101 imports a drawing onto the sheet), the reset dialogs and the
//    interference check (ResetCornerAction ... InterferenceAction), every row of the sequence
//    editor's registry and the sort dialog (SortSequenceAction); Esc returns to the placement
//    selection (the sequence actions send 14997 for it themselves);
//  - the prompt (2587) shows on the main frame's status bar: the translation, empty for -1;
//  - 14997 with 1, 2, 3 switches to 118, 110, 119; 14998 selects the placements of its ids
//    that are on the sheet; 14996 shows (1) or hides (0) the sheet's sequences; 14990, 14991,
//    14993 and 14980 repaint the view and feed the panes again;
//  - undo and redo take this view's newest command, then tell the editor;
//  - the panes are fed with the sheet: the placement view, the topology of the part
//    instances, and the parts of the parts library (234) for the add-part pane;
//  - a drawing is imported through ImportDxfDwg2SheetDlg into parts placed from the editor;
//    the reset dialogs open after their Init; the interference check runs behind the
//    progress dialog, its repairs filed as one command (14791) when it changed anything;
//  - the NC display: the host makes the view's NC simulation editor over the same viewport
//    (handed to the sheet, which fills the NC pane with it); while the display is on, the
//    view's events and the action's drawing go to that editor, and a code with rows edited
//    by hand says so on the sheet, above its outline. Leaving the NC pane ends it
//    and returns the view to the placement selection: the pane hidden or closed, the pane
//    filled with another sheet's code, 14997, Esc, every edit command, and a layout action
//    that a pane started (the add-part pane's). Choosing rows of this sheet's code in the pane
//    turns it on again. When the host goes while the pane shows its code, the pane is hidden;
//  - the sequence editor of the sheet over the same viewport, with the sheet's material,
//    layout, sequence list and configuration: the sheet's sequence commands switch its action
//    (SetSequenceAction) and route the view's events and the action's drawing to it until
//    14997 returns the view to the layout editor; the sequence bars float at the view's top
//    right; undo and redo of its commands tell it (UpdateActionForUndoRedo); the sort
//    command shows the "Sort Sequence" dialog;
//  - the sequence pane shows the sheet's sequences from the start of sequence editing
//    (DisplaySeqUnit); a selection there enters sequence editing when the view is elsewhere,
//    switches to the select action and selects on the sheet; the pane is emptied when the
//    host goes;
//  - when the view window goes, the view's commands leave the undo and redo lists.
// UI thread only.
#include "frame/ui/EditorViewHost.h"

#include "cutsequence/CutSequenceList.h"
#include "cutsequence/ISequenceSimulateShape.h"
#include "cutsequence/editor/SeqSortDlg.h"
#include "expertlib/ParamConfig.h"
#include "geometrybase/LineArc2DList.h"
#include "materiallib/IMaterialSize.h"
#include "partlayout/model/PartInstanceList.h"
#include "partlayout/model/PartPlacementList.h"
#include "postprocessor/NCCodeData.h"

#include <boost/weak_ptr.hpp>
#include <wx/weakref.h>
#include <wx/window.h>

#include <memory>
#include <functional>
#include <optional>
#include <string>

class wxDocument;
class wxGridRangeSelectEvent;
class wxPanel;
class wxShowEvent;
class wxView;

namespace Quorvant {

class FolderNode;
class MacRouterEditor;
class PartLayoutEditor;
class SequenceEditor;

class SheetEditorHost : public EditorViewHost {
public:
    // What the sheet hands its view.
    struct Sheet {
        IMaterialSizePtr matSize;
        PartPlacementListPtr partPmts;
        PartInstanceListPtr partInsts;
        ParamConfigPtr paramConfig;
        // The sheet's sequences; an empty list of the host's own when not given.
        CutSequenceListPtr cutSeqs;
    };
    // The reset dialogs.
    enum class Reset { Corner, Lead, Tool, MicroJoint, StartCutPoint };
    // The layout range's commands beside the creation table's rows: the reset dialogs and the
    // interference check.
    enum LayoutCommand : int {
        ResetCornerAction = 900,
        ResetLeadAction,
        ResetToolAction,
        ResetMicroJointAction,
        ResetStartCutPointAction,
        InterferenceAction = 910,
    };
    // The sequence range's command of the "Sort Sequence" dialog.
    static constexpr int SortSequenceAction = 900;
    // The interference check's command name.
    static constexpr int InterferenceText = 14791;
    // The outline of the sheet.
    static constexpr unsigned OutlineColor = 0x00C0C0C0;
    // The sheet margin inside it, dashed.
    static constexpr unsigned MarginColor = 0x00808080;
    // "Rows of the NC code edited by hand: %s", above the sheet, in amber (COLORREF 0x00BBGGRR).
    static constexpr int NcEditedNoteText = 18517;
    static constexpr unsigned NcEditedNoteColor = 0x0000A5FF;

    // The container is a child of `parent`; `mainFrame` parents the panes and shows the
    // prompts. The document, when given, holds the host's view (and, as documents do, goes
    // with its last view when the host goes).
    SheetEditorHost(wxWindow* parent, wxFrame* mainFrame, Sheet sheet, wxDocument* document = nullptr);
    ~SheetEditorHost() override;

    wxPanel* GetContainer() const { return m_container; }
    // The rectangle of the sheet's outline (the material size's extent); none without a size.
    std::optional<Rect2D> GetSheetRect() const;
    wxView* GetDocView() const;
    // The material size the sheet is cut from; empty when the sheet has none.
    const IMaterialSizePtr& GetMatSize() const { return m_sheet.matSize; }
    boost::shared_ptr<PartLayoutEditor> GetEditor() const { return m_editor; }
    boost::shared_ptr<SequenceEditor> GetSequenceEditor() const { return m_seqEditor; }
    // Whether the view's events go to the sequence editor.
    bool IsSequenceMode() const { return m_sequenceMode; }
    // The sheet's sequence command: the sequence editor's SetAction (its result), the view's
    // events to it when the action changed or stayed, then the prompt and a repaint.
    int SetSequenceAction(int id);
    // The modal "Sort Sequence" dialog; its result (1 OK, 2 Cancel). The box's stored state
    // is GetSortState().IsSortFromStart().
    int ShowSeqSortDlg();
    const SeqSortDlg& GetSortState() const { return m_sortState; }
    // The NC simulation editor of the view.
    boost::shared_ptr<MacRouterEditor> GetNCEditor() const { return m_ncEditor; }
    // Routes the view's events and the action's drawing to the NC editor (on) or to the sheet
    // editor (off), and repaints.
    void SetNCDisplay(bool on);
    bool IsNCDisplay() const { return m_ncDisplay; }
    // Ends the NC display, back to the placement selection; nothing when it is off.
    void EndNCDisplay();
    // This sheet's task became the active one: the NC pane, when it holds another sheet's
    // code, shows this sheet's code again where this sheet had its code shown, and is hidden
    // otherwise.
    void TakeNcPane();
    // The NC code this sheet shows or last showed in the NC pane; null before its first.
    std::shared_ptr<NCCodeData> GetNcCode() const;

    // The commands of the sheet's menus, each followed by the prompt and a repaint.
    void SetEditAction(int code);
    void SetViewAction(int type);
    void AddPartPmt(int64_t partId);
    // Shows the add-part pane, fed with every folder of the data center.
    void ShowAddPartPane();

    // Opens the drawing import; true when its parts are being placed.
    bool ImportDrawing();
    // The parts of the drawing placed from the editor, stored in the folder on the first
    // click; a drawing the reader refuses shows its error and places nothing (false).
    bool PlaceDrawing(const std::string& path, boost::shared_ptr<FolderNode> folder);
    // Opens the reset dialog modally after its Init; its result.
    int OpenResetDialog(Reset kind);
    // Runs the interference check behind the progress dialog; true when it changed a start cut.
    bool CheckInterference();

    // Feeds the panes with the sheet.
    void FeedPanes();
    // The add-part pane read again from the data center (a part was saved, a folder changed),
    // for the sheet that fed it last; nothing without one.
    static void RefreshAddPartPane();
    bool IsShowingSequences() const { return m_showSequences; }

    // The cut, rapid and total time of the sheet's machine path as one text, asked once each
    // time the sequence simulation starts and shown after its prompts.
    void SetPathTimes(std::function<wxString()> times) { m_pathTimes = std::move(times); }
    const wxString& GetShownPathTimes() const { return m_shownPathTimes; }

protected:
    IEditor& CurrentEditor() const override;
    Rect2D WorldBox() const override;
    void PaintContent() override;
    void PaintOverAction() override;
    void AfterUndoRedo(const std::string& editorName) override;
    bool StartEditorCommand(EditorKind editor, int actionId) override;
    std::optional<bool> CanStartEditorCommand(EditorKind editor, int actionId) const override;
    bool StartEditorZoom(int viewActionType) override;
    void BackToSelection() override;
    void BeforeViewEvent() override;
    wxString PromptAddition(int promptId) const override;

private:
    class SequencePaneLink;

    void OnSheetMessage(QvMessageEvent& event);
    void OnNcPaneShow(wxShowEvent& event);
    // The note on the sheet while its NC code, edited by hand, is shown.
    void PaintNcEditedNote();
    void OnNcRowsChosen(wxGridRangeSelectEvent& event);
    // The layout editor's action as the NC display or the sequence editing begins.
    void NoteModeStart();
    // Back to the layout editor: the sequence bars hidden, the NC display off.
    void LeaveSequenceMode();
    void PaintSheet();
    void PaintSequences();

    Sheet m_sheet;
    std::function<wxString()> m_pathTimes;
    wxString m_shownPathTimes;
    PartPlacementListPtr m_intersecting;
    wxPanel* m_container = nullptr;
    std::unique_ptr<wxView> m_docView;
    boost::shared_ptr<PartLayoutEditor> m_editor;
    boost::shared_ptr<MacRouterEditor> m_ncEditor;
    bool m_ncDisplay = false;
    wxWeakRef<wxWindow> m_ncPane;
    // What this sheet last showed in the NC pane (the pane holds one sheet's code at a time).
    struct NcShown {
        std::string sheetName;
        SequenceSimulateShapeListPtr simShapes;
        std::shared_ptr<NCCodeData> codeData;
        std::string ncFileExt;
    };
    std::optional<NcShown> m_ncShown;
    boost::weak_ptr<IAction> m_layoutActionAtModeStart;
    boost::shared_ptr<SequenceEditor> m_seqEditor;
    bool m_sequenceMode = false;
    SeqSortDlg m_sortState;
    boost::shared_ptr<SequencePaneLink> m_paneLink;
    bool m_showSequences = true;
    LineArc2DListPtr m_border;
    LineArc2DListPtr m_unusable;
};

} // namespace Quorvant
