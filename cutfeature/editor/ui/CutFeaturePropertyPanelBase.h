#pragma once
// The base of the cut-feature editor's four docking property panels: a property panel
// (XBarBase) that says for which view and editor its commands are made. The EditorData is
// empty at construction; a derived panel sets it each time it is given the features of a
// view to show. Each derived panel is a program-wide singleton made by the first
// GetInstance with a parent frame: a pane of the frame's wxAuiManager, 230 x 200 with a
// gripper, docked right, floatable and closable.
#include "cutfeature/editor/ICutFeaturePanel.h"
#include "uilib/EditorData.h"
#include "uilib/ui/XBarBase.h"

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

protected:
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
    // The singleton slot that points at this panel; emptied when the panel goes.
    CutFeaturePropertyPanelBase** m_slot = nullptr;
};

} // namespace Quorvant
