#pragma once
// Deletes one remnant cut line from the list and puts it back at its index on undo: the
// sequence deletion of one sequence under the same name.
#include "cutsequence/editor/DeleteCutSequenceCommand.h"

namespace Quorvant {

class DeleteRemnantCutlineCommand : public DeleteCutSequenceCommand {
public:
    DeleteRemnantCutlineCommand(EditorData editorData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                                const ICutSequencePtr& remnantLine);
    ~DeleteRemnantCutlineCommand() override;
};

} // namespace Quorvant
