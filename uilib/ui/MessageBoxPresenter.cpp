/*
 * Turns a window-free message request into a call of QvMessageBox and hands back the pressed
 * button. Show collects the owner, the caption and the type bits. Nothing is stored between calls:
 * the owner is looked up afresh for each box, because the main window may appear or go away in
 * between.
 */
#include "uilib/ui/MessageBoxPresenter.h"

#include "uilib/ui/QvMessageBox.h"

#include <wx/app.h>
#include <wx/window.h>

namespace Quorvant {

// Show returns the box's result without mapping it, so the build must stop if the two sets of ids
// ever differ.
static_assert(MessageSink::AnswerOk == IDOK && MessageSink::AnswerCancel == IDCANCEL
        && MessageSink::AnswerYes == IDYES && MessageSink::AnswerNo == IDNO,
    "the sink's answers are the ids of the box's buttons");

unsigned int MessageBoxPresenter::TypeOf(const MessageRequest& request)
{
    unsigned int type = MB_OK;
    switch (request.buttons) {
    case MessageButtons::Ok: type = MB_OK; break;
    case MessageButtons::OkCancel: type = MB_OKCANCEL; break;
    case MessageButtons::YesNo: type = MB_YESNO; break;
    case MessageButtons::YesNoCancel: type = MB_YESNOCANCEL; break;
    }
    // The buttons assign the type and the icon is added to it by OR, so this switch must come
    // second. YesNo with Warning gives MB_YESNO | MB_ICONWARNING.
    switch (request.icon) {
    case MessageIcon::None: break;
    case MessageIcon::Error: type |= MB_ICONERROR; break;
    case MessageIcon::Warning: type |= MB_ICONWARNING; break;
    case MessageIcon::Information: type |= MB_ICONINFORMATION; break;
    case MessageIcon::Question: type |= MB_ICONQUESTION; break;
    }
    return type;
}

wxWindow* MessageBoxPresenter::Owner()
{
    // The cast gives null both when there is no application object and when it is a console one,
    // which has no top window.
    wxApp* app = dynamic_cast<wxApp*>(wxTheApp);
    wxWindow* top = app ? app->GetTopWindow() : nullptr;
    if (!top || top->IsBeingDeleted() || !top->IsShown())
        return nullptr;
    return top;
}

int MessageBoxPresenter::Show(const MessageRequest& request)
{
    const wxString caption = request.caption.empty() && wxTheApp ? wxTheApp->GetAppDisplayName()
                                                                 : wxString::FromUTF8(request.caption);
    return QvMessageBox(Owner(), wxString::FromUTF8(request.text), caption, TypeOf(request));
}

} // namespace Quorvant
