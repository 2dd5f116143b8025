#pragma once
// The host of a part view's editors: the geometry editor and, once the part's CAM data set is
// given (SetCamData), the cut-feature editor, both over the view's viewport (EditorViewHost:
// the window, the view control, undo and redo, the menu commands). Made by the frame for each
// part view, before the view's first event; the first host of the program creates the
// "Geometry Property" pane in the main frame.
//
// What the host decides:
//  - the view's events go to the geometry editor, or to the cut-feature editor from the start
//    of one of its actions until a geometry command or Esc;
//  - a button press (down, up, double click) while a snapping action of the geometry editor is
//    current uses the snap point of the last refresh, when there is one; moves pass the cursor
//    as it is;
//  - a right click goes to the action as RButtonUp, then, when the action does not take it
//    (IsProcessRightClickEvent), to the host's right-click handler, if one is set;
//  - every switching call is followed by the prompt of the action then current;
//  - painting: the part's loops, the cutting features of every loop (leads, start and pierce
//    points, micro-joints, corners, cut direction) when a CAM data set is given, the action,
//    then the snapping marks;
//  - the editor commands: the geometry editor's drawing and editing actions, the cut-feature
//    editor's actions and the five reset-on-part dialogs (ResetCornerAction ...), each reset
//    one undoable command; Esc returns to the geometry selection;
//  - undo and redo take this view's newest command and then tell the editor that filed it;
//  - when the view window goes, the view's commands leave the undo and redo lists.
// UI thread only.
#include "frame/ui/EditorViewHost.h"

#include "cutfeature/PartCamData.h"
#include "expertlib/ParamConfig.h"
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopList.h"

#include <functional>

namespace Quorvant {

class CutFeatureEditor;
class DrawAssistor;
class GeometryFeatureEditor;

class GeometryEditorHost : public EditorViewHost {
public:
    // The cut-feature range's commands of the reset-on-part dialogs (beside the editor's own
    // action ids).
    enum ResetCommand : int {
        ResetCornerAction = 900,
        ResetLeadAction,
        ResetToolAction,
        ResetMicroJointAction,
        ResetStartCutPointAction,
    };

    // The view is a child of `parent`; `mainFrame` parents the property pane (made once per
    // program) and shows the prompts on its status bar. The lists are the part's.
    GeometryEditorHost(wxWindow* parent, wxFrame* mainFrame, PatternListPtr patterns, PatternLoopListPtr loops);
    ~GeometryEditorHost() override;

    // The CAM data set whose features the view shows and the cut-feature editor edits, and its
    // parameter configuration (the editor's actions need it).
    void SetCamData(PartCamDataPtr camData, ParamConfigPtr config);
    PartCamDataPtr GetCamData() const { return m_camData; }

    boost::shared_ptr<GeometryFeatureEditor> GetEditor() const { return m_editor; }
    // Null before SetCamData.
    boost::shared_ptr<CutFeatureEditor> GetCutFeatureEditor() const { return m_cutEditor; }
    boost::shared_ptr<DrawAssistor> GetAssistor() const { return m_assistor; }
    // Whether the view's events go to the cut-feature editor.
    bool IsCutFeatureMode() const { return m_cutFeatureMode; }

    // The editors' switching calls, each followed by the prompt and a repaint.
    void SetDrawAction(int id);
    void SetEditAction(int id);
    void SetViewAction(int id);
    // The cut-feature editor's action (CUTFEATURE_ACTION_TYPE); false without a CAM data set.
    bool SetCutFeatureAction(int id);
    // Shows one loop of the part (the loop display action).
    void ShowLoop(IPatternLoopPtr loop);
    // Opens a reset-on-part dialog (ResetCommand) on the CAM data set; its result, 0 without one.
    int OpenResetDialog(int which);

    using RightClickHandler = std::function<void(double x, double y)>;
    void SetRightClickHandler(RightClickHandler handler) { m_rightClick = std::move(handler); }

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
    int Press(int (IInteract::*handler)(double&, double&), double& x, double& y) override;
    void RightButtonUp(double& x, double& y) override;

private:
    void LeaveCutFeatureMode();

    PatternListPtr m_patterns;
    PatternLoopListPtr m_loops;
    PartCamDataPtr m_camData;
    boost::shared_ptr<DrawAssistor> m_assistor;
    boost::shared_ptr<GeometryFeatureEditor> m_editor;
    boost::shared_ptr<CutFeatureEditor> m_cutEditor;
    bool m_cutFeatureMode = false;
    RightClickHandler m_rightClick;
};

} // namespace Quorvant
