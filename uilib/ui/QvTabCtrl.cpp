/*
 * A wxNotebook that hands each completed page change of its own to the recorder, as the index of
 * the page now shown. Create binds the handler after the base control exists, so a failed Create
 * leaves nothing bound.
 */
#include "uilib/ui/QvTabCtrl.h"

#include "uilib/ui/ControlRecorder.h"

namespace Quorvant {

QvTabCtrl::QvTabCtrl() = default;

QvTabCtrl::QvTabCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

QvTabCtrl::~QvTabCtrl() = default;

bool QvTabCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!wxNotebook::Create(parent, id, pos, size, style))
        return false;
    Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &QvTabCtrl::OnPageChanged, this);
    return true;
}

QvTabCtrl* QvTabCtrl::CreateLike(wxWindow* parent, const wxWindow& old)
{
    // Style and label are carried over, but neither the pages nor the current tab.
    auto* tabs = new QvTabCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, old.GetWindowStyleFlag());
    tabs->SetLabel(old.GetLabel());
    return tabs;
}

void QvTabCtrl::OnPageChanged(wxBookCtrlEvent& event)
{
    event.Skip();
    // A notebook inside one of the pages reports to its own parent chain too.
    if (event.GetEventObject() != this)
        return;
    // Read out here so that the lambda holds a plain number and no reference to the event.
    const int index = event.GetSelection();
    ControlRecorder::RecordAction(this, RecordCode::ListBox, [index](ApplicationCore& hub, int templateId, int itemId) {
        hub.Add_SelectTabCtrlTabOnDialogEvent(templateId, itemId, index, RecordComment::TabSelect);
    });
}

} // namespace Quorvant
