#pragma once
// The loop sequences of one part instance as automatic loop sequencing orders them
// (LoopSequenceManager::GenLoopSeq, boundary last), for the add-loop action's part mode: the
// given loops, from the last cut point of the list (the rule's corner of the material for an
// empty list) after the list's last sequenced loop, in the part's rectangle, with the part's
// topology item and layer and the outer-loop geometry of every part instance of the sheet.
// The sequences are new and in no list. The topology and the outer geometry are kept while the
// instances' latest modification stamp stays (a click on a large sheet would cost seconds).
#include "cutsequence/ConfigData.h"
#include "cutsequence/CutSequenceList.h"
#include "partlayout/calc/PartPmtManager.h"
#include "partlayout/model/PartInstanceList.h"

#include <optional>

namespace Quorvant {

class PartLoopSeqSource {
public:
    // rects: GetAllLoopInstanceRect of the instances, held by the caller for the source's life.
    PartLoopSeqSource(PartInstanceListPtr partInsts, const PartInstanceRectMap* rects);

    CutSequenceListPtr Generate(const CutSequenceList& list, const PartInstancePtr& part,
                                const LoopInstanceListPtr& loops, const ConfigData& config);

private:
    void TakeLayout();

    PartInstanceListPtr m_pPartInsts;
    const PartInstanceRectMap* m_pRects;
    std::optional<int64_t> m_stamp;
    PartTopItemMap m_items;
    PartInstTopItemListPtr m_pTop;
    OuterLoopGeomMap m_outerGeoms;
};

} // namespace Quorvant
