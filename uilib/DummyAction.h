#pragma once
#include "uilib/ActionBase.h"

namespace Quorvant {

// The action of an idle editor: it ignores every event (answering 1), never names a
// successor, prompts "Welcome to Quorvant!" and draws the default cursor.
class DummyAction : public ActionBase {
public:
    static constexpr int kActionType = -1;
    // "Welcome to Quorvant!"
    static constexpr int kPromptId = 11815;

    explicit DummyAction(boost::shared_ptr<GlViewPort> drawer);

    int GetActionType() const override;
    // Draws the default cursor; 1.
    int DrawBeforeFinish() override;
};

} // namespace Quorvant
