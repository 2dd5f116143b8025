#pragma once
// The user's loop optimisation of a part: the dialog preset with the import option's allowed
// offset, and on OK the run through the progress dialog on a copy of the part's geometry; a
// completed run changes the part as one undoable command (LoopOptimizationRun).
#include "geometryfeature/LoopOptimizationRun.h"

class wxWindow;

namespace Quorvant {

// UI thread. Canceled when the user cancels the dialog.
PatternLoopOptimizationTask::Outcome RunLoopOptimization(wxWindow* parent, PartCadDataPtr const& cadData,
                                                         EditorData const& editorData = {});

} // namespace Quorvant
