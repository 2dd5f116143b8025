#pragma once
// The host of the sheet layout editor for one sheet view: a container panel holding the view
// window (a wxGLCanvas whose viewport is set up on its first paint), a document view that the
// document manager makes current (so the sheet's messages find it), and the editor over the
// viewport with the sheet's data, set before the first event. The first host of the program
// installs the wx messenger, intersection warning and bar factory of the sheet editor and
// creates the panes of the sheet in the main frame (placement view, part topology, add-part,
// and the placement property pane, installed as the one the sheet actions reach).
//
// What the host does:
//  - the view's mouse (world coordinates) and keys (virtual-key code, repeat count, flags) go
//    to the editor through the binder; the view repaints after each;
//  - painting: the placements, the intersecting ones in red, then the current action;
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
//    view's events and the action's drawing go to that editor; 14997 ends it;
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
#include "cutsequence/CutSequenceList.h"
#include "cutsequence/editor/SeqSortDlg.h"
#include "expertlib/ParamConfig.h"
#include "materiallib/IMaterialSize.h"
#include "partlayout/model/PartInstanceList.h"
#include "partlayout/model/PartPlacementList.h"
#include "uilib/ViewKeys.h"

#include <boost/shared_ptr.hpp>
#include <wx/event.h>
#include <wx/string.h>

#include <memory>
#include <string>

class wxDocument;
class wxFrame;
class wxGLCanvas;
class wxPaintEvent;
class wxPanel;
class wxSizeEvent;
class wxView;
class wxWindow;
class wxWindowDestroyEvent;

namespace Quorvant {

class FolderNode;
class GlViewPort;
class IEditor;
class MacRouterEditor;
class PartLayoutEditor;
class SequenceEditor;
class QvMessageEvent;
class ViewEventBinder;

class SheetEditorHost : public wxEvtHandler {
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
    // The interference check's command name.
    static constexpr int InterferenceText = 14791;
    // The folder the add-part pane shows.
    static constexpr int64_t PartsLibraryFolder = 234;

    // The container is a child of `parent`; `mainFrame` parents the panes and shows the
    // prompts. The document, when given, holds the host's view (and, as documents do, goes
    // with its last view when the host goes).
    SheetEditorHost(wxWindow* parent, wxFrame* mainFrame, Sheet sheet, wxDocument* document = nullptr);
    ~SheetEditorHost() override;
    SheetEditorHost(const SheetEditorHost&) = delete;
    SheetEditorHost& operator=(const SheetEditorHost&) = delete;

    wxPanel* GetContainer() const { return m_container; }
    // Null once the window is destroyed.
    wxGLCanvas* GetView() const { return m_view; }
    wxView* GetDocView() const;
    boost::shared_ptr<GlViewPort> GetViewPort() const { return m_viewPort; }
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
    ViewKey GetViewKey() const;
    bool IsViewReady() const { return m_ready; }

    // The commands of the sheet's menus, each followed by the prompt and a repaint.
    void SetEditAction(int code);
    void SetViewAction(int type);
    void AddPartPmt(int64_t partId);
    // Undoes (redoes) this view's newest command; false when it has none.
    bool Undo();
    bool Redo();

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
    bool IsShowingSequences() const { return m_showSequences; }
    int GetPromptId() const { return m_promptId; }
    wxString GetPromptText() const { return m_promptText; }

    // Paints the sheet and the action on the viewport; called by the view's paint handler.
    void PaintView();

private:
    class EditorLink;
    class SequencePaneLink;

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnPrompt(QvMessageEvent& event);
    void OnSheetMessage(QvMessageEvent& event);
    void OnDestroy(wxWindowDestroyEvent& event);
    bool SetUpViewPort();
    void AfterSwitch();
    // Back to the layout editor: the sequence bars hidden.
    void LeaveSequenceMode();
    // Tells the editor whose command was undone or redone, then repaints.
    void AfterUndoRedo(const std::string& editorName);
    void Redraw();
    // The editor the view's events go to.
    IEditor& CurrentEditor() const;

    wxFrame* m_mainFrame = nullptr;
    Sheet m_sheet;
    PartPlacementListPtr m_intersecting;
    wxPanel* m_container = nullptr;
    wxGLCanvas* m_view = nullptr;
    std::unique_ptr<wxView> m_docView;
    boost::shared_ptr<GlViewPort> m_viewPort;
    boost::shared_ptr<PartLayoutEditor> m_editor;
    boost::shared_ptr<MacRouterEditor> m_ncEditor;
    bool m_ncDisplay = false;
    boost::shared_ptr<SequenceEditor> m_seqEditor;
    bool m_sequenceMode = false;
    SeqSortDlg m_sortState;
    boost::shared_ptr<SequencePaneLink> m_paneLink;
    std::unique_ptr<ViewEventBinder> m_binder;
    bool m_ready = false;
    bool m_showSequences = true;
    int m_promptId = -1;
    wxString m_promptText;
};

} // namespace Quorvant
