#pragma once
// The base of the editors' dockable property panels: a wxPanel that is a pane of its frame's
// wxAuiManager and holds a property grid (QvMFCPropertyGridCtrl). Derived panels set the
// frame window right after construction, create the panel, add it to the frame's manager as
// a pane with its caption, and fill the grid with the Add*PropItem methods, which add one
// item to a group in one call. They learn of changes by binding wxEVT_PG_CHANGED on
// themselves, and of check-box clicks and number-item buttons by binding wxEVT_QV_MESSAGE
// with 33782 and 33784.
#include "uilib/ui/QvMFCPropertyGridCtrl.h"
#include "utility/DataHelper.h"
#include "utility/Variant.h"

#include <boost/shared_ptr.hpp>
#include <wx/panel.h>

#include <cstdint>
#include <vector>

class wxView;

namespace Quorvant {

class XGridProperty;

class XBarBase : public wxPanel {
public:
    XBarBase();
    ~XBarBase() override;

    // Creates the panel and its grid, which fills it. The panel's id is its panel id.
    bool Create(wxWindow* parent, wxWindowID id, wxWindowID gridId = wxID_ANY, long gridStyle = wxPG_DEFAULT_STYLE);

    void SetFrameWindow(wxWindow* frame) { m_pFrameWnd = frame; }
    wxWindow* GetFrameWindow() const { return m_pFrameWnd; }

    // The view the panel belongs to: the active view of the frame's active child frame; null
    // without a frame window, an active child or a view.
    wxView* GetRelativeView() const;

    // Shows or hides the pane in its frame's manager, only when its visibility differs. The
    // delay of the classic panes has no counterpart: the manager updates at once.
    virtual void ShowBar(bool show, bool delay);
    // Whether the pane is shown in its frame's manager (the panel's own state without one).
    bool IsBarShown() const;
    // Makes the panel a pane of the manager of `frame`, docked right with the caption and best
    // size, floatable, dockable, closable and resizable, shown or hidden; without a manager
    // the panel is only hidden when it should be.
    void AddRightPane(wxWindow* frame, const wxString& name, const wxString& caption, wxSize bestSize, bool shown);

    // The pane's identifier: the panel's window id, stable for the panel's life.
    int GetPanelID() const { return GetId(); }
    // The pane's caption in the frame's manager (the panel's label when it is in none).
    wxString GetPanelCaption() const;

    QvMFCPropertyGridCtrl* GetGrid() const { return m_pGrid; }

    // A top-level group of the grid.
    wxPGProperty* AddGroup(const wxString& name);

protected:
    // Each adds one item to `group`, enables or disables it where the method takes a flag,
    // sets its highlight, and returns it.
    //   0 text: the value's text; 1 integer: a NumberProp "%d"; 3 real: a NumberProp with
    //   `decimals`; 2 yes/no: the translated "Yes" (10550) or "No" (10551) with exactly those
    //   options; any other type adds nothing (null).
    XGridProperty* AddPropItem(wxPGProperty* group, tagBasicDataType type, int decimals, const wxString& name,
        const Variant& value, bool enable, bool highlight);
    XGridProperty* AddDoublePropItem(wxPGProperty* group, const wxString& name, double value, int decimals, bool enable,
        bool highlight);
    XGridProperty* AddStringPropItem(wxPGProperty* group, const wxString& name, const wxString& value, bool enable,
        bool highlight);
    // The options in order, duplicates dropped; no free typing; always enabled.
    XGridProperty* AddComboPropItem(wxPGProperty* group, const wxString& name, const wxString& value,
        const boost::shared_ptr<std::vector<wxString>>& options, bool highlight);
    // "Enable" (10552) when the flag is set, else "Disable" (10553); options in that order.
    XGridProperty* AddComboPropItemA(wxPGProperty* group, const wxString& name, bool enableValue, bool highlight);
    // A check-box item; `data` is kept as the item's client data.
    XGridProperty* AddCheckPropItem(wxPGProperty* group, const wxString& name, bool check, std::uintptr_t data,
        bool highlight);

    wxWindow* m_pFrameWnd = nullptr;
    QvMFCPropertyGridCtrl* m_pGrid = nullptr;

private:
    XGridProperty* Append(wxPGProperty* group, XGridProperty* item, bool enable, bool highlight);
};

} // namespace Quorvant
