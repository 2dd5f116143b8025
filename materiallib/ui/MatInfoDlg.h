#pragma once
// "Material Info" (template 30099): creates a material from a name (778, "New Material" at
// first, in the user's language and selected), a gravity (4009, 1 with four decimals, no minus sign) and a comment (1105). OK makes
// a new Material of the entered values, created and modified now; it is neither given a
// parent nor saved. The values are taken as entered: an empty name or a zero gravity too.
#include "materiallib/Material.h"
#include "uilib/ui/QVDialog.h"

namespace Quorvant {

class QvNumberEditBox;

class MatInfoDlg : public QVDialog {
public:
    static constexpr int TemplateID = 30099;
    static constexpr int NameID = 778;
    static constexpr int GravityID = 4009;
    static constexpr int CommentID = 1105;

    explicit MatInfoDlg(wxWindow* parent = nullptr);

    bool OnInitDialog() override;
    // The material made by OK; empty until then.
    MaterialPtr GetMat() const { return m_mat; }

private:
    void OnOK(wxCommandEvent& event);

    QvNumberEditBox* m_gravity = nullptr;
    MaterialPtr m_mat;
};

} // namespace Quorvant
