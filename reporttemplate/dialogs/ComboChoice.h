#pragma once
// What a drop-down list of a property dialog holds, without the toolkit: its entries (a text
// and an int item data each) and the selected entry (-1 for none). The dialog's window shows
// it and hands the user's selection back.
#include <string>
#include <vector>

namespace Quorvant {

class ComboChoice {
public:
    struct Entry {
        std::string text;
        int data = 0;
    };

    void Clear();
    void Add(const std::string& text, int data);
    const std::vector<Entry>& GetEntries() const { return m_entries; }
    int GetCount() const { return static_cast<int>(m_entries.size()); }

    int GetSelection() const { return m_selection; }
    // An index outside the entries selects none.
    void SetSelection(int index);
    // Selects every entry whose item data equals `data` in turn, so the last such entry stays
    // selected; with none the selection is left as it was. True when one matched.
    bool SelectByData(int data);
    // Selects the first entry with the text (letter case counts); with none the selection is
    // left as it was. True when one matched.
    bool SelectByText(const std::string& text);

    // The selected entry's item data, or -1 when none is selected.
    int GetSelectedData() const;
    // The selected entry's text, or empty when none is selected.
    std::string GetSelectedText() const;

private:
    std::vector<Entry> m_entries;
    int m_selection = -1;
};

} // namespace Quorvant
