#pragma once
// The host of the geometry editor for one part view: the view window (a wxGLCanvas whose
// viewport is set up on its first paint), the snapping assistant and the editor over that
// viewport, the binder that hands the view's mouse and keys to the editor, the prompt line
// and the painting. Made by the frame for each part view, before the view's first event;
// the first host of the program creates the "Geometry Property" pane in the main frame.
//
// What the host decides:
//  - a button press (down, up, double click) while a snapping action is current uses the
//    snap point of the last refresh, when there is one; moves pass the cursor as it is;
//  - a right click goes to the action as RButtonUp, then, since no action of this editor
//    takes it (IsProcessRightClickEvent), to the host's right-click handler, if one is set;
//  - every switching call is followed by the prompt of the action then current;
//  - the prompt (message 2587) shows on the main frame's status bar: the translation of
//    the id, empty for -1;
//  - undo and redo take this view's newest command and then tell the editor;
//  - when the view window goes, the view's commands leave the undo and redo lists.
// UI thread only.
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopList.h"
#include "uilib/ViewKeys.h"

#include <boost/shared_ptr.hpp>
#include <wx/event.h>
#include <wx/string.h>

#include <functional>
#include <memory>

class wxFrame;
class wxGLCanvas;
class wxPaintEvent;
class wxSizeEvent;
class wxWindow;
class wxWindowDestroyEvent;

namespace Quorvant {

class DrawAssistor;
class GeometryFeatureEditor;
class GlViewPort;
class QvMessageEvent;
class ViewEventBinder;

class GeometryEditorHost : public wxEvtHandler {
public:
    // The view is a child of `parent`; `mainFrame` parents the property pane (made once per
    // program) and shows the prompts on its status bar. The lists are the part's.
    GeometryEditorHost(wxWindow* parent, wxFrame* mainFrame, PatternListPtr patterns, PatternLoopListPtr loops);
    ~GeometryEditorHost() override;
    GeometryEditorHost(const GeometryEditorHost&) = delete;
    GeometryEditorHost& operator=(const GeometryEditorHost&) = delete;

    // Null once the window is destroyed.
    wxGLCanvas* GetView() const { return m_view; }
    boost::shared_ptr<GlViewPort> GetViewPort() const { return m_viewPort; }
    boost::shared_ptr<GeometryFeatureEditor> GetEditor() const { return m_editor; }
    boost::shared_ptr<DrawAssistor> GetAssistor() const { return m_assistor; }
    ViewKey GetViewKey() const;
    // True once the first paint has set up the viewport.
    bool IsViewReady() const { return m_ready; }

    // The editor's switching calls, each followed by the prompt and a repaint.
    void SetDrawAction(int id);
    void SetEditAction(int id);
    void SetViewAction(int id);
    // Shows one loop of the part (the loop display action).
    void ShowLoop(IPatternLoopPtr loop);

    // Undoes (redoes) this view's newest command; false when it has none.
    bool Undo();
    bool Redo();

    // The last prompt shown and its text.
    int GetPromptId() const { return m_promptId; }
    wxString GetPromptText() const { return m_promptText; }

    using RightClickHandler = std::function<void(double x, double y)>;
    void SetRightClickHandler(RightClickHandler handler) { m_rightClick = std::move(handler); }

    // Paints the part, the action and the assistor's marks on the viewport (its context
    // current) and shows the frame; called by the view's paint handler.
    void PaintView();

private:
    class EditorLink;

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnPrompt(QvMessageEvent& event);
    void OnDestroy(wxWindowDestroyEvent& event);
    bool SetUpViewPort();
    void AfterSwitch();
    void RightClicked(double x, double y);
    void Redraw();

    wxGLCanvas* m_view = nullptr;
    wxFrame* m_mainFrame = nullptr;
    PatternListPtr m_patterns;
    PatternLoopListPtr m_loops;
    boost::shared_ptr<GlViewPort> m_viewPort;
    boost::shared_ptr<DrawAssistor> m_assistor;
    boost::shared_ptr<GeometryFeatureEditor> m_editor;
    std::unique_ptr<ViewEventBinder> m_binder;
    bool m_ready = false;
    int m_promptId = -1;
    wxString m_promptText;
    RightClickHandler m_rightClick;
};

} // namespace Quorvant
