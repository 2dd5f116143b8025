#pragma once
// "New Report Template Page" (template 2026): name, type and the paper size and margins in
// the display unit; OK builds the page (GetReportTplPage), which is not stored here. What it
// does is NewTpPageDlgModel.
#include "reporttemplate/dialogs/NewTpPageDlgModel.h"
#include "uilib/ui/QVDialog.h"

namespace Quorvant {

class NewTpPageDlg : public QVDialog {
public:
    static constexpr int TemplateID = 2026;
    static constexpr int NameID = 1054;
    static constexpr int TypeID = 2051;

    explicit NewTpPageDlg(wxWindow* parent = nullptr);

    bool OnInitDialog() override;
    ReportTplPagePtr GetReportTplPage() const { return m_model.GetReportTplPage(); }
    // The page's name as the dialog proposes it at first.
    std::string GetProposedName() { return m_model.GetFields().name; }

private:
    NewTpPageDlgModel m_model;
};

} // namespace Quorvant
