/*
 * Turns a label template page and a sheet's parts into report pages. GenRptPageList finds the
 * frame, limits its grid to what the page can hold, collects the entities inside it once and then
 * places one label per part copy, opening a new page whenever AddLabelRptEnt reports a full one.
 * Template positions stay in pixels until InchRect converts them for the report. The grid counts
 * and the cache of extended properties are members set up anew by each run, so the private methods
 * that use them rely on GenRptPageList having gone first.
 */
#include "sheet/PartLabelPageBuilder.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/ExtPropVal.h"
#include "basedata/LogMgr.h"
#include "dbwrapper/DBConnect.h"
#include "geometryfeature/PartCadData.h"
#include "geometryfeature/PatternList.h"
#include "part/PartLoader.h"
#include "reportprinter/model/BarCodeImage.h"
#include "reportprinter/model/BarCodeRptEntity.h"
#include "reportprinter/model/LabelRptEntity.h"
#include "reportprinter/model/TextRptEntity.h"
#include "reporttemplate/model/FieldTplEntity.h"
#include "reporttemplate/model/LabelFit.h"
#include "reporttemplate/model/StaticTplEntity.h"
#include "utility/BarCodeHelper.h"
#include "utility/NumberText.h"
#include "utility/UnitHelper.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>

namespace Quorvant {

namespace {

// The page gets its entity list here because AddLabelRptEnt pushes into that list without checking
// it. It joins the result at once, so it is returned even if no label follows.
ReportPagePtr NewPage(const ReportPageListPtr& pages, const ReportTplPagePtr& tplPage)
{
    auto page = boost::make_shared<ReportPage>(tplPage);
    page->SetRptEntityList(boost::make_shared<RptEntityList>());
    pages->push_back(page);
    return page;
}

// The far edges are converted from the pixel sums, and Rect2D takes both X values before both Y
// values.
Rect2D InchRect(int left, int top, int width, int height)
{
    return Rect2D(UnitHelper::PixelsToInches(left), UnitHelper::PixelsToInches(left + width),
                  UnitHelper::PixelsToInches(top), UnitHelper::PixelsToInches(top + height));
}

} // namespace

PartLabelPageBuilder::PartLabelPageBuilder(SheetPtr sheet, std::string taskName, ReportTplPagePtr tplPage)
    : m_sheet(std::move(sheet)), m_taskName(std::move(taskName)), m_tplPage(std::move(tplPage))
{
}

ReportPageListPtr PartLabelPageBuilder::GenRptPageList()
{
    auto pages = boost::make_shared<ReportPageList>();
    // The cache lives for one run: a second call reads the properties again and so sees changes
    // made to the parts in between.
    m_extProps.clear();
    ReportPagePtr page = NewPage(pages, m_tplPage);
    const LabelTplEntityPtr label = GetLabelEntity();
    if (!label) {
        LogMgr::WriteWarning(LogTaskName, "The part label page \"" + m_tplPage->GetName() +
                                              "\" has no label frame: no labels are printed.");
        return pages;
    }
    m_rowCount = label->GetRowCount();
    m_columnCount = label->GetColumnCount();
    if (m_rowCount < 1 || m_columnCount < 1) {
        LogMgr::WriteWarning(LogTaskName, "The label frame of page \"" + m_tplPage->GetName() +
                                              "\" has fewer than one row or column: one is used.");
        // A count of 0 would make row 0 already equal to m_rowCount, and AddLabelRptEnt would
        // refuse even an empty page.
        m_rowCount = std::max(m_rowCount, 1);
        m_columnCount = std::max(m_columnCount, 1);
    }
    // No label past the printable area: the columns and rows that do not fit go to the next
    // rows and pages.
    const LabelFit fit = LabelFit::Of(*m_tplPage, *label);
    if (!fit.FitsAll(*label))
        LogMgr::WriteWarning(LogTaskName, "The label frame of page \"" + m_tplPage->GetName() + "\" asks for " +
                                              std::to_string(m_columnCount) + " x " + std::to_string(m_rowCount) +
                                              " labels; " + std::to_string(std::min(fit.columns, m_columnCount)) + " x " +
                                              std::to_string(std::min(fit.rows, m_rowCount)) +
                                              " fit inside the page's margins and are printed a page." +
                                              (fit.labelTooLarge ? " A label is larger than the printable area." : ""));
    // Lowered after the warning, which still has to quote the counts the frame asks for.
    m_columnCount = std::min(m_columnCount, fit.columns);
    m_rowCount = std::min(m_rowCount, fit.rows);
    Offsets offsets;
    const TplEntityListPtr inner = GetInnerEntities(label, offsets);
    int row = 0, column = 0;
    const PartListPtr parts = m_sheet->GetPartPmts()->GetPartList();
    for (const PartPtr& part : *parts) {
        const int copies = m_sheet->GetPartPmts()->GetPartCount(part->GetID());
        for (int copy = 0; copy < copies; ++copy) {
            // With 2 columns and 3 rows, copies 1 to 6 fill the page and the 7th is refused. That
            // same copy is then placed again on a new page from row 0 and column 0, so none is
            // lost. The grid position runs on from one part to the next; a new part does not start
            // a new row.
            if (AddLabelRptEnt(page, label, inner, offsets, row, column, *part))
                continue;
            page = NewPage(pages, m_tplPage);
            row = 0;
            column = 0;
            AddLabelRptEnt(page, label, inner, offsets, row, column, *part);
        }
    }
    return pages;
}

// Judges the first frame in the list, as GetLabelEntity does, and applies the same
// borders-included test as GetInnerEntities, so the answer matches what a run would place. The
// three types are the ones AddLabelRptEnt turns into report entities; a type added there belongs
// here too. The entities count by type and place, not by their content.
int PartLabelPageBuilder::WhyNothingPrints(const ReportTplPage& page)
{
    const TplEntityListPtr entities = page.GetTplEntityList();
    if (!entities)
        return NoFrameText;
    const auto frame = std::find_if(entities->begin(), entities->end(),
                                    [](const ITplEntityPtr& e) { return e && e->GetType() == ENTITY_LABEL; });
    if (frame == entities->end())
        return NoFrameText;
    // What a label shows: the fixed texts, fields and bar codes inside the frame.
    const QvRect l = (*frame)->GetEntityRect();
    for (const ITplEntityPtr& entity : *entities) {
        if (!entity)
            continue;
        const int type = entity->GetType();
        if (type != ENTITY_STATIC_TEXT && type != ENTITY_FIELD && type != ENTITY_BARCODE)
            continue;
        const QvRect e = entity->GetEntityRect();
        if (e.left >= l.left && e.top >= l.top && e.right <= l.right && e.bottom <= l.bottom)
            return 0;
    }
    return EmptyFrameText;
}

// The first frame in list order wins and further ones are ignored. The result is empty when there
// is no frame.
LabelTplEntityPtr PartLabelPageBuilder::GetLabelEntity() const
{
    for (const ITplEntityPtr& entity : *m_tplPage->GetTplEntityList()) {
        if (entity->GetType() == ENTITY_LABEL)
            return boost::dynamic_pointer_cast<LabelTplEntity>(entity);
    }
    return LabelTplEntityPtr();
}

// The entity and its offset are appended together, so index i means the same entity in both lists;
// the caller passes an empty offsets list. With the frame at (100, 50), a field at (120, 60) gets
// the offset (20, 10). An entity that crosses the frame's border is left out.
TplEntityListPtr PartLabelPageBuilder::GetInnerEntities(const LabelTplEntityPtr& label, Offsets& offsets) const
{
    auto inner = boost::make_shared<TplEntityList>();
    const QvRect l = label->GetEntityRect();
    for (const ITplEntityPtr& entity : *m_tplPage->GetTplEntityList()) {
        if (entity->GetType() == ENTITY_LABEL)
            continue;
        const QvRect e = entity->GetEntityRect();
        if (e.left >= l.left && e.top >= l.top && e.right <= l.right && e.bottom <= l.bottom) {
            inner->push_back(entity);
            offsets.emplace_back(e.left - l.left, e.top - l.top);
        }
    }
    return inner;
}

// On entry column is the number of labels already in the current row, not the index of the last
// one. Both counters are advanced for the next call, so the caller keeps them unchanged between
// calls and resets them only with a new page.
bool PartLabelPageBuilder::AddLabelRptEnt(const ReportPagePtr& page, const LabelTplEntityPtr& label,
                                          const TplEntityListPtr& inner, const Offsets& offsets, int& row,
                                          int& column, const Part& part)
{
    const QvRect frame = label->GetEntityRect();
    const int w = frame.Width(), h = frame.Height();
    const int ml = m_tplPage->GetLeftMargin(), mt = m_tplPage->GetTopMargin();
    auto entity = boost::make_shared<LabelRptEntity>();
    int x = 0;
    // The row is full: this label takes the first place of the next row, which is why column
    // becomes 1 and not 0.
    if (column == m_columnCount) {
        x = ml;
        ++row;
        column = 1;
    } else {
        // With a left margin of 40, a width of 200 and a column space of 10, the columns start at
        // 40, 250 and 460.
        x = column * (w + label->GetColumnSpace()) + ml;
        ++column;
    }
    // Tested before the first push, so a full page stays as it was; row and column have already
    // moved on by then.
    if (row == m_rowCount)
        return false;

    const RptEntityListPtr entities = page->GetRptEntityList();
    entities->push_back(entity);
    const int y = mt + row * (h + label->GetRowSpace());
    const Rect2D rect = InchRect(x, y, w, h);
    entity->SetRect(rect.GetXMin(), rect.GetXMax(), rect.GetYMin(), rect.GetYMax());
    entity->SetBorderVisible(label->IsShowBorder());
    entity->SetBorderWidth(UnitHelper::PixelsToInches(label->GetBorderThickness()));
    entity->SetBorderStyle(label->GetBorderStyle());
    entity->SetBorderColor(label->GetBorderColor());

    for (size_t i = 0; i < inner->size(); ++i) {
        const ITplEntityPtr& tpl = inner->at(i);
        const QvRect r = tpl->GetEntityRect();
        // The label's corner plus the entity's offset, both in pixels, with the size taken from
        // the template unchanged.
        const Rect2D at = InchRect(x + offsets[i].first, y + offsets[i].second, r.Width(), r.Height());
        switch (tpl->GetType()) {
        case ENTITY_STATIC_TEXT: {
            const auto text = boost::dynamic_pointer_cast<StaticTplEntity>(tpl);
            entities->push_back(boost::make_shared<TextRptEntity>(
                at, text->GetText(), static_cast<tagTextJustType>(text->GetJustification()), text->GetFontParam()));
            break;
        }
        case ENTITY_FIELD: {
            const auto field = boost::dynamic_pointer_cast<FieldTplEntity>(tpl);
            entities->push_back(boost::make_shared<TextRptEntity>(
                at, GetBindDataVal(part, field), static_cast<tagTextJustType>(field->GetJustification()),
                field->GetFontParam()));
            break;
        }
        case ENTITY_BARCODE: {
            const auto code = boost::dynamic_pointer_cast<BarCodeTplEntity>(tpl);
            entities->push_back(boost::make_shared<BarCodeRptEntity>(at, GetBarCodeImg(part, code)));
            break;
        }
        default: break;
        }
    }
    return true;
}

// A failed read is cached as an empty pointer as well, so a part with 50 copies opens its database
// once and warns once.
ExtPropValListPtr PartLabelPageBuilder::ExtPropsOf(const Part& part)
{
    const auto found = m_extProps.find(part.GetID());
    if (found != m_extProps.end())
        return found->second;
    ExtPropValListPtr values;
    std::string problem = "its file does not exist";
    try {
        const boost::shared_ptr<DBConnect> conn = DataBaseMgr::ConnectPartDB(part.GetID());
        if (conn) {
            values = PartLoader::LoadExtPropVals(conn);
            conn->CloseConnection();
        }
    } catch (const std::exception& e) {
        problem = e.what();
    }
    if (!values)
        LogMgr::WriteWarning(LogTaskName, "The extended properties of part \"" + part.GetName() +
                                              "\" cannot be read: " + problem + ".");
    m_extProps[part.GetID()] = values;
    return values;
}

// An extended property name takes precedence over the bind item, which is looked at only when the
// name is empty. The part size is the X extent and then the Y extent of the bounding box, so 100
// by 50.5 reads "100.00x50.50". A property the part does not have gives an empty text.
std::string PartLabelPageBuilder::GetBindDataVal(const Part& part, const IBindableEntityPtr& entity)
{
    const std::string name = entity->GetExtPropName();
    if (name.empty()) {
        switch (entity->GetBindItemType()) {
        case BIND_PART_NAME: return part.GetName();
        case BIND_PART_SIZE: {
            const PartCadDataPtr cad = part.GetCadData();
            if (!cad || !cad->GetPatternList())
                return "0.00x0.00";
            const Rect2D box = cad->GetPatternList()->GetRectBox();
            return NumberText::Format("%.2fx%.2f", box.GetXMax() - box.GetXMin(), box.GetYMax() - box.GetYMin());
        }
        case BIND_TASK_NAME: return m_taskName;
        default: return std::string();
        }
    }
    const ExtPropValListPtr values = ExtPropsOf(part);
    const ExtPropValPtr value = values ? values->GetItemByName(name) : ExtPropValPtr();
    return value ? value->GetStrValue(1) : std::string();
}

ImgDataPtr PartLabelPageBuilder::GetBarCodeImg(const Part& part, const BarCodeTplEntityPtr& barCode)
{
    // Either kind of binding makes the part's data the code's content; the fixed content of the
    // template is used only without both.
    const bool bound = !barCode->GetExtPropName().empty() || barCode->GetBindItemType() != BIND_ITEM_NONE;
    const QvRect r = barCode->GetEntityRect();
    return BarCodeImage::Make(barCode->GetBarCodeType(), bound ? GetBindDataVal(part, barCode) : barCode->GetContent(),
                              (r.bottom - r.top) / 2);
}

} // namespace Quorvant
