#pragma once
// "Configuration Name" (template 30128): asks for the name of a new or renamed configuration
// in edit 1321. The name starts as the translated "New Configuration" (15051) unless InitName
// gives another; GetConfigName (GetName of the classic dialog, a name wxWidgets takes) is the edit's text after OK, the initial name otherwise. OK is
// disabled while the name is blank.
#include "uilib/ui/QVDialog.h"

#include <string>

namespace Quorvant {

class ParamConfigNameDlg : public QVDialog {
public:
    static constexpr int TemplateID = 30128;
    static constexpr int NameEditID = 1321;

    explicit ParamConfigNameDlg(wxWindow* parent = nullptr);

    void InitName(const std::string& name) { m_name = name; }
    const std::string& GetConfigName() const { return m_name; }

    bool OnInitDialog() override;

private:
    void UpdateOk();
    void OnOK(wxCommandEvent& event);

    std::string m_name;
};

} // namespace Quorvant
