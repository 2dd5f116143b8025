#pragma once
// An undoable edit of a template page's entities or groups in the template designer. The
// designer's commands live in their own undo and redo lists (RptCmdManager), apart from the
// program-wide command lists of the editors.
#include "basedata/IData.h"
#include "uilib/ViewKeys.h"

#include <boost/shared_ptr.hpp>
#include <string>

namespace Quorvant {

class IRptCmd : public virtual IData {
public:
    virtual void Do() = 0;
    virtual void UnDo() = 0;
    // The text shown in the designer's undo and redo lists.
    virtual std::string GetCommandName() const = 0;
    // The key of the view the command was made in; ViewKeys::kNone for none.
    virtual ViewKey GetView() const = 0;
};

using IRptCmdPtr = boost::shared_ptr<IRptCmd>;

} // namespace Quorvant
