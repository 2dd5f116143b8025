#pragma once
// A creation table of an editor: integer code -> row (what the code builds). Each action
// class fills its own row from its own source file with a registrar at namespace scope, so a
// new action never edits a shared list. The first row of a code stays; a second is refused
// and noted (Conflicts). Tests add a row for a while with ScopedRow.
//
//     using MyTable = ActionRowRegistry<struct MyTag, MyRow>;
//     const MyTable::Row kRow(42, MyRow{...});
#include <map>
#include <utility>
#include <vector>

namespace Quorvant {

template <class Tag, class RowData>
class ActionRowRegistry {
public:
    ActionRowRegistry() = delete;

    static bool AddRow(int code, RowData row)
    {
        if (!TheTable().rows.emplace(code, std::move(row)).second) {
            TheTable().conflicts.push_back(code);
            return false;
        }
        return true;
    }
    // Null when the code has no row.
    static RowData const* FindRow(int code)
    {
        auto const& rows = TheTable().rows;
        auto const it = rows.find(code);
        return it == rows.end() ? nullptr : &it->second;
    }
    // The codes with a row, ascending.
    static std::vector<int> Codes()
    {
        std::vector<int> codes;
        for (auto const& entry : TheTable().rows)
            codes.push_back(entry.first);
        return codes;
    }
    // The codes whose second row was refused.
    static std::vector<int> Conflicts() { return TheTable().conflicts; }

    // Registrar: a namespace-scope object fills a row when the library loads.
    struct Row {
        Row(int code, RowData row) { AddRow(code, std::move(row)); }
    };

    // A row for the life of the object when the code has none, then taken out again; a code
    // that has a row keeps it (Added() is false).
    class ScopedRow {
    public:
        ScopedRow(int code, RowData row) : m_code(code), m_added(TheTable().rows.emplace(code, std::move(row)).second) {}
        ScopedRow(const ScopedRow&) = delete;
        ScopedRow& operator=(const ScopedRow&) = delete;
        ~ScopedRow()
        {
            if (m_added)
                TheTable().rows.erase(m_code);
        }
        bool Added() const { return m_added; }

    private:
        int m_code;
        bool m_added;
    };

private:
    struct Table {
        std::map<int, RowData> rows;
        std::vector<int> conflicts;
    };
    // Made on first use, so registrars of any source file may run first.
    static Table& TheTable()
    {
        static Table table;
        return table;
    }
};

} // namespace Quorvant
