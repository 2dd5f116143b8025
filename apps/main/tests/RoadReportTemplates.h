#pragma once
// The report templates of the main road, stored through the report library's writers: a sheet
// report (one sheet page: the sheet's name, its part count and the part list) and part labels
// (one label page: a frame with the part's name and a Code 128 bar code bound to it).
#include <cstdint>
#include <string>

namespace Quorvant::Testing {

class RoadReportTemplates {
public:
    static constexpr const char* SheetTemplateName = "Road sheet report";
    static constexpr const char* LabelTemplateName = "Road part labels";

    struct Ids {
        int64_t sheet = -1;
        int64_t label = -1;
    };

    // Both templates in the open report library; ids of -1 for one that failed.
    static Ids Store();

    // A label template as one made from scratch: its one page holds the part's name and no
    // label frame. Its id, -1 when a write failed.
    static constexpr const char* FramelessTemplateName = "Road labels without frame";
    static constexpr const char* FramelessPageName = "Name only";
    static int64_t StoreFrameless();
};

} // namespace Quorvant::Testing
