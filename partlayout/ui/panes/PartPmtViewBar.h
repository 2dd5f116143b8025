#pragma once
// "All parts on the sheet" (14540), the pane that lists the sheet's placements under their
// parts (PartPmtViewPresenter) in the tree 14931. A selection selects the placements in the
// sheet editor; a double click on a placement opens its properties; the context menu offers
// "Property" (14920) and "Delete" (14822). One per process.
#include "partlayout/panes/PartPmtViewPresenter.h"
#include "partlayout/ui/panes/ShtLayoutPropBarBase.h"

#include <wx/treectrl.h>

namespace Quorvant {

class SheetTreeCtrl;

class PartPmtViewBar : public ShtLayoutPropBarBase, public IPartPmtViewPane {
public:
    static constexpr int PanelID = 14930;
    static constexpr int TreeID = 14931;
    static constexpr int CaptionText = 14540;
    static constexpr int PropertyCommand = 14920;
    static constexpr int DeleteCommand = 14822;
    static constexpr int PropertyText = 10703;
    static constexpr int DeleteText = 10644;

    static PartPmtViewBar* GetInstance(wxWindow* frame);

    PartPmtViewBar();
    ~PartPmtViewBar() override;
    bool CreatePane(wxWindow* frame);

    void DisplayPartPmt(PartPlacementListPtr partPmts, PartInstanceListPtr partInsts,
                        boost::shared_ptr<PartLayoutEditor> editor);

    SheetTreeCtrl* GetTree() const { return m_pTree; }
    PartPmtViewPresenter& Presenter() { return m_presenter; }

    bool IsPaneVisible() const override;
    void ShowPane() override;
    void ShowTree(const SheetTreeNode& root) override;
    void InvalidateRelativeView() override;
    EditorData GetEditorData() const override { return ShtLayoutPropBarBase::GetEditorData(); }

    // The menu's commands, as the popup runs them.
    void OnProperty(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);

private:
    void OnSelChanged(wxTreeEvent& event);
    void OnActivated(wxTreeEvent& event);
    void OnRightClick(wxTreeEvent& event);

    static PartPmtViewBar* s_pInstance;
    SheetTreeCtrl* m_pTree = nullptr;
    PartPmtViewPresenter m_presenter;
    bool m_filling = false;
};

} // namespace Quorvant
