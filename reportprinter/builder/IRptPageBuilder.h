#pragma once
// The data provider of a report page builder: the value of a field, the picture of a bound
// image and the cells of one table column, each asked by bind item.
#include "basedata/ImgData.h"
#include "reportprinter/model/ColumnData.h"
#include "reporttemplate/model/BindItemType.h"

#include <string>

namespace Quorvant {

class IRptPageBuilder {
public:
    // Once per field entity and per bar code bound to a data item; the text is used unchanged.
    virtual std::string GetFieldValue(tagBindItemType item) = 0;
    // Once per bound image, with its template rectangle's width and height in template
    // pixels; the picture is shared into the report, an empty one leaves no picture.
    virtual ImgDataPtr GetImageValue(int width, int height, tagBindItemType item) = 0;
    // Once per column of a table, from index 0 upwards: a ColumnData of that index holding
    // one text per row, top row first, as many as every other column of the table.
    virtual ColumnDataPtr GetTableColData(int columnIndex, tagBindItemType tableItem, tagBindItemType columnItem) = 0;

protected:
    // Builders are destroyed through their own type.
    ~IRptPageBuilder() = default;
};

} // namespace Quorvant
