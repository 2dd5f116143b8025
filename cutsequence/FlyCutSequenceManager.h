#pragma once
// Whether holes can be cut as one fly cut, where a new one starts, and the upkeep of fly-cut
// sequences: validity, the offset copy, the re-binding to a cloned layout.
#include "cutsequence/ConfigData.h"
#include "cutsequence/FlyCutSequence.h"
#include "cutsequence/ICutSequence.h"
#include "geometrybase/RectTypes.h"
#include "partlayout/model/LoopInstanceList.h"
#include "partlayout/model/PartInstanceList.h"

#include <map>

namespace Quorvant {

class GlViewPort;

class FlyCutSequenceManager {
public:
    FlyCutSequenceManager() = delete;

    // True when the loops are equal holes (all rectangles or all circles) on a lattice of at
    // least 2 x 2; otherwise one warning box and false. Neither the configuration nor the view
    // port is consulted (the box goes to the message sink).
    static bool CheckLoopInsts_4_flyCutSeq(ConfigData const* config, GlViewPort const* viewPort, LoopInstanceListPtr loops);
    // The corner of the holes' united box nearest the rule's sheet corner (no old sequences) or
    // the first cut point of the old sequence that came first in the list.
    static tagRectCorner CalcStartCornerOfFlyCutSeq(std::map<int, ICutSequencePtr> const& oldSeqs, ConfigData const* config,
                                                    LoopInstanceListPtr loops);
    // A clone with the same id whose holes stand on the part instances of the same ids.
    static FlyCutSequencePtr ProcessOffset(FlyCutSequencePtr seq, PartInstanceListPtr partInsts);
    // 1 when the holes' part instance is gone or one of its holes left the part.
    static int IsFlyCutSeqInvalid(FlyCutSequencePtr seq, PartInstanceListPtr partInsts);
    // The holes onto the clone's part instance at the old one's position, the loop ids by index.
    static void UpdateFlyCutSeq(FlyCutSequencePtr seq, PartInstanceListPtr oldPartInsts, PartInstanceListPtr newPartInsts);
};

} // namespace Quorvant
