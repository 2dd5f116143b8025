#pragma once
// "Report Template" (template 30159): the stored report templates, filtered by type, with
// the selected template's name, type, dates, comment and pages. Templates are added (the type
// from the filter or TplTypeSelDlg) and deleted at once; pages are added (TplPageSelDlg),
// removed and moved in a working list that Apply stores with name and comment. What it does
// is ReportTplDlgModel.
#include "reporttemplate/dialogs/ReportTplDlgModel.h"
#include "uilib/ui/QVDialog.h"

namespace Quorvant {

class QvGroupListCtrl;

class ReportTplDlg : public QVDialog {
public:
    static constexpr int TemplateID = 30159;
    static constexpr int FilterID = 2058;
    static constexpr int ListID = 2057;
    static constexpr int NameID = 1054;
    static constexpr int TypeID = 1055;
    static constexpr int CreateID = 1056;
    static constexpr int ModifyID = 1057;
    static constexpr int CommentID = 1058;
    static constexpr int GridID = 2053;
    static constexpr int AddTplID = 1085;
    static constexpr int DelTplID = 1086;
    static constexpr int AddPageID = 1036;
    static constexpr int DelPageID = 2003;
    static constexpr int UpID = 1037;
    static constexpr int DownID = 2004;
    static constexpr int ApplyID = 1147;

    explicit ReportTplDlg(wxWindow* parent = nullptr, ReportTplDlgModel::DBConnectPtr conn = {});

    bool OnInitDialog() override;
    ReportTplDlgModel& Model() { return m_model; }
    QvGroupListCtrl* Grid() const { return m_grid; }

private:
    // Runs the model's step between copying the controls in and showing its state.
    template <class Step>
    void Do(Step step);
    void Pull();
    void Show();

    ReportTplDlgModel m_model;
    ReportTplDlgModel::DBConnectPtr m_conn;
    QvGroupListCtrl* m_grid = nullptr;
};

} // namespace Quorvant
