#pragma once
// "Select Template Type" (template 2027): the type of a new report template, the first
// selected; GetSelTplType after OK.
#include "reporttemplate/model/ReportTplType.h"
#include "uilib/ui/QVDialog.h"

namespace Quorvant {

class TplTypeSelDlg : public QVDialog {
public:
    static constexpr int TemplateID = 2027;
    static constexpr int TypeID = 2058;

    explicit TplTypeSelDlg(wxWindow* parent = nullptr);

    bool OnInitDialog() override;
    tagReportTplType GetSelTplType() const { return m_type; }

private:
    tagReportTplType m_type = REPORT_TPL_NONE;
};

} // namespace Quorvant
