#pragma once
// Stand-ins for the sequence actions that have not landed: StubSequenceAction answers its id,
// keeps the bar it was given and records a selection handed to it (101). WithStubs gives a
// copy of a registry (the program's by default) with a stub row, carrying the table's bar, for
// every table id that has no row; StubsExcept one with a stub row for every table id but the
// kept ones, whatever has landed (the editor's own tests).
#include "cutsequence/editor/CutSequenceActionBase.h"
#include "cutsequence/editor/SequenceActionRegistry.h"

#include <memory>
#include <set>

namespace Quorvant::Testing {

class StubSequenceAction : public CutSequenceActionBase {
public:
    StubSequenceAction(int type, SequenceActionInputs const& in)
        : CutSequenceActionBase(in.layoutData, in.cutSeqs, in.configData, in.viewPort), inputs(in), m_type(type)
    {
    }
    int GetActionType() const override { return m_type; }
    int DrawBeforeFinish() override { return 1; }

    // What the editor handed over (101), each call.
    std::vector<CutSequenceListPtr> received;
    SequenceActionInputs inputs;

private:
    int m_type;
};

// The bar the editor's table hands to the action of the id.
SequenceBarKind TableBar(int id);
std::shared_ptr<SequenceActionRegistry> WithStubs(SequenceActionRegistryPtr base = SequenceActionRegistry::Program());
std::shared_ptr<SequenceActionRegistry> StubsExcept(std::set<int> const& kept);

} // namespace Quorvant::Testing
