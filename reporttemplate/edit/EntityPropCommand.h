#pragma once
// The change an entity's property dialog made (confirmed values, a table's column edits, a
// label's live edits of itself and of its page): Do puts the state after the dialog back, UnDo
// the state before it. Made by the entity manager after the dialog has closed.
#include "reporttemplate/edit/EntityPropState.h"
#include "reporttemplate/edit/RptCmdBase.h"

namespace Quorvant {

class EntityPropCommand : public RptCmdBase {
public:
    EntityPropCommand(ViewKey view, ReportTplPagePtr page, ITplEntityPtr entity, EntityPropState before,
                      EntityPropState after);

    void Do() override { m_after.PutBack(m_page, m_entity); }
    void UnDo() override { m_before.PutBack(m_page, m_entity); }

private:
    ReportTplPagePtr m_page;
    ITplEntityPtr m_entity;
    EntityPropState m_before;
    EntityPropState m_after;
};

} // namespace Quorvant
