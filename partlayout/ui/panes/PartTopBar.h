#pragma once
// "Part Topology View" (14541), the pane that shows which part instances lie in the holes of
// which others (PartTopPresenter) in the tree 14941; a selection selects those instances in the
// sheet editor. One per process; it observes nothing.
#include "partlayout/panes/PartTopPresenter.h"
#include "uilib/ui/XBarBase.h"

#include <wx/treectrl.h>

namespace Quorvant {

class SheetTreeCtrl;

class PartTopBar : public XBarBase, public IPartTopPane {
public:
    static constexpr int PanelID = 14940;
    static constexpr int TreeID = 14941;
    static constexpr int CaptionText = 14541;

    static PartTopBar* GetInstance(wxWindow* frame);

    PartTopBar();
    ~PartTopBar() override;
    bool CreatePane(wxWindow* frame);

    void DisplayPartTop(PartInstTopItemListPtr topology, boost::shared_ptr<PartLayoutEditor> editor);

    SheetTreeCtrl* GetTree() const { return m_pTree; }

    bool IsPaneVisible() const override;
    void ShowPane() override;
    void ShowTree(const SheetTreeNode& root) override;
    void InvalidateRelativeView() override;

private:
    void OnSelChanged(wxTreeEvent& event);

    static PartTopBar* s_pInstance;
    SheetTreeCtrl* m_pTree = nullptr;
    PartTopPresenter m_presenter;
    bool m_filling = false;
};

} // namespace Quorvant
