/*
 * Creates entities with the configured default look and turns edits made in property dialogs into
 * undoable commands. BuildDflTplEntity chooses the class by kind, then applies the template's font
 * and justification. EditEntityProp takes the entity's state, lets RunDialog open the fitting
 * dialog, takes the state again and records both in one command when they differ. The dialogs are
 * handed the entity itself, so by then the change is in place and the command only has to be
 * recorded. The installed dialog factory is shared by all calls.
 */
#include "reporttemplate/edit/TplEntityMgr.h"

#include "reportconfig/TplDesignConfig.h"
#include "reporttemplate/edit/EntityPropCommand.h"
#include "reporttemplate/edit/RptCmdManager.h"
#include "reporttemplate/model/PageBindDict.h"

#include <boost/pointer_cast.hpp>

namespace Quorvant {

namespace {

// Not owned, so whoever installs the dialogs must keep them alive until another pointer, or null,
// replaces them.
IEntityPropDlgFactory* g_dialogs = nullptr;

ITplEntityPtr NewOfKind(tagEntityType type)
{
    switch (type) {
    case ENTITY_STATIC_TEXT: return ITplEntityPtr(new StaticTplEntity);
    case ENTITY_FIELD: return ITplEntityPtr(new FieldTplEntity);
    case ENTITY_STATIC_IMAGE: return ITplEntityPtr(new StaticImgEntity);
    case ENTITY_DYNAMIC_IMAGE: return ITplEntityPtr(new DynImgEntity);
    case ENTITY_GRID: return ITplEntityPtr(new GridTplEntity);
    case ENTITY_GRID_COLUMN: return ITplEntityPtr(new GridColumn);
    case ENTITY_LINE: return ITplEntityPtr(new LineTplEntity);
    case ENTITY_BOX: return ITplEntityPtr(new BoxTplEntity);
    case ENTITY_ELLIPSE: return ITplEntityPtr(new EllipseTplEntity);
    case ENTITY_LABEL: return ITplEntityPtr(new LabelTplEntity);
    case ENTITY_BARCODE: return ITplEntityPtr(new BarCodeTplEntity);
    }
    // Reached only by a value outside the kinds above.
    return ITplEntityPtr();
}

// The values of the template font into a font of the entity's own.
void TakeFont(FontParamPtr font, const FontParamPtr& from, const std::function<void(const FontParamPtr&)>& set)
{
    // The parameter is a copy of the entity's pointer, so a font created here reaches the entity
    // only through set.
    if (!font) {
        font.reset(new FontParam);
        set(font);
    }
    font->UpdateFrom(from);
}

template <class Kind>
boost::shared_ptr<Kind> As(const ITplEntityPtr& entity)
{
    // Empty when the entity is not of that class, which lets callers use the result as a type
    // test.
    return boost::dynamic_pointer_cast<Kind>(entity);
}

// The dialog of the entity's kind; false for a kind that has none.
bool RunDialog(IEntityPropDlgFactory& dialogs, const ReportTplPagePtr& page, const ITplEntityPtr& entity)
{
    // The page type decides what can be bound. A missing dictionary or list is replaced by an
    // empty list, so neither all nor types is an empty pointer below.
    const PageBindDictPtr dict = BuildPageBindDict(page->GetTplPageType());
    const BindItemListPtr all = dict && dict->GetBindItemList() ? dict->GetBindItemList() : BindItemListPtr(new BindItemList);
    const ExtPropTypeListPtr types = dict && dict->GetExtPropTypeList() ? dict->GetExtPropTypeList()
                                                                       : ExtPropTypeListPtr(new ExtPropTypeList);
    // Narrows the page's items to the kind a dialog can bind, such as pictures for a dynamic
    // image.
    const auto items = [&](int kind) { return all->GetItemsByKind(kind); };
    switch (entity->GetType()) {
    case ENTITY_STATIC_TEXT: dialogs.RunStatic(As<StaticTplEntity>(entity)); return true;
    case ENTITY_FIELD: dialogs.RunField(As<FieldTplEntity>(entity), items(BIND_KIND_TEXT), types); return true;
    case ENTITY_STATIC_IMAGE: dialogs.RunStaticImg(As<StaticImgEntity>(entity)); return true;
    case ENTITY_DYNAMIC_IMAGE: dialogs.RunDynImg(As<DynImgEntity>(entity), items(BIND_KIND_PICTURE)); return true;
    case ENTITY_GRID:
        dialogs.RunGrid(As<GridTplEntity>(entity), TplDesignConfig::GetInstance()->GetTplDisplayParam()->GetDisplayUnit(),
                        items(BIND_KIND_LIST));
        return true;
    case ENTITY_LINE: dialogs.RunLine(As<LineTplEntity>(entity)); return true;
    case ENTITY_BOX: dialogs.RunBox(As<BoxTplEntity>(entity)); return true;
    case ENTITY_ELLIPSE: dialogs.RunEllipse(As<EllipseTplEntity>(entity)); return true;
    case ENTITY_LABEL: dialogs.RunLabel(page, As<LabelTplEntity>(entity)); return true;
    case ENTITY_BARCODE: dialogs.RunBarCode(As<BarCodeTplEntity>(entity), items(BIND_KIND_BARCODE), types); return true;
    // A column has no dialog of its own; the false below makes EditEntityProp stop without
    // recording anything.
    case ENTITY_GRID_COLUMN: break;
    }
    return false;
}

} // namespace

ITplEntityPtr TplEntityMgr::BuildDflTplEntity(tagEntityType type)
{
    const boost::shared_ptr<TemplateParam> param = TplDesignConfig::GetInstance()->GetTemplateParam();
    ITplEntityPtr entity = NewOfKind(type);
    if (!entity)
        return entity;
    // Not an alternative to the text branch below: a column gets its header font here and then the
    // text settings as well.
    if (const auto column = As<GridColumn>(entity))
        TakeFont(column->GetHeaderFont(), param->GetFontParam(), [&](const FontParamPtr& f) { column->SetHeaderFont(f); });
    if (const auto text = As<ITextTplEntity>(entity)) {
        text->SetJustification(param->GetJustification());
        TakeFont(text->GetFontParam(), param->GetFontParam(), [&](const FontParamPtr& f) { text->SetFontParam(f); });
    }
    return entity;
}

void TplEntityMgr::EditEntityProp(const ReportTplPagePtr& page, const ITplEntityPtr& entity, ViewKey view)
{
    if (g_dialogs)
        EditEntityProp(page, entity, view, *g_dialogs);
}

void TplEntityMgr::EditEntityProp(const ReportTplPagePtr& page, const ITplEntityPtr& entity, ViewKey view,
                                  IEntityPropDlgFactory& dialogs)
{
    if (!page || !entity)
        return;
    // Must be taken before the dialog opens, because the dialog can change the entity while it is
    // still open.
    EntityPropState before = EntityPropState::Take(page, entity);
    if (!RunDialog(dialogs, page, entity))
        return;
    EntityPropState after = EntityPropState::Take(page, entity);
    // An edit that ends where it began adds no command, so the view's redo commands survive it.
    if (before.SameAs(after))
        return;
    // Both states are moved into the command and must not be used after this.
    RptCmdManager::GetInstance()->AddCommand(
        IRptCmdPtr(new EntityPropCommand(view, page, entity, std::move(before), std::move(after))));
}

IEntityPropDlgFactory* TplEntityMgr::SetDlgFactory(IEntityPropDlgFactory* dialogs)
{
    // Handing back the old pointer lets a caller install dialogs for a while and then restore the
    // previous ones.
    IEntityPropDlgFactory* previous = g_dialogs;
    g_dialogs = dialogs;
    return previous;
}

} // namespace Quorvant
