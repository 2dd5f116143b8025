#pragma once
// The kinds of report entities, the values GetType returns.

namespace Quorvant {

enum tagRptEntityType : int {
    RPT_ENTITY_TEXT = 1,
    RPT_ENTITY_IMAGE = 2,
    RPT_ENTITY_TABLE = 3,
    RPT_ENTITY_LINE = 4,
    RPT_ENTITY_BOX = 5,
    RPT_ENTITY_ELLIPSE = 6,
    RPT_ENTITY_LABEL = 7,
    RPT_ENTITY_BARCODE = 8,
};

} // namespace Quorvant
