#pragma once
// "Configuration" (template 30117): the configuration page in a resizable dialog of its own,
// over frame 4004, opened at the list position given to Init. OK stores the page shown without
// asking and closes with 1; Cancel asks (the page's question) and closes with 2. A store that
// fails keeps the dialog open, so that the edits are not lost.
#include "uilib/ui/QVResizableDialog.h"

#include <cstdint>

namespace Quorvant {

class ParamConfigPage;

class ParamConfigDlg : public QVResizableDialog {
public:
    static constexpr int TemplateID = 30117;

    explicit ParamConfigDlg(wxWindow* parent = nullptr);

    void Init(int64_t configID, int position)
    {
        m_configID = configID;
        m_position = position;
    }
    bool OnInitDialog() override;

    ParamConfigPage* GetPage() const { return m_page; }

private:
    void PlacePage();
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnResized(wxSizeEvent& event);

    ParamConfigPage* m_page = nullptr;
    int64_t m_configID = -1;
    int m_position = 0;
};

} // namespace Quorvant
