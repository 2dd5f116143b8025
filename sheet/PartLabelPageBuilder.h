#pragma once
// The pages of part labels of a sheet: one label for every part copy, laid out in the grid
// that the template page's label frame defines (its size, row and column counts and spaces,
// from the page's top-left margins), each label showing the fixed texts, data fields and bar
// codes drawn inside the frame, filled with its part's data. Every other entity of the page
// is left out. No label is placed past the printable area (the paper within its margins):
// columns and rows of the frame that do not fit there go to the next rows and pages.
#include "basedata/ExtPropValList.h"
#include "basedata/ImgData.h"
#include "part/Part.h"
#include "reportprinter/model/BarCodeImage.h"
#include "reportprinter/model/ReportPageList.h"
#include "reporttemplate/model/BarCodeTplEntity.h"
#include "reporttemplate/model/IBindableEntity.h"
#include "reporttemplate/model/LabelTplEntity.h"
#include "reporttemplate/model/ReportTplPage.h"
#include "reporttemplate/model/TplEntityList.h"
#include "sheet/Sheet.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Quorvant {

class PartLabelPageBuilder {
public:
    static constexpr const char* LogTaskName = "Part labels";
    static constexpr int MaxImageBytes = BarCodeImage::MaxBytes;

    PartLabelPageBuilder(SheetPtr sheet, std::string taskName, ReportTplPagePtr tplPage);
    PartLabelPageBuilder(const PartLabelPageBuilder&) = default;
    PartLabelPageBuilder& operator=(const PartLabelPageBuilder&) = default;
    ~PartLabelPageBuilder() = default;

    // At least one page. A page without a label frame gives one empty page and a warning; a
    // row or column count below 1 counts as 1, with a warning.
    ReportPageListPtr GenRptPageList();

    // Why the label page prints no label that shows anything, as the string id of the reason
    // told to the user (the page's name for its "%s"), or 0 when its labels show something.
    static constexpr int NoFrameText = 17327;
    static constexpr int EmptyFrameText = 17328;
    static int WhyNothingPrints(const ReportTplPage& page);

private:
    using Offsets = std::vector<std::pair<int, int>>;

    LabelTplEntityPtr GetLabelEntity() const;
    // The entities inside the frame (borders included) in list order, with their top-left
    // corners relative to the frame's; frames are never inner entities.
    TplEntityListPtr GetInnerEntities(const LabelTplEntityPtr& label, Offsets& offsets) const;
    // False, adding nothing, when the page is full.
    bool AddLabelRptEnt(const ReportPagePtr& page, const LabelTplEntityPtr& label, const TplEntityListPtr& inner,
                        const Offsets& offsets, int& row, int& column, const Part& part);
    std::string GetBindDataVal(const Part& part, const IBindableEntityPtr& entity);
    // Empty for an unbound code without content, and when the code cannot be drawn.
    ImgDataPtr GetBarCodeImg(const Part& part, const BarCodeTplEntityPtr& barCode);
    // The part's extended properties, read once per part and run; empty when its file cannot
    // be opened (with a warning).
    ExtPropValListPtr ExtPropsOf(const Part& part);

    SheetPtr m_sheet;
    std::string m_taskName;
    ReportTplPagePtr m_tplPage;

    int m_rowCount = 1;
    int m_columnCount = 1;
    std::map<int64_t, ExtPropValListPtr> m_extProps;
};

} // namespace Quorvant
