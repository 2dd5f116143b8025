/*
 * Keeps the draw, edit and grip rows in maps keyed by id, which registrars fill and the Find and
 * Ids functions read. Add serves the registrars and notes a refused row as a conflict; AddQuietly
 * serves ScopedRow and only reports whether the row went in. ScopedRow remembers that answer, so
 * its destructor takes out only a row it added itself.
 */
#include "geometryfeature/editor/GeometryActionTable.h"

#include <map>

namespace Quorvant {
namespace {

struct Tables {
    std::map<int, GeometryActionTable::Create> draw;
    std::map<int, GeometryActionTable::EditRowData> edit;
    std::map<int, GeometryActionTable::Create> grip;
    std::vector<std::string> conflicts;
};

// Made on first use, so registrars of any source file may run first.
Tables& TheTables()
{
    static Tables tables;
    return tables;
}

template <class Row>
bool Add(std::map<int, Row>& table, int id, Row row, char const* kind)
{
    // emplace changes nothing when the id is taken, which is what lets the first row stay.
    if (!table.emplace(id, std::move(row)).second) {
        TheTables().conflicts.push_back(std::string(kind) + " " + std::to_string(id));
        return false;
    }
    return true;
}

template <class Row>
Row const* Find(std::map<int, Row> const& table, int id)
{
    const auto it = table.find(id);
    // The pointer leads into the map itself. It stays valid while other rows are added, until
    // RemoveRow erases its own row.
    return it == table.end() ? nullptr : &it->second;
}

template <class Row>
std::vector<int> Ids(std::map<int, Row> const& table)
{
    std::vector<int> ids;
    // std::map runs in key order, so the ids come out ascending.
    for (auto const& [id, row] : table)
        ids.push_back(id);
    return ids;
}

// A row offered by a scoped registration is no conflict when the id has one already.
template <class Row>
bool AddQuietly(std::map<int, Row>& table, int id, Row row)
{
    return table.emplace(id, std::move(row)).second;
}

} // namespace

bool GeometryActionTable::AddDrawRow(int id, Create create)
{
    // An empty function is turned down before Add, so it takes no id and is not noted as a
    // conflict. The test also has to come before the move.
    return create && Add(TheTables().draw, id, std::move(create), "draw");
}

bool GeometryActionTable::AddEditRow(int id, EditRowData row)
{
    // Only create is required; actAtOnce may be empty.
    return row.create && Add(TheTables().edit, id, std::move(row), "edit");
}

bool GeometryActionTable::AddGripRow(tagPatternType type, Create create)
{
    return create && Add(TheTables().grip, static_cast<int>(type), std::move(create), "grip");
}

GeometryActionTable::Create const* GeometryActionTable::FindDrawRow(int id)
{
    return Find(TheTables().draw, id);
}

GeometryActionTable::EditRowData const* GeometryActionTable::FindEditRow(int id)
{
    return Find(TheTables().edit, id);
}

GeometryActionTable::Create const* GeometryActionTable::FindGripRow(tagPatternType type)
{
    return Find(TheTables().grip, static_cast<int>(type));
}

std::vector<int> GeometryActionTable::DrawIds()
{
    return Ids(TheTables().draw);
}

std::vector<int> GeometryActionTable::EditIds()
{
    return Ids(TheTables().edit);
}

std::vector<int> GeometryActionTable::GripTypes()
{
    return Ids(TheTables().grip);
}

std::vector<std::string> GeometryActionTable::Conflicts()
{
    return TheTables().conflicts;
}

void GeometryActionTable::RemoveRow(char kind, int id)
{
    Tables& t = TheTables();
    // Any kind other than 'd' and 'e' means the grip table; ScopedRow passes 'g'.
    if (kind == 'd')
        t.draw.erase(id);
    else if (kind == 'e')
        t.edit.erase(id);
    else
        t.grip.erase(id);
}

GeometryActionTable::ScopedRow GeometryActionTable::ScopedRow::Draw(int id, Create create)
{
    return ScopedRow('d', id, create && AddQuietly(TheTables().draw, id, std::move(create)));
}

GeometryActionTable::ScopedRow GeometryActionTable::ScopedRow::Edit(int id, EditRowData row)
{
    return ScopedRow('e', id, row.create && AddQuietly(TheTables().edit, id, std::move(row)));
}

GeometryActionTable::ScopedRow GeometryActionTable::ScopedRow::Grip(tagPatternType type, Create create)
{
    const int id = static_cast<int>(type);
    return ScopedRow('g', id, create && AddQuietly(TheTables().grip, id, std::move(create)));
}

GeometryActionTable::ScopedRow::ScopedRow(ScopedRow&& other) noexcept
    : m_kind(other.m_kind)
    , m_id(other.m_id)
    , m_added(other.m_added)
{
    // The moved-from object gives up the row; otherwise its destructor would erase it while the
    // new owner still needs it.
    other.m_added = false;
}

GeometryActionTable::ScopedRow::~ScopedRow()
{
    if (m_added)
        RemoveRow(m_kind, m_id);
}

} // namespace Quorvant
