/*
 * Stores the page, the entity and the two snapshots that Do and UnDo put back; constructing the
 * command applies neither of them.
 */
#include "reporttemplate/edit/EntityPropCommand.h"

#include "reporttemplate/edit/RptCmdNames.h"

namespace Quorvant {

EntityPropCommand::EntityPropCommand(ViewKey view, ReportTplPagePtr page, ITplEntityPtr entity,
                                     EntityPropState before, EntityPropState after)
    : RptCmdBase(view, RptCmdNames::EditEntityProp)
    , m_page(std::move(page))
    , m_entity(std::move(entity))
    , m_before(std::move(before))
    , m_after(std::move(after))
{
}

} // namespace Quorvant
