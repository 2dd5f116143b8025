#pragma once
#include "uilib/IAction.h"
#include "uilib/IEditor.h"
#include "uilib/InteractBase.h"

#include <boost/shared_ptr.hpp>

#include <utility>

namespace Quorvant {

// The common part of every editor: the current action and the viewport. Copies share both.
//
// Every handler of a concrete editor ends in RouteToAction, which is the editor protocol:
//
//     int LButtonDown(double& x, double& y) override
//     {
//         Snap(x, y); // the editor's own work, if any
//         return RouteToAction([&](IAction& action) { return action.LButtonDown(x, y); });
//     }
class EditorBase : public virtual IEditor, public InteractBase {
public:
    EditorBase();
    EditorBase(const EditorBase&) = default;
    EditorBase& operator=(const EditorBase&) = default;
    ~EditorBase() override;

    boost::shared_ptr<IAction> GetActionObject() override;
    void SetDummyAction() override;
    boost::shared_ptr<GlViewPort> GetDrawer() override;
    // Hands the current action's prompt id to the prompt target of the process
    // (PromptTarget), which shows it on the view before returning.
    void DisplayPromptMessage() override;
    void UpdateActionForUndoRedo() override;
    // Empty; every concrete editor gives its own name.
    std::string GetEditorName() override;

protected:
    // The editor protocol for one event: without a current action the event is ignored
    // (result 1). Otherwise the handler is called with the current action; a non-empty
    // successor then becomes the current action (the old one is released), the prompt of the
    // action in force is shown, and the result is 1.
    template <class Handler>
    int RouteToAction(Handler&& handler)
    {
        if (!m_pAction)
            return 1;
        const boost::shared_ptr<IAction> action = m_pAction; // alive during its handler
        std::forward<Handler>(handler)(*action);
        AdoptNextAction();
        DisplayPromptMessage();
        return 1;
    }

    // The current action.
    boost::shared_ptr<IAction> m_pAction;
    // The viewport of the view that hosts the editor; set by the subclass constructor.
    boost::shared_ptr<GlViewPort> m_pDrawer;

private:
    void AdoptNextAction();
};

} // namespace Quorvant
