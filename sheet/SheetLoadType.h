#pragma once
// How much SheetLoader::LoadSheetFromDb reads: SHEETLOAD_ALL the whole sheet; any other value
// only the sheet's own row and its preview.

namespace Quorvant {

enum SHEETLOAD_TYPE {
    SHEETLOAD_BASIC = 0,
    SHEETLOAD_ALL = 2
};

} // namespace Quorvant
