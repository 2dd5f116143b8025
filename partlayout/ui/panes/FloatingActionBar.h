#pragma once
// A floating bar of the sheet editor as a window: a wxPanel built from the bar's dialog
// template, made on first use, hidden. Shown, it is a child of the view's parent (the view's
// container) raised above the view, since child windows drawn over a GL canvas are
// unreliable on GTK; its position is kept relative to the view. While shown it follows the
// view's size changes: it stays at x = view width - bar width - 7, y = 2. Move is called on
// the panel only when the position differs.
#include "partlayout/editor/IActionBar.h"

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/weakref.h>

#include <utility>
#include <vector>

class wxBoxSizer;
class wxPanel;
class wxSizeEvent;
class wxWindow;

namespace Quorvant {

class FloatingActionBar : public wxEvtHandler, public virtual IActionBar {
public:
    explicit FloatingActionBar(int templateId);
    // Destroys the panel unless its parent went first.
    ~FloatingActionBar() override;
    FloatingActionBar(const FloatingActionBar&) = delete;
    FloatingActionBar& operator=(const FloatingActionBar&) = delete;

    bool IsBarVisible() const override;
    // The panel's size; before the panel exists, the template's size in pixels of the
    // normal font.
    void GetBarSize(int& width, int& height) const override;
    void GetBarPosition(int& x, int& y) const override;
    void MoveBar(int x, int y) override;
    void ShowInView(const boost::shared_ptr<GlViewPort>& viewPort) override;
    void HideBar() override;

    // The same with the view window itself.
    void ShowInWindow(wxWindow* view);
    int GetTemplateID() const { return m_templateId; }
    // Null before the first ShowInWindow.
    wxPanel* GetPanel() const { return m_panel.get(); }

protected:
    // The panel was just built from the template (its controls are there).
    virtual void OnPanelCreated(wxPanel& panel);

private:
    void CreatePanel(wxWindow* container);
    void PlaceAtTopRight();
    // Stacks the bar's rows, outermost first and only as deep as needed, where its one row is
    // wider than the width, and lays them side by side again where it is not.
    void FitWidth(int width);
    void KeepLabelsBesideFields(wxBoxSizer& row);
    void OnViewSize(wxSizeEvent& event);

    int m_templateId;
    wxWeakRef<wxPanel> m_panel;
    wxWeakRef<wxWindow> m_view;
    wxSize m_least;            // the template's size
    wxSize m_row;              // the size of the bar laid out as its template has it
    std::vector<wxBoxSizer*> m_turned; // the rows stacked
    std::vector<std::pair<wxBoxSizer*, wxBoxSizer*>> m_pairs; // a label and its field in a stacked row
    int m_x = 0;
    int m_y = 0;
};

} // namespace Quorvant
