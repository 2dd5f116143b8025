#pragma once
// What the template designer does around one entity: a new entity of a kind with the design
// configuration's default look, and the property dialog that fits an entity, given the data
// items its page type offers for binding. A confirmed or live change made in a property
// dialog becomes one undoable command of the view it was made in.
#include "reporttemplate/edit/IEntityPropDlgFactory.h"
#include "uilib/ViewKeys.h"

namespace Quorvant {

class TplEntityMgr {
public:
    // A new entity of the kind (1 to 11), or an empty pointer for a value that is no kind. A
    // table column takes the template font's values as its header font; the text kinds (fixed
    // and bound texts, table columns) take the template justification and the template font's
    // values. The rectangle is the constructor's: the caller sets it.
    static ITplEntityPtr BuildDflTplEntity(tagEntityType type);

    // Opens the entity's property dialog through the installed dialogs (nothing without them)
    // and returns when it is closed. A table column, or a type that is no kind, opens nothing.
    // When the entity (for a table: its columns too; for a label: the page's paper and margins
    // too) differs afterwards, one EntityPropCommand of the view is added to the designer's
    // undo list; the dialog's result itself is not read.
    static void EditEntityProp(const ReportTplPagePtr& page, const ITplEntityPtr& entity, ViewKey view);
    static void EditEntityProp(const ReportTplPagePtr& page, const ITplEntityPtr& entity, ViewKey view,
                               IEntityPropDlgFactory& dialogs);

    // The dialogs EditEntityProp opens (not owned; null: none). Returns the ones replaced.
    static IEntityPropDlgFactory* SetDlgFactory(IEntityPropDlgFactory* dialogs);
};

} // namespace Quorvant
