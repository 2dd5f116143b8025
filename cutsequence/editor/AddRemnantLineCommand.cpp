#include "cutsequence/editor/AddRemnantLineCommand.h"

namespace Quorvant {

AddRemnantLineCommand::AddRemnantLineCommand(EditorData editorData, CutSequenceListPtr cutSeqs,
                                             ConfigDataPtr configData, RemnantLineSequencePtr remnantLine)
    : InsertLoopSequenceCommand(std::move(editorData), std::move(cutSeqs), std::move(configData), ICutSequencePtr(),
                                std::move(remnantLine))
{
}

AddRemnantLineCommand::~AddRemnantLineCommand() = default;

} // namespace Quorvant
