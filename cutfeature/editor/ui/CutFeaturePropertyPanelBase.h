#pragma once
// The base of the cut-feature editor's four docking property panels: a property panel
// (XBarBase) that says for which view and editor its commands are made. The EditorData is
// empty at construction; a derived panel sets it each time it is given the features of a
// view to show. Each derived panel is a program-wide singleton made by the first
// GetInstance with a parent frame: a pane of the frame's wxAuiManager, 230 x 200 with a
// gripper, docked right, floatable and closable.
#include "cutfeature/editor/ICutFeaturePanel.h"
#include "cutfeature/editor/StartCutPropertyPage.h"
#include "uilib/EditorData.h"
#include "uilib/ui/XBarBase.h"

#include <map>
#include <optional>
#include <string>
#include <utility>

class wxPGProperty;

namespace Quorvant {

class CutFeaturePropertyPanelBase : public XBarBase, public virtual ICutFeaturePanel {
public:
    static constexpr int kGridId = 2;
    static constexpr int kBestWidth = 230;
    static constexpr int kBestHeight = 200;

    CutFeaturePropertyPanelBase();
    ~CutFeaturePropertyPanelBase() override;

    // A copy of the stored EditorData.
    EditorData GetEditorData() const override { return m_editorData; }
    void SetEditorData(EditorData const& data) override { m_editorData = data; }
    bool IsPaneVisible() const override;
    void ShowBar(bool show, bool delay) override { XBarBase::ShowBar(show, delay); }

    // The grid row of an item of a group in the current fill (null when the page has none).
    wxPGProperty* FindRow(int groupId, int itemId) const;

protected:
    // Replaces the grid's content with the page's groups and items (rows named
    // "<group>.<item>", red marks, read-only and disabled states), then shows the pane if it
    // is hidden.
    void FillGrid(StartCutPropertyPage const& page);
    // An edit of a row that is acted on: its group and item ids, its value as a number (the
    // item's shown value when the text is not one) and as text. Empty for any other row.
    struct GridEdit {
        int groupId;
        int itemId;
        double number;
        std::string text;
    };
    std::optional<GridEdit> EditOf(wxPGProperty* row, StartCutPropertyPage const& page) const;
    // Redraws the frame of the view the panel works for.
    void RepaintRelativeView();

    struct PaneSpec {
        int panelId;
        int captionId;
        const char* name; // the pane's name in the frame's manager
        bool shown;       // shown at creation
    };

    // The panel singleton of class P in its slot: made on the first call with a parent, null
    // when it does not exist and cannot be made; later calls ignore the argument.
    template <class P>
    static P* Instance(P*& slot, wxWindow* parent)
    {
        if (slot || !parent)
            return slot;
        P* panel = new P();
        if (!panel->CreatePane(parent, P::kSpec)) {
            panel->Destroy();
            return nullptr;
        }
        slot = panel;
        panel->m_slot = reinterpret_cast<CutFeaturePropertyPanelBase**>(&slot);
        return slot;
    }

    // Creates the panel and its grid, and adds it to the parent frame's manager.
    bool CreatePane(wxWindow* parent, PaneSpec const& spec);

private:
    EditorData m_editorData;
    // The (group, item) ids behind each acted-on row of the current fill.
    std::map<wxPGProperty*, std::pair<int, int>> m_itemIds;
    // The singleton slot that points at this panel; emptied when the panel goes.
    CutFeaturePropertyPanelBase** m_slot = nullptr;
};

} // namespace Quorvant
