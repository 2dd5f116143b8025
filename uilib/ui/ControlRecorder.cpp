/*
 * Turns a user's action on a control into events on the recording hub. RecordChecked and
 * RecordAction both pass through Begin, which yields a hub only in recording mode and for a
 * control directly inside a dialog. RecordChecked then adds a check event and runs the action with
 * a comment made from the captions; RecordAction runs the action alone. RecordButtonClick is
 * RecordChecked with the button's code and texts.
 */
#include "uilib/ui/ControlRecorder.h"

#include "uilib/ui/IQvDialog.h"
#include "utility/DebugWarner.h"

#include <wx/window.h>


namespace Quorvant {

ApplicationCore* ControlRecorder::RecordingHub()
{
    ApplicationCore* hub = ApplicationCore::GetCurrent();
    if (!hub || hub->GetAppRunningMode() != APP_RUNNING_RECORDING)
        return nullptr;
    return hub;
}

const IQvDialog* ControlRecorder::ParentDialog(const wxWindow* control, int code)
{
    // A null control is treated like one without a dialog: the warning is given and null returned.
    const IQvDialog* dialog = control ? IQvDialog::Of(control->GetParent()) : nullptr;
    if (!dialog)
        DebugWarner::Warn(code);
    return dialog;
}

namespace {

// Steps 2 to 4: the hub and the dialog, or null when nothing is to be recorded.
ApplicationCore* Begin(const wxWindow* control, int code, const IQvDialog*& dialog)
{
    ApplicationCore* hub = ControlRecorder::RecordingHub();
    // The hub is tested first, so that the warning about the parent comes up only while recording.
    if (!hub)
        return nullptr;
    dialog = ControlRecorder::ParentDialog(control, code);
    return dialog ? hub : nullptr;
}

} // namespace

void ControlRecorder::RecordChecked(const wxWindow* control, int code, const char* checkFormat, const char* actionFormat,
    bool controlCaption, const CommentedAction& action)
{
    const IQvDialog* dialog = nullptr;
    ApplicationCore* hub = Begin(control, code, dialog);
    if (!hub)
        return;
    // The order matters: Comment fills the placeholders by position, the dialog's caption first.
    std::vector<std::string> captions{Utf8(dialog->GetDialogCaption())};
    if (controlCaption)
        captions.push_back(Utf8(control->GetLabel()));
    const int templateId = dialog->GetTemplateID();
    const int itemId = control->GetId();
    hub->Add_VerifyControlOnDialogEvent(templateId, itemId, Comment(checkFormat, captions));
    action(*hub, templateId, itemId, Comment(actionFormat, captions));
}

void ControlRecorder::RecordAction(const wxWindow* control, int code, const DialogAction& action)
{
    const IQvDialog* dialog = nullptr;
    if (ApplicationCore* hub = Begin(control, code, dialog))
        action(*hub, dialog->GetTemplateID(), control->GetId());
}

void ControlRecorder::RecordButtonClick(const wxWindow* button)
{
    RecordChecked(button, RecordCode::Button, RecordComment::ButtonCheck, RecordComment::ButtonClick, true,
        [](ApplicationCore& hub, int templateId, int itemId, const std::string& comment) {
            hub.Add_ClickButtonOnDialogEvent(templateId, itemId, comment);
        });
}

std::string ControlRecorder::Comment(const char* format, const std::vector<std::string>& values)
{
    std::string out;
    std::size_t next = 0;
    for (const char* p = format; *p; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            // A placeholder beyond the last value is dropped and surplus values are ignored:
            // "[%s][%s]" with the single value "A" gives "[A][]".
            if (next < values.size())
                out += values[next];
            ++next;
            // Steps over the "s"; the loop's own step then moves on to the next character.
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

} // namespace Quorvant
