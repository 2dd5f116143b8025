#pragma once
// "Label Property" (template 30171): the name 1054, label width 768 and height 769, the border
// (1014, 1017, 1018, swatch 1020, colour button 2021), rows 1019, columns 1022, row space 1298,
// column space 1300, the page's paper 770, 771 and margins 772 to 775, and the preview 1372
// (LabelDrawStatic) of a label and its page. Every length and count is a whole number box; it
// takes effect when it loses the focus, and the preview is drawn again. The logic is
// LabelEntityPropPresenter's. Made without a parent, given page and label by Init, run modally.
#include "reporttemplate/dialogs/LabelEntityPropPresenter.h"
#include "reporttemplate/dialogs/ui/BorderControls.h"
#include "reporttemplate/dialogs/ui/EntityPropDlg.h"

#include <array>

namespace Quorvant {
class LabelDrawStatic;

class LabelEntityPropDlg : public EntityPropDlg<LabelEntityPropPresenter> {
public:
    static constexpr int IDD = 30171;
    static constexpr int IdName = 1054;
    static constexpr int IdThickness = 1017;
    static constexpr int IdPreview = 1372;

    explicit LabelEntityPropDlg(wxWindow* parent = nullptr);

    void Init(const ReportTplPagePtr& page, const LabelTplEntityPtr& label);
    LabelDrawStatic* GetPreview() const { return m_preview; }

protected:
    void ShowForm() override;
    void ReadForm() override;
    // The edit that has the focus is applied first, as its leaving would.
    bool ConfirmForm() override;

private:
    void OnLeave(size_t index);
    void OnBorderColor();

    QvEditBox* m_name = nullptr;
    QvNumberEditBox* m_thickness = nullptr;
    BorderControls m_border;
    std::array<QvNumberEditBox*, LabelEntityPropPresenter::kEdits.size()> m_edits{};
    LabelDrawStatic* m_preview = nullptr;

    wxDECLARE_DYNAMIC_CLASS(LabelEntityPropDlg);
};

} // namespace Quorvant
