/*
 * Wraps the number edits of a page and keeps track of the one being typed in. Add registers the
 * boxes, Note updates the typed-in box from their messages, and Active falls back to it when no
 * registered box has the focus. The boxes are held as plain pointers, so they must still exist
 * whenever a method here runs.
 */
#include "expertlib/ui/RulePageEdits.h"

#include "uilib/UiMessages.h"
#include "uilib/ui/QvMessageEvent.h"
#include "uilib/ui/SubclassDlgItem.h"

namespace Quorvant {

QvNumberEditBox* RulePageEdits::Add(wxWindow* page, int id, bool allowNegative, int digits)
{
    QvNumberEditBox* box = SubclassDlgItem<QvNumberEditBox>(page, id);
    if (box) {
        box->Set_Data(QvNumberEditBox::NoValue, digits, allowNegative);
        m_boxes.push_back(box);
    }
    return box;
}

QvNumberEditBox* RulePageEdits::Owned(const wxObject* object) const
{
    for (QvNumberEditBox* box : m_boxes)
        if (box == object)
            return box;
    return nullptr;
}

bool RulePageEdits::Note(const QvMessageEvent& event)
{
    QvNumberEditBox* box = Owned(event.GetEventObject());
    if (!box)
        return false;
    // A late finish from a box left earlier changes nothing: after typing in A and then B, the
    // finish of A leaves B marked.
    if (event.GetMessageNumber() == UiMessage::NumberEditChanged)
        m_typedIn = box;
    else if (event.GetMessageNumber() == UiMessage::NumberEditFinished && m_typedIn == box)
        m_typedIn = nullptr;
    return true;
}

QvNumberEditBox* RulePageEdits::Active() const
{
    if (QvNumberEditBox* focused = Owned(wxWindow::FindFocus()))
        return focused;
    return m_typedIn;
}

QvNumberEditBox* RulePageEdits::Box(int id) const
{
    for (QvNumberEditBox* box : m_boxes)
        if (box->GetId() == id)
            return box;
    return nullptr;
}

void RulePageEdits::Show(QvNumberEditBox* box, double value)
{
    if (box)
        box->Set_Number(value);
}

} // namespace Quorvant
