/*
 * Translates the state of the open message box into a replay result; a box that is not yet running
 * modally counts as not open.
 */
#include "uilib/ui/MessageBoxReplay.h"

#include "uilib/ui/QvMessageBoxDialog.h"
#include "uitest/TestCaseEvents.h"

namespace Quorvant {

ResultFromMainThread MessageBoxReplay::Perform(const ClickButtonOnMessageBoxEvent& event)
{
    QvMessageBoxDialog* box = QvMessageBoxDialog::GetOpen();
    if (!box || !box->IsModal())
        return Result_NotYet;
    return box->PressButton(event.GetButtonID()) ? Result_Done : Result_NotYet;
}

} // namespace Quorvant
