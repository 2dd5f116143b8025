#pragma once
// What a configuration dialog needs of the rule page it embeds: the page's window (a child of
// the dialog, destroyed with it), showing a rule, and the rule handed back with the page's
// edits applied (its modified flag set when a value changed). The NC and nesting rule pages
// implement it; tests give the dialogs pages of their own.
#include <boost/shared_ptr.hpp>

#include <functional>

class wxWindow;

namespace Quorvant {

template <class Rule>
class IRulePage {
public:
    using RulePtr = boost::shared_ptr<Rule>;

    virtual ~IRulePage() = default;

    virtual wxWindow* GetPageWindow() = 0;
    virtual void DisplayRule(const RulePtr& rule) = 0;
    virtual RulePtr GetRule() = 0;
};

// Creates the page as a child of the dialog.
template <class Rule>
using RulePageFactory = std::function<IRulePage<Rule>*(wxWindow* parent)>;

} // namespace Quorvant
