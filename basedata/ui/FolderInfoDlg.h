#pragma once
// "Folder Info" (template 30115): the name (edit 1161, starting as the translated "New
// Folder") and the comment (edit 1162) of a folder being made. OK takes any texts.
#include "uilib/ui/QVDialog.h"

#include <string>

namespace Quorvant {

class FolderInfoDlg : public QVDialog {
public:
    static constexpr int TemplateId = 30115;
    static constexpr int NameEdit = 1161;
    static constexpr int CommentEdit = 1162;

    explicit FolderInfoDlg(wxWindow* parent);

    bool OnInitDialog() override;
    void GetMatNameInfo(std::string& name, std::string& comment) const;

private:
    void OnOK(wxCommandEvent& event);

    std::string m_name;
    std::string m_comment;
};

} // namespace Quorvant
