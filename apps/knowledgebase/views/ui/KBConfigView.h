#pragma once
// The base of the knowledge-base program's library views: a view over a form panel built from
// a dialog template, whose controls follow the anchors the view gives them. Every library
// view says how to save the page on display and whether it holds unsaved changes.
#include "uilib/ui/QVResizablePage.h"

#include <wx/docview.h>

namespace Quorvant {

class KBConfigView : public wxView {
public:
    explicit KBConfigView(int templateId) : m_templateId(templateId) {}
    ~KBConfigView() override;

    // Builds the form in the view's frame (or the given parent) and runs OnInitDialog.
    bool OnCreate(wxDocument* doc, long flags) override;
    bool CreateForm(wxWindow* parent);
    void OnDraw(wxDC*) override {}

    // Saves the page on display without asking and tells the outcome.
    virtual void SaveCurrentPage() = 0;
    virtual bool IsCurrentPageModified() = 0;

    // The first update once the page's frame and form are there; nothing here.
    virtual void OnInitialUpdate() {}

    QVResizablePage* GetForm() const { return m_form; }
    int GetTemplateID() const { return m_templateId; }

protected:
    // The form's controls are there: anchors, pages, the tree.
    virtual bool OnInitDialog() { return true; }
    // A top-level parent frame larger than the form shrinks to fit it (it never grows); a
    // frame that is a tab keeps the size its notebook gives it.
    void ShrinkParentFrameToForm();

private:
    int m_templateId;
    QVResizablePage* m_form = nullptr;

    wxDECLARE_ABSTRACT_CLASS(KBConfigView);
};

} // namespace Quorvant
