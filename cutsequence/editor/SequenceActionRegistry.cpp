/*
 * Holds the action rows in a map from id to row, which the registration functions fill and the
 * editor reads. Belonging to the table and having a row are separate matters: IsTableId answers
 * the first from a fixed list, Find the second from the map.
 */
#include "cutsequence/editor/SequenceActionRegistry.h"

#include "cutsequence/editor/SeqActionType.h"

#include <algorithm>

namespace Quorvant {

bool SequenceActionRegistry::Add(int id, SequenceActionRow row)
{
    // The refused id is noted at each refusal, so an id added three times stands twice in the
    // conflicts.
    if (!m_rows.emplace(id, std::move(row)).second) {
        m_conflicts.push_back(id);
        return false;
    }
    return true;
}

SequenceActionRow const* SequenceActionRegistry::Find(int id) const
{
    auto const it = m_rows.find(id);
    // The pointer leads into the map: a later Add leaves it valid, and a Set of the same id
    // changes the row it shows.
    return it == m_rows.end() ? nullptr : &it->second;
}

std::vector<int> SequenceActionRegistry::Ids() const
{
    std::vector<int> ids;
    for (auto const& entry : m_rows)
        ids.push_back(entry.first);
    return ids;
}

std::vector<int> SequenceActionRegistry::TableIds()
{
    return {SELECT_CUT_SEQUENCE,         DELETE_CUT_SEQUENCE,        CHANGE_CUT_SEQUENCE_ORDER_1,
            CHANGE_CUT_SEQUENCE_ORDER_2, REPLACE_HOLE_CUT_SEQUENCE,  ADD_LOOP_SEQUENCE,
            INSERT_LOOP_SEQUENCE,        ADD_BRIDGE_CUT_SEQUENCE,    BREAK_BRIDGE_CUT_SEQUENCE,
            CHANGE_BRIDGE_SEQUENCE_START_NODE, ADD_RESET_INSTRUCTION, DELETE_RESET_INSTRUCTION,
            ADD_CHAIN_CUT_SEQUENCE,      INSERT_CHAIN_CUT_NODE,      DELETE_CHAIN_CUT_NODE,
            ADD_GRID_CUT_SEQUENCE,       REPLACE_AS_FLY_CUT_SEQUENCE, ADD_MOVE_PT,
            DELETE_MOVE_PT,              AUTO_REMNANT_CUTLINE,       ADD_REMNANT_CUTLINE,
            DELETE_REMNANT_CUTLINE,      VIEW_CUT_SEQUENCE};
}

bool SequenceActionRegistry::IsTableId(int id)
{
    // SetAction passes over an id missing from TableIds even when it has a row, so a new action
    // needs both.
    std::vector<int> const ids = TableIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::shared_ptr<SequenceActionRegistry const> SequenceActionRegistry::Program()
{
    static std::shared_ptr<SequenceActionRegistry const> const program = [] {
        auto registry = std::make_shared<SequenceActionRegistry>();
        RegisterAllSequenceActions(*registry);
        return registry;
    }();
    return program;
}

} // namespace Quorvant
