#pragma once
// The loop offset action's question answered by the "Offset Param" dialog: preset with the
// given parameters, shown modally over the program's top window. The UI library installs it
// for the process when it loads (LoopOffsetAskLink), so every program with windows asks
// through the dialog.
#include "geometryfeature/editor/ILoopOffsetAsker.h"

namespace Quorvant {

class LoopOffsetDialogAsker : public ILoopOffsetAsker {
public:
    bool AskOffsetParams(LoopOffsetParams& params) override;
};

} // namespace Quorvant
