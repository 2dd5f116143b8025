/*
 * Keeps the selection either at -1 or at a valid index, which is why the two getters need no upper
 * range check. Entries are only appended or cleared as a whole, so adding one never shifts the
 * selection.
 */
#include "reporttemplate/dialogs/ComboChoice.h"

namespace Quorvant {

void ComboChoice::Clear()
{
    m_entries.clear();
    m_selection = -1;
}

void ComboChoice::Add(const std::string& text, int data)
{
    m_entries.push_back({text, data});
}

void ComboChoice::SetSelection(int index)
{
    m_selection = index >= 0 && index < GetCount() ? index : -1;
}

bool ComboChoice::SelectByData(int data)
{
    bool found = false;
    for (int i = 0; i < GetCount(); ++i) {
        // There is no early exit: with data 5, 7, 5, searching for 5 ends on index 2.
        if (m_entries[i].data == data) {
            m_selection = i;
            found = true;
        }
    }
    return found;
}

bool ComboChoice::SelectByText(const std::string& text)
{
    for (int i = 0; i < GetCount(); ++i) {
        if (m_entries[i].text == text) {
            m_selection = i;
            return true;
        }
    }
    return false;
}

int ComboChoice::GetSelectedData() const
{
    return m_selection >= 0 ? m_entries[m_selection].data : -1;
}

std::string ComboChoice::GetSelectedText() const
{
    return m_selection >= 0 ? m_entries[m_selection].text : std::string();
}

} // namespace Quorvant
