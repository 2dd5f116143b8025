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
#include <wx/string.h>
#include <wx/weakref.h>

#include <utility>
#include <vector>

class wxBoxSizer;
class wxControl;
class wxSizerItem;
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
    // The gap before each item of a row about to stack goes above the item.
    void TurnGaps(wxBoxSizer& row);
    // Breaks the longest texts of check boxes, labels and group captions at blanks, one text at
    // a time, while the stacked bar is still wider than the width and a break makes it narrower.
    void WrapLongTexts(int width);
    // Everything FitWidth changed back as the template built it.
    void Unstack();
    void OnViewSize(wxSizeEvent& event);

    int m_templateId;
    wxWeakRef<wxPanel> m_panel;
    wxWeakRef<wxWindow> m_view;
    wxSize m_least;            // the template's size
    wxSize m_row;              // the size of the bar laid out as its template has it
    std::vector<wxBoxSizer*> m_turned; // the rows stacked
    std::vector<std::pair<wxBoxSizer*, wxBoxSizer*>> m_pairs; // a label and its field in a stacked row
    struct Gap {
        wxSizerItem* item;
        int flags;
        int border;
    };
    std::vector<Gap> m_gaps; // the items of stacked rows as they stood side by side
    std::vector<std::pair<wxControl*, wxString>> m_wrapped; // a text broken into lines, and its one line
    int m_x = 0;
    int m_y = 0;
};

} // namespace Quorvant
