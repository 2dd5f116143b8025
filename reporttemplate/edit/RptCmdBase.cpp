/*
 * Sets a command's view and name, the name looked up by id.
 */
#include "reporttemplate/edit/RptCmdBase.h"

#include "basedata/DataText.h"

namespace Quorvant {

RptCmdBase::RptCmdBase(ViewKey view, int nameId)
    : m_cmdName(DataText::TranslateString(nameId))
    , m_view(view)
{
}

} // namespace Quorvant
