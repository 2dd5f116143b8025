#pragma once
// A resizable dialog that shows one rule on an embedded rule page: the page lies exactly over
// the placeholder 4004, which grows with the dialog, and is placed again at every size; OK (1)
// and Cancel (2) keep to the lower right corner. At its first start the dialog makes the page
// (CreatePage), makes it its own child, prepares it (PreparePage), lays itself out, places the
// page and has the rule loaded onto it (LoadPage), then takes the size of the page and its
// buttons (not the template's, which is far larger); a later start keeps the page and the
// size as they are. What OK and Cancel do is the kind's own (OnOk, OnCancel).
#include "uilib/ui/QVResizableDialog.h"

namespace Quorvant {

class RulePageDlgBase : public QVResizableDialog {
public:
    static constexpr int PlaceholderID = 4004;

    bool OnInitDialog() override;
    // Puts the page over the placeholder and shows it.
    void PlaceSubDlg();
    wxWindow* GetPageWindow() const { return m_page; }

protected:
    RulePageDlgBase(int templateId, wxWindow* parent);

    // The page, created once as a child of the dialog.
    virtual wxWindow* CreatePage() = 0;
    // What the made page needs before it is placed; nothing by default.
    virtual void PreparePage(wxWindow* page) { (void)page; }
    // Loads the rule and shows it on the page.
    virtual void LoadPage() = 0;
    virtual void OnOk() = 0;
    virtual void OnCancel() = 0;

private:
    void OnResized(wxSizeEvent& event);

    wxWindow* m_page = nullptr;
};

} // namespace Quorvant
