/*
 * Clones avoidance settings by assigning the fields one by one to a fresh object, so a new field
 * must be added here too.
 */
#include "cutsequence/AvoidData.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

IDataPtr AvoidData::Clone() const
{
    auto copy = boost::make_shared<AvoidData>();
    copy->isGenerateAvoidPath = isGenerateAvoidPath;
    copy->rect = rect;
    copy->cutOutAvoid = cutOutAvoid;
    copy->avoidDis = avoidDis;
    copy->avoidRatio = avoidRatio;
    return copy;
}

} // namespace Quorvant
