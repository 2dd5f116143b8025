#pragma once
// "Add/Edit Column" (template 138): the name 1054, the header text 769, the width 768 in the
// display unit, the alignment radios 1027 to 1029, the data binding 2055, the header font
// button 2020 and the content font button 925 of one table column. The logic is
// GridColumnPresenter's. Run modally by the table dialog.
#include "reporttemplate/dialogs/GridColumnPresenter.h"
#include "reporttemplate/dialogs/ui/EntityPropControls.h"
#include "reporttemplate/dialogs/ui/EntityPropDlg.h"

namespace Quorvant {
class GridColumnDlg : public EntityPropDlg<GridColumnPresenter> {
public:
    static constexpr int IDD = 138;
    static constexpr int IdName = 1054;
    static constexpr int IdHeaderText = 769;
    static constexpr int IdWidth = 768;
    static constexpr int IdLeft = 1027;
    static constexpr int IdCenter = 1028;
    static constexpr int IdRight = 1029;
    static constexpr int IdBinding = 2055;
    static constexpr int IdHeaderFont = 2020;
    static constexpr int IdContentFont = 925;

    explicit GridColumnDlg(wxWindow* parent = nullptr);

    void Init(const GridColumnPtr& column, int displayUnit, const BindItemListPtr& items)
    {
        m_presenter.Init(column, displayUnit, items);
    }

protected:
    void ShowForm() override;
    void ReadForm() override;

private:
    QvEditBox* m_name = nullptr;
    QvEditBox* m_headerText = nullptr;
    QvNumberEditBox* m_width = nullptr;
    EntityPropControls::RadioGroup m_justification;
    QvChoice* m_binding = nullptr;

    wxDECLARE_DYNAMIC_CLASS(GridColumnDlg);
};

} // namespace Quorvant
