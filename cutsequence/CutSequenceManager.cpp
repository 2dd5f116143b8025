#include "cutsequence/CutSequenceManager.h"

namespace Quorvant {

void CutSequenceManager::UpdateCache(const CutSequenceListPtr&)
{
    // Nothing is cached yet.
}

} // namespace Quorvant
