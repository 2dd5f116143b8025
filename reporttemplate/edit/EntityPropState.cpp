// The kinds are copied and assigned here as a whole. Their assignments copy; the compiler also
// declares their moves, which would move a virtual base more than once, and warns at the
// kinds' declarations. Nothing here moves an entity.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wvirtual-move-assign"

#include "reporttemplate/edit/EntityPropState.h"

#include "reporttemplate/model/BarCodeTplEntity.h"
#include "reporttemplate/model/BoxTplEntity.h"
#include "reporttemplate/model/DynImgEntity.h"
#include "reporttemplate/model/EllipseTplEntity.h"
#include "reporttemplate/model/FieldTplEntity.h"
#include "reporttemplate/model/GridTplEntity.h"
#include "reporttemplate/model/LabelTplEntity.h"
#include "reporttemplate/model/LineTplEntity.h"
#include "reporttemplate/model/StaticImgEntity.h"
#include "reporttemplate/model/StaticTplEntity.h"
#include "reporttemplate/storage/TplEntityRow.h"

namespace Quorvant {

namespace {

// Copying and assigning the values of one kind as the kind itself (id and all).
struct KindOps {
    // Both pointers stay null for a type that Ops does not know, and callers test them before use.
    ITplEntityPtr (*copy)(const ITplEntity&) = nullptr;
    void (*assign)(ITplEntity&, const ITplEntity&) = nullptr;
};

template <class Kind>
KindOps OpsOf()
{
    // The reference casts throw std::bad_cast if the entity is not of the class its type stands
    // for.
    return {[](const ITplEntity& e) { return ITplEntityPtr(new Kind(dynamic_cast<const Kind&>(e))); },
            [](ITplEntity& to, const ITplEntity& from) { dynamic_cast<Kind&>(to) = dynamic_cast<const Kind&>(from); }};
}

KindOps Ops(tagEntityType type)
{
    switch (type) {
    case ENTITY_STATIC_TEXT: return OpsOf<StaticTplEntity>();
    case ENTITY_FIELD: return OpsOf<FieldTplEntity>();
    case ENTITY_STATIC_IMAGE: return OpsOf<StaticImgEntity>();
    case ENTITY_DYNAMIC_IMAGE: return OpsOf<DynImgEntity>();
    case ENTITY_GRID: return OpsOf<GridTplEntity>();
    case ENTITY_GRID_COLUMN: return OpsOf<GridColumn>();
    case ENTITY_LINE: return OpsOf<LineTplEntity>();
    case ENTITY_BOX: return OpsOf<BoxTplEntity>();
    case ENTITY_ELLIPSE: return OpsOf<EllipseTplEntity>();
    case ENTITY_LABEL: return OpsOf<LabelTplEntity>();
    case ENTITY_BARCODE: return OpsOf<BarCodeTplEntity>();
    }
    return {};
}

FontParamPtr CopyOf(const FontParamPtr& font)
{
    return font ? FontParamPtr(new FontParam(*font)) : FontParamPtr();
}

// A copy of the entity's values whose fonts are its own; a table's copy holds no column list.
ITplEntityPtr CopyValues(const ITplEntity& entity)
{
    const KindOps ops = Ops(entity.GetType());
    // An unknown type gives a null copy, which PutBack takes as nothing to restore.
    if (!ops.copy)
        return ITplEntityPtr();
    ITplEntityPtr copy = ops.copy(entity);
    // The copy gets a new font object; sharing the live one would let later edits of it change the
    // snapshot.
    if (auto* text = dynamic_cast<ITextTplEntity*>(copy.get()))
        text->SetFontParam(CopyOf(text->GetFontParam()));
    // Not an else branch: a column that is also a text entity needs both fonts copied.
    if (auto* column = dynamic_cast<GridColumn*>(copy.get()))
        column->SetHeaderFont(CopyOf(column->GetHeaderFont()));
    // Take records the columns separately, as pointers and values.
    if (auto* grid = dynamic_cast<GridTplEntity*>(copy.get()))
        grid->SetGridColumnList(GridColumnListPtr());
    return copy;
}

// The live font object keeps its identity and takes the kept values.
FontParamPtr Restored(FontParamPtr live, const FontParamPtr& kept)
{
    // No kept font means that the entity had none, so the live one is dropped.
    if (!kept)
        return FontParamPtr();
    if (!live)
        live.reset(new FontParam);
    *live = *kept;
    return live;
}

// The kept values into the live entity of the same kind, its sub-objects kept.
void PutValues(ITplEntity& live, const ITplEntity& kept)
{
    const KindOps ops = Ops(live.GetType());
    if (!ops.assign || live.GetType() != kept.GetType())
        return;
    auto* text = dynamic_cast<ITextTplEntity*>(&live);
    auto* column = dynamic_cast<GridColumn*>(&live);
    auto* grid = dynamic_cast<GridTplEntity*>(&live);
    // Fonts and column list are fetched before the assignment, which can overwrite the members
    // that point to them. If the live font object has size 12, say, and the kept one 10, Restored
    // writes 10 into the live object, so other holders of it see 10 as well.
    const FontParamPtr font = text ? text->GetFontParam() : FontParamPtr();
    const FontParamPtr header = column ? column->GetHeaderFont() : FontParamPtr();
    const GridColumnListPtr columns = grid ? grid->GetGridColumnList() : GridColumnListPtr();
    ops.assign(live, kept);
    if (text)
        text->SetFontParam(Restored(font, dynamic_cast<const ITextTplEntity&>(kept).GetFontParam()));
    if (column)
        column->SetHeaderFont(Restored(header, dynamic_cast<const GridColumn&>(kept).GetHeaderFont()));
    // The snapshot's list is null, so the live list goes back in; PutBack then refills it.
    if (grid)
        grid->SetGridColumnList(columns);
}

// Entities are compared through the row they are stored as. A property that has no place in
// TplEntityRow does not count as a change unless SameValues checks it separately.
bool SameRow(const TplEntityRow& a, const TplEntityRow& b)
{
    return a.id == b.id && a.name == b.name && a.type == b.type && a.rect == b.rect && a.ints == b.ints &&
           a.int19 == b.int19 && a.int20 == b.int20 && a.str1 == b.str1 && a.str2 == b.str2 && a.str3 == b.str3;
}

bool SameValues(const ITplEntityPtr& a, const ITplEntityPtr& b)
{
    if (!a || !b)
        return !a && !b;
    if (a->GetType() != b->GetType())
        return false;
    if (a->GetType() == ENTITY_GRID_COLUMN) {
        const auto& ca = dynamic_cast<const GridColumn&>(*a);
        const auto& cb = dynamic_cast<const GridColumn&>(*b);
        // Both rows get the same zeros for the other arguments, so a difference can come only from
        // the columns themselves.
        return SameRow(TplEntityRow::FromColumn(ca, 0, 0, 0), TplEntityRow::FromColumn(cb, 0, 0, 0));
    }
    if (!SameRow(TplEntityRow::FromEntity(*a, 0, 0), TplEntityRow::FromEntity(*b, 0, 0)))
        return false;
    // The picture bytes are stored apart from the row; a dialog sets new bytes, never changes them.
    if (a->GetType() == ENTITY_STATIC_IMAGE)
        return dynamic_cast<const StaticImgEntity&>(*a).GetImgData() ==
               dynamic_cast<const StaticImgEntity&>(*b).GetImgData();
    return true;
}

} // namespace

EntityPropState::PageValues EntityPropState::PageOf(const ReportTplPage& page)
{
    // PutBack reads these by position, from 0 for the width to 5 for the bottom margin, so the two
    // places must change together.
    return {page.GetPaperWidth(), page.GetPaperHeight(), page.GetLeftMargin(),
            page.GetRightMargin(), page.GetTopMargin(), page.GetBottomMargin()};
}

EntityPropState EntityPropState::Take(const ReportTplPagePtr& page, const ITplEntityPtr& entity)
{
    EntityPropState state;
    if (!entity)
        return state;
    state.m_values = CopyValues(*entity);
    if (auto* grid = dynamic_cast<const GridTplEntity*>(entity.get())) {
        if (const GridColumnListPtr columns = grid->GetGridColumnList()) {
            // Pointers and values grow in step, a null column included: {A, null, B} gives the
            // values {copy of A, null, copy of B}, and an index means the same column in both.
            for (const GridColumnPtr& column : *columns) {
                state.m_columns.push_back(column);
                state.m_columnValues.push_back(column ? CopyValues(*column) : ITplEntityPtr());
            }
        }
    }
    // Taken for a label alone, since its dialog can change the page; for other kinds m_page stays
    // empty and PutBack leaves the paper and margins alone.
    if (page && entity->GetType() == ENTITY_LABEL)
        state.m_page = PageOf(*page);
    return state;
}

bool EntityPropState::SameAs(const EntityPropState& other) const
{
    // m_columns compares the column objects themselves and their order, so an added, removed or
    // moved column is a change. Once they are equal, both value lists have the same length and the
    // loop below stays in range.
    if (m_page != other.m_page || m_columns != other.m_columns || !SameValues(m_values, other.m_values))
        return false;
    for (size_t i = 0; i < m_columnValues.size(); ++i)
        if (!SameValues(m_columnValues[i], other.m_columnValues[i]))
            return false;
    return true;
}

void EntityPropState::PutBack(const ReportTplPagePtr& page, const ITplEntityPtr& entity) const
{
    if (!entity || !m_values)
        return;
    PutValues(*entity, *m_values);
    // Set after PutValues, so that nothing the assignment copies can undo the mark.
    entity->SetModified(1);
    if (auto* grid = dynamic_cast<GridTplEntity*>(entity.get())) {
        GridColumnListPtr columns = grid->GetGridColumnList();
        if (!columns) {
            columns.reset(new GridColumnList);
            grid->SetGridColumnList(columns);
        }
        // The list object stays and its contents are replaced. With {A, B} before and {A, C}
        // after, UnDo brings back B and drops C, which the other state still holds for Do.
        columns->assign(m_columns.begin(), m_columns.end());
        for (size_t i = 0; i < m_columns.size(); ++i) {
            if (m_columns[i] && m_columnValues[i]) {
                PutValues(*m_columns[i], *m_columnValues[i]);
                m_columns[i]->SetModified(1);
            }
        }
        columns->SetModified(1);
    }
    if (!page)
        return;
    // The page is marked modified only if one of its values really differs.
    if (m_page && *m_page != PageOf(*page)) {
        const PageValues& v = *m_page;
        page->SetPaperWidth(v[0]);
        page->SetPaperHeight(v[1]);
        page->SetLeftMargin(v[2]);
        page->SetRightMargin(v[3]);
        page->SetTopMargin(v[4]);
        page->SetBottomMargin(v[5]);
        page->SetModified(1);
    }
    // Marked whenever the page has a list, even when its paper and margins did not change.
    if (const TplEntityListPtr entities = page->GetTplEntityList())
        entities->SetModified(1);
}

} // namespace Quorvant

#pragma GCC diagnostic pop
