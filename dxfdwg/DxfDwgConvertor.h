#pragma once
// The drawing reader: a DXF file (kind 0) becomes a DxfData of patterns. DWG (kind 1) has no
// free reader and is refused. A file that cannot be opened, a DXF that ends before its EOF
// marker or writes a number of an entity as not finite, and a drawing with no line, arc or
// curve left to cut give an empty pointer and the error; nothing is half read. So does a
// drawing whose blocks insert themselves or would expand past the import element limit of
// the options (ImpExpConfig), or that holds a spline no drawing program writes
// (DxfExpansionCount): it is refused as damaged before any pattern is made. One whose
// curves would need more chord points than that limit, or that announces more items than
// the file can hold, is refused the same way.
//
// Numbers are read in the "C" locale whatever the program's locale is, and the program's
// locale is left as it was. Entities the reader leaves out are counted
// (DxfData::GetSkippedCount) and the count goes to the event log.
#include "dxfdwg/DxfData.h"
#include "dxfdwg/DxfReadError.h"

#include <string>

namespace Quorvant {

class DxfDwgConvertor {
public:
    DxfDwgConvertor() = delete;

    static constexpr int KindDxf = 0;
    static constexpr int KindDwg = 1;

    static DxfDataPtr ExtractPatList(std::string const& path, int kind);
    // The same, with the reason of an empty result in error (cleared on success).
    static DxfDataPtr ExtractPatList(std::string const& path, int kind, DxfReadError& error);
    // The same, the single lines and arcs kept as records (DxfData::HoldsEntities) for the
    // drawing road, which makes patterns only where it needs them.
    static DxfDataPtr ExtractDrawing(std::string const& path, int kind, DxfReadError& error);

private:
    static DxfDataPtr Read(std::string const& path, int kind, DxfReadError& error, bool entities);
};

} // namespace Quorvant
