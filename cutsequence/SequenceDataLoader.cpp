#include "cutsequence/SequenceDataLoader.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

CutSequenceListPtr SequenceDataLoader::LoadSeqData(const DBConnectPtr&, const PartPlacementListPtr&,
                                                   const PartInstanceListPtr&)
{
    // Nothing is stored yet.
    auto sequences = boost::make_shared<CutSequenceList>();
    sequences->SetModified(0);
    return sequences;
}

} // namespace Quorvant
