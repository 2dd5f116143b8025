#pragma once
// The list of a template dialog: entries (id and name) shown under a filter by type, and the
// selected entry. Before the filter or the selection moves, the dialog's resolve step asks
// about pending edits (false: they could not be stored, nothing moves); after, its show step
// shows the selected entry.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Quorvant {

class FilteredEntryList {
public:
    struct Entry {
        int64_t id;
        std::string name;
    };

    FilteredEntryList(std::function<bool()> resolve, std::function<void()> show)
        : m_resolve(std::move(resolve)), m_show(std::move(show))
    {
    }

    // The filter's entries (text, type; -1 for all), the first selected.
    void SetFilter(std::vector<std::pair<std::string, int>> entries)
    {
        m_filter = std::move(entries);
        m_filterIndex = 0;
    }
    const std::vector<std::pair<std::string, int>>& FilterEntries() const { return m_filter; }
    int FilterIndex() const { return m_filterIndex; }
    // The type of the filter's selection; -1 while it shows all.
    int FilterType() const { return m_filterIndex > 0 ? m_filter[m_filterIndex].second : -1; }
    // Moves the filter once pending edits are resolved; the caller then fills the list.
    bool SelectFilter(int index)
    {
        if (index < 0 || index >= static_cast<int>(m_filter.size()) || !m_resolve())
            return false;
        m_filterIndex = index;
        return true;
    }

    // The items' ids and names, the first selected, then shown.
    template <class Items>
    void Fill(const Items& items)
    {
        m_entries.clear();
        for (const auto& item : items)
            m_entries.push_back({item->GetID(), item->GetName()});
        m_selection = m_entries.empty() ? -1 : 0;
        m_show();
    }
    const std::vector<Entry>& Entries() const { return m_entries; }
    int Selection() const { return m_selection; }
    int64_t SelectedId() const { return m_selection >= 0 ? m_entries[m_selection].id : -1; }
    // Moves the selection (-1: none) once pending edits are resolved, then shows it.
    bool SelectEntry(int index)
    {
        if (index < -1 || index >= static_cast<int>(m_entries.size()) || !m_resolve())
            return false;
        m_selection = index;
        m_show();
        return true;
    }
    void Append(int64_t id, const std::string& name) { m_entries.push_back({id, name}); }
    void Rename(int64_t id, const std::string& name)
    {
        for (Entry& entry : m_entries)
            if (entry.id == id)
                entry.name = name;
    }
    // Removes the selected entry and selects the last remaining one, shown without asking.
    void EraseSelected()
    {
        if (m_selection < 0)
            return;
        m_entries.erase(m_entries.begin() + m_selection);
        m_selection = m_entries.empty() ? -1 : static_cast<int>(m_entries.size()) - 1;
        m_show();
    }

private:
    std::function<bool()> m_resolve;
    std::function<void()> m_show;
    std::vector<std::pair<std::string, int>> m_filter;
    int m_filterIndex = 0;
    std::vector<Entry> m_entries;
    int m_selection = -1;
};

} // namespace Quorvant
