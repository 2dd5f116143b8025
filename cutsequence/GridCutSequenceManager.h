#pragma once
// Whether part instances can be cut as one grid-cut sequence, where a new one starts, and the
// upkeep of grid-cut sequences: validity, the offset copy, the re-binding to a cloned layout.
#include "cutsequence/ConfigData.h"
#include "cutsequence/CutSequenceList.h"
#include "cutsequence/GridCutSequence.h"
#include "geometrybase/RectTypes.h"
#include "partlayout/model/PartInstanceList.h"

namespace Quorvant {

class GlViewPort;

class GridCutSequenceManager {
public:
    GridCutSequenceManager() = delete;

    // True when the part instances stand in rows and columns of one rectangular part one beam
    // apart; otherwise one warning box and false. Neither the configuration nor the view port
    // is consulted (the box goes to the message sink).
    static bool CheckPartInsts_4_gridSeq(ConfigData const* config, GlViewPort const* viewPort,
                                         PartInstanceListPtr partInsts);
    // The block's corner nearest the rule's sheet corner (empty list) or the last cut point.
    static tagRectCorner CalcStartCornerOfGridSeq(CutSequenceListPtr seqList, ConfigData const* config,
                                                  PartInstanceListPtr partInsts);
    // A clone with the same id, beam width 0, on the part instances of the same ids.
    static GridCutSequencePtr ProcessOffset(GridCutSequencePtr seq, PartInstanceListPtr partInsts);
    // 1 when a part instance is gone, has no boundary loop or tool, or its boundary is not cut.
    static int IsGridSeqInvalid(GridCutSequencePtr seq, PartInstanceListPtr partInsts);
    // The part instances of the clone at the positions of the old ones.
    static void UpdateGridSeq(GridCutSequencePtr seq, PartInstanceListPtr oldPartInsts, PartInstanceListPtr newPartInsts);
};

} // namespace Quorvant
