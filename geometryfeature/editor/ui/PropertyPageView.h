#pragma once
// The window side of a property panel whose presenter builds pages (PatternPropertyPage):
// the column titles above the grid for a page with a header, one grid row per page row
// (numbers as NumberProp, option rows as combo boxes, read-only rows disabled), the page row
// behind each grid row, and a changed row handed to the presenter under its key after the
// grid's own event has returned (CallAfter: a refusal box or a refill may not run inside it).
// Refusals are boxes over the panel's frame; the view redrawn is the panel's relative view.
#include "geometryfeature/editor/IPatternPropertyView.h"
#include "utility/Variant.h"

#include <wx/string.h>

#include <functional>
#include <map>

class wxHeaderCtrlSimple;
class wxPGProperty;
class wxPropertyGrid;
class wxSizer;
class wxVariant;
class wxPropertyGridEvent;

namespace Quorvant {

class GeometryFeaturePropertyPanelBase;

class PropertyPageView : public IPatternPropertyView {
public:
    using ChangeHandler = std::function<void(int key, const Variant& value)>;

    // The panel (created later) must outlive the view; minWidth is the panel's best width.
    PropertyPageView(GeometryFeaturePropertyPanelBase& panel, int minWidth);

    // Once the panel is created: the hidden column titles at the top of its sizer, and its
    // grid's changes handed to onChange.
    void Attach(ChangeHandler onChange);

    // Replaces the grid's content with the page (every row of the old content is dropped)
    // and shows the pane.
    void ShowPage(const PatternPropertyPage& page) override;
    void ShowRefusal(const std::string& text, const std::string& caption) override;
    void RefreshRelativeView() override;
    ViewKey GetRelativeViewKey() const override;
    // Puts the group's values into the rows of the grid's first group, by index.
    void UpdateValues(const PatternPropertyGroup& group);

    // The page row behind a grid row; null for a row of no page row (group, summary).
    const PatternPropertyRow* RowOf(wxPGProperty* property) const;
    // The grid's value as the item takes it: an option row gives the index of the chosen
    // text, a number row a number (typed text read in the "C" locale), others their text.
    static Variant ToItemValue(const PatternPropertyRow& row, const wxVariant& value);

    wxHeaderCtrlSimple* GetHeader() const { return m_pHeader; }
    wxString GetColumnTitle(int column) const { return m_titles[column == 0 ? 0 : 1]; }

private:
    void OnPropertyChanged(wxPropertyGridEvent& event);

    GeometryFeaturePropertyPanelBase& m_panel;
    int m_minWidth;
    ChangeHandler m_onChange;
    wxHeaderCtrlSimple* m_pHeader = nullptr;
    wxString m_titles[2];
    std::map<wxPGProperty*, PatternPropertyRow> m_rows;
};

} // namespace Quorvant
