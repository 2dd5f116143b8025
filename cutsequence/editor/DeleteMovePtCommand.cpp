/*
 * Applies the shared point deletion to a sequence's trace points.
 */
#include "cutsequence/editor/DeleteMovePtCommand.h"

namespace Quorvant {

// seq is copied, not moved, because the next argument reads it too; a null seq passes a null list.
DeleteMovePtCommand::DeleteMovePtCommand(EditorData editorData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                                         ICutSequencePtr seq, const Point2D& pt, int traceIndex)
    : DeletePtCommandBase(NameText, std::move(editorData), std::move(cutSeqs), std::move(configData), seq,
                          seq ? seq->GetTracePts().get() : nullptr, pt, traceIndex)
{
}

DeleteMovePtCommand::~DeleteMovePtCommand() = default;

} // namespace Quorvant
