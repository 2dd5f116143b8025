/*
 * Keeps one fixed table of sequence kinds and looks up a kind's translated text in it.
 */
#include "cutsequence/SeqUnitKinds.h"

#include "utility/MultiLanguageMgr.h"

namespace Quorvant {

const std::array<SeqUnitKind, 8>& SeqUnitKinds::All()
{
    // Built once at the first call, so the returned reference stays valid; the first two kinds
    // share image 1.
    static const std::array<SeqUnitKind, 8> kinds = {{
        {CUTSEQ_LOOP_SEQUENCE, 15602, 1},
        {CUTSEQ_GRID_LOOP_SEQUENCE, 15606, 1},
        {CUTSEQ_COM_CUT_SEQUENCE, 15603, 2},
        {CUTSEQ_BRIDGE_SEQUENCE, 15607, 3},
        {CUTSEQ_CHAIN_CUT_SEQUENCE, 15608, 4},
        {CUTSEQ_GRID_CUT_SEQUENCE, 15609, 5},
        {CUTSEQ_FLY_CUT_SEQUENCE, 15610, 6},
        {CUTSEQ_REMNANT_LINE_SEQUENCE, 15612, 7},
    }};
    return kinds;
}

std::string SeqUnitKinds::Text(int type)
{
    for (const SeqUnitKind& kind : All())
        if (kind.type == type)
            return MultiLanguageMgr::GetInstance()->TranslateString(kind.textId);
    return std::string();
}

} // namespace Quorvant
