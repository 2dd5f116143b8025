#pragma once
// The small dialog that asks for the name of a new condition or NC configuration type: its
// one edit is read into the name on OK. The name is taken as typed (it may be empty or
// repeat another).
#include "uilib/ui/QVDialog.h"

#include <string>

namespace Quorvant {

class TypeNameDlg : public QVDialog {
public:
    TypeNameDlg(int templateId, int editId, wxWindow* parent);

    const std::string& GetTypeName() const { return m_name; }

private:
    void OnOK(wxCommandEvent& event);

    int m_editId;
    std::string m_name;
};

// "New Condition" (template 30094, edit 1073).
class CondNameDlg : public TypeNameDlg {
public:
    explicit CondNameDlg(wxWindow* parent) : TypeNameDlg(30094, 1073, parent) {}
};

// "New NC Config Type" (template 503, edit 1009).
class NCConfTypeNameDlg : public TypeNameDlg {
public:
    explicit NCConfTypeNameDlg(wxWindow* parent) : TypeNameDlg(503, 1009, parent) {}
};

} // namespace Quorvant
