#pragma once
// Adds a reset point to a chain ("Insert Reset-instruction", 15730): Do appends it to the
// chain's reset points, UnDo removes the last of them within 1e-4 of it. Both mark the chain
// and the list modified; the list's observers are not told (its sequences stay as they are).
#include "cutsequence/ChainCutSequence.h"
#include "cutsequence/editor/SequenceCommandBase.h"

namespace Quorvant {

class AddResetPtCommand : public SequenceCommandBase {
public:
    static constexpr int NameText = 15730;

    AddResetPtCommand(EditorData editorData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                      ChainCutSequencePtr chain, const Point2D& pt);
    ~AddResetPtCommand() override;

    void Do() override;
    void UnDo() override;

private:
    void Changed();

    ChainCutSequencePtr m_pChainSeq;
    Point2D m_pt;
};

} // namespace Quorvant
