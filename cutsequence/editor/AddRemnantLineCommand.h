#pragma once
// Puts a new remnant-line sequence at the end of the sheet's list and takes it out on undo
// ("Insert Sequence", 15752): the insertion of a sequence without a reference, so appended.
// Both end with ListChanged.
#include "cutsequence/RemnantLineSequence.h"
#include "cutsequence/editor/InsertLoopSequenceCommand.h"

namespace Quorvant {

class AddRemnantLineCommand : public InsertLoopSequenceCommand {
public:
    AddRemnantLineCommand(EditorData editorData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                          RemnantLineSequencePtr remnantLine);
    ~AddRemnantLineCommand() override;
};

} // namespace Quorvant
