#pragma once

namespace Quorvant {

// The kind of a named object that the user keeps in a library or database. Each concrete
// business class returns its fixed value; no class returns another.
enum BusinessDataType {
    BUSINESS_DATA_PART = 200,
    BUSINESS_DATA_MACHINE = 203,
    BUSINESS_DATA_EXPERT_ITEM = 204,
    BUSINESS_DATA_MATERIAL = 205,
    BUSINESS_DATA_REPORT_TPL = 206,
};

} // namespace Quorvant
