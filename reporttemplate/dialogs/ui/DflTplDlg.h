#pragma once
// "Default Report Template" (template 30162): the default template of sheet reports (1356),
// task reports (1357) and part labels (1358); OK stores them in the options file. What it
// does is DflTplDlgModel.
#include "reporttemplate/dialogs/DflTplDlgModel.h"
#include "uilib/ui/QVDialog.h"

namespace Quorvant {

class DflTplDlg : public QVDialog {
public:
    static constexpr int TemplateID = 30162;
    static constexpr int SheetID = 1356;
    static constexpr int TaskID = 1357;
    static constexpr int LabelID = 1358;

    explicit DflTplDlg(wxWindow* parent = nullptr, DflTplDlgModel::DBConnectPtr conn = {});

    bool OnInitDialog() override;
    DflTplDlgModel& Model() { return m_model; }

private:
    void OnBnClickedOk();

    DflTplDlgModel m_model;
};

} // namespace Quorvant
