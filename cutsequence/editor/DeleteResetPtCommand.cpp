/*
 * Applies the shared point deletion to a chain's reset points.
 */
#include "cutsequence/editor/DeleteResetPtCommand.h"

namespace Quorvant {

// The base is initialised before m_pChainSeq, so chain can be copied and read there and moved only
// afterwards. Index -1 has the point looked up.
DeleteResetPtCommand::DeleteResetPtCommand(EditorData editorData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                                           ChainCutSequencePtr chain, const Point2D& pt)
    : DeletePtCommandBase(NameText, std::move(editorData), std::move(cutSeqs), std::move(configData), chain,
                          chain ? chain->GetResetPtList().get() : nullptr, pt, -1),
      m_pChainSeq(std::move(chain))
{
}

DeleteResetPtCommand::~DeleteResetPtCommand() = default;

} // namespace Quorvant
