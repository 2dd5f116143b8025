#pragma once
// "Report Template Page" (template 30161): the stored template pages, filtered by type, with
// the selected page's name, paper size and margins; Apply, Delete, Open (the dialog ends with
// 1146 and GetCurReportTplPageID names the page) and Cancel (1085). What it does is
// TplPageDlgModel; the dialog moves the controls' contents in and the model's state out.
#include "reporttemplate/dialogs/TplPageDlgModel.h"
#include "uilib/ui/QVDialog.h"

namespace Quorvant {

class TplPageDlg : public QVDialog {
public:
    static constexpr int TemplateID = 30161;
    static constexpr int FilterID = 2051;
    static constexpr int ListID = 2053;
    static constexpr int NameID = 1054;
    static constexpr int TypeID = 1055;
    static constexpr int CommentID = 1058;
    static constexpr int DeleteID = 1086;
    static constexpr int ApplyID = 1147;
    static constexpr int OpenID = 1146;
    static constexpr int CancelID = 1085;

    explicit TplPageDlg(wxWindow* parent = nullptr, TplPageDlgModel::DBConnectPtr conn = {});

    bool OnInitDialog() override;
    long long GetCurReportTplPageID() const { return m_model.GetCurReportTplPageID(); }
    TplPageDlgModel& Model() { return m_model; }

private:
    void Pull();
    void Show();

    TplPageDlgModel m_model;
};

} // namespace Quorvant
