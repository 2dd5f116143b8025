#pragma once
// Turns one report template page into report pages: the entities from top to bottom, each at
// a height that follows the entities above it, bound ones filled by the provider (the
// subclass), and a table with more rows than designed spread over further pages that repeat
// its header. The run sorts the template page's lists in place and moves each group's
// members together; one template page must not be built by two runs at once.
//
// Template pixels become inches at the process's report resolution (UnitHelper), which
// drawing never changes.
#include "reportprinter/builder/IRptPageBuilder.h"
#include "reportprinter/builder/TableInfo.h"
#include "reportprinter/builder/TableSpreadInfo.h"
#include "reportprinter/model/ReportPageList.h"
#include "reportprinter/model/TableRptEntity.h"
#include "reportprinter/model/TextRptEntity.h"

namespace Quorvant {

class BoxTplEntity;
class DynImgEntity;
class EllipseTplEntity;
class FieldTplEntity;
class GridTplEntity;
class LineTplEntity;
class StaticImgEntity;
class StaticTplEntity;
class ImgRptEntity;
class LineRptEntity;
class BoxRptEntity;
class EllipseRptEntity;

class RptPageBuilderBase : public IRptPageBuilder {
public:
    RptPageBuilderBase() = default;
    RptPageBuilderBase(const RptPageBuilderBase&) = default;
    RptPageBuilderBase& operator=(const RptPageBuilderBase&) = default;
    ~RptPageBuilderBase() = default;

    // At least one page.
    ReportPageListPtr GenRptPageList(const ReportTplPagePtr& tplPage);

private:
    ReportPagePtr BuildRptEntity(const ReportTplPagePtr& tplPage, const ITplEntityPtr& entity, ReportPagePtr page,
                                 int y, const ReportPageListPtr& pages, int& bottom);
    IRptEntityPtr BuildStaticRptEntity(const ITplEntityPtr& entity, int y);
    TextRptEntityPtr BuildTextEntity(const StaticTplEntity& text, int y);
    TextRptEntityPtr BuildTextEntity(const FieldTplEntity& field, int y, const std::string& content);
    boost::shared_ptr<ImgRptEntity> BuildImgEntity(const StaticImgEntity& image, int y);
    boost::shared_ptr<ImgRptEntity> BuildImgEntity(const DynImgEntity& image, int y, const ImgDataPtr& picture);
    boost::shared_ptr<LineRptEntity> BuildLineEntity(const LineTplEntity& line, int y);
    boost::shared_ptr<BoxRptEntity> BuildBoxEntity(const BoxTplEntity& box, int y);
    boost::shared_ptr<EllipseRptEntity> BuildEllipseEntity(const EllipseTplEntity& ellipse, int y);
    TableRptEntityPtr BuildTableEntity(const GridTplEntity& grid, int y, const ColumnDataListPtr& cells);
    // Every column asked once; a column that breaks the provider's contract (wrong index, no
    // texts, another row count than column 0) is mended to empty texts with a warning.
    ColumnDataListPtr GetTableData(const GridTplEntity& grid);
    void SpreadTable(const ReportTplPagePtr& tplPage, int y, const TableInfo& info, TableSpreadInfo& spread);
};

} // namespace Quorvant
