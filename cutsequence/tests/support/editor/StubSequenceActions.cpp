/*
 * Builds sequence-action registries for tests in which stub actions fill the gaps. WithStubs and
 * StubsExcept walk the table ids and set a StubRow where one is needed; that row takes its bar
 * from TableBar and creates a StubSequenceAction.
 */
#include "cutsequence/tests/support/editor/StubSequenceActions.h"

#include "cutsequence/editor/SeqActionType.h"

#include <boost/make_shared.hpp>

namespace Quorvant::Testing {

SequenceBarKind TableBar(int id)
{
    switch (id) {
    case DELETE_CUT_SEQUENCE:
    case CHANGE_CUT_SEQUENCE_ORDER_1:
    case CHANGE_CUT_SEQUENCE_ORDER_2:
    case ADD_LOOP_SEQUENCE:
        return SequenceBarKind::ApplyPart;
    case INSERT_CHAIN_CUT_NODE:
        return SequenceBarKind::InsertPos;
    case AUTO_REMNANT_CUTLINE:
        return SequenceBarKind::GenerateRemCutLine;
    default:
        return SequenceBarKind::None;
    }
}

namespace {

SequenceActionRow StubRow(int id)
{
    SequenceActionRow row;
    row.bar = TableBar(id);
    row.create = [id](SequenceActionInputs const& in) -> SequenceActionRow::ActionPtr {
        return boost::make_shared<StubSequenceAction>(id, in);
    };
    // An action of another type fails the cast, and the selection is dropped without an error.
    row.takeSelection = [](IAction& made, CutSequenceListPtr const& selection) {
        if (auto* stub = dynamic_cast<StubSequenceAction*>(&made))
            stub->received.push_back(selection);
    };
    return row;
}

} // namespace

std::shared_ptr<SequenceActionRegistry> WithStubs(SequenceActionRegistryPtr base)
{
    // Stubs are set on a new registry object, not on the base; a null base gives a
    // default-constructed one.
    auto registry = base ? std::make_shared<SequenceActionRegistry>(*base) : std::make_shared<SequenceActionRegistry>();
    for (int id : SequenceActionRegistry::TableIds())
        if (!registry->Find(id))
            registry->Set(id, StubRow(id));
    return registry;
}

std::shared_ptr<SequenceActionRegistry> StubsExcept(std::set<int> const& kept)
{
    auto registry = std::make_shared<SequenceActionRegistry>(*SequenceActionRegistry::Program());
    // A kept id is stubbed too if it has no row: with A and B kept and a row only for A, A keeps
    // its row and B gets a stub.
    for (int id : SequenceActionRegistry::TableIds())
        if (!kept.count(id) || !registry->Find(id))
            registry->Set(id, StubRow(id));
    return registry;
}

} // namespace Quorvant::Testing
