#pragma once
// "Select Template Page" (template 2028): a stored page of the types given to Init, shown one
// type at a time in the page grid; OK without a row asks for one and stays. What it does is
// TplPageSelDlgModel.
#include "reporttemplate/dialogs/TplPageSelDlgModel.h"
#include "uilib/ui/QVDialog.h"

namespace Quorvant {

class QvGroupListCtrl;

class TplPageSelDlg : public QVDialog {
public:
    static constexpr int TemplateID = 2028;
    static constexpr int TypeID = 2051;
    static constexpr int GridID = 2053;

    explicit TplPageSelDlg(wxWindow* parent = nullptr, TplPageSelDlgModel::DBConnectPtr conn = {});

    void Init(const std::vector<tagReportTplPageType>& types) { m_model.Init(types); }
    bool OnInitDialog() override;
    ReportTplPagePtr GetSelTplPage() const { return m_model.GetSelTplPage(); }
    TplPageSelDlgModel& Model() { return m_model; }
    QvGroupListCtrl* Grid() const { return m_grid; }

private:
    void ShowRows();

    TplPageSelDlgModel m_model;
    QvGroupListCtrl* m_grid = nullptr;
};

} // namespace Quorvant
