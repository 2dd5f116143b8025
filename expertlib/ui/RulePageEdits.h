#pragma once
// The number boxes of a rule page and the one the user is in. GTK reports the focus leaving a
// box late, and not at all before a menu or toolbar command, so a page commits "the active
// edit" itself before a tab change and when its rule is taken: the box that holds the focus,
// or else the last box that took a typed character and has not been left since.
#include "uilib/ui/QvNumberEditBox.h"

#include <vector>

namespace Quorvant {

class QvMessageEvent;

class RulePageEdits {
public:
    // Puts a number box in the place of the page's edit `id` showing `digits` decimals; null
    // when the page has no such edit.
    QvNumberEditBox* Add(wxWindow* page, int id, bool allowNegative, int digits = 4);
    // Follows the boxes' messages to the page (typed character, left); true when the message
    // came from one of them.
    bool Note(const QvMessageEvent& event);
    QvNumberEditBox* Active() const;
    QvNumberEditBox* Box(int id) const;
    const std::vector<QvNumberEditBox*>& Boxes() const { return m_boxes; }
    // Shows the value with the box's decimals.
    static void Show(QvNumberEditBox* box, double value);

private:
    QvNumberEditBox* Owned(const wxObject* object) const;

    std::vector<QvNumberEditBox*> m_boxes;
    QvNumberEditBox* m_typedIn = nullptr;
};

} // namespace Quorvant
