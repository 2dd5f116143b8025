#pragma once
// The clone of a data object whose fields are plain values: a copy of every field with a new
// identity (new id, parent id -1, modified flag 1, a new stamp), as IData's Clone rule asks.
#include "basedata/QvData.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

template <class T>
boost::shared_ptr<T> FreshCopy(const T& source)
{
    boost::shared_ptr<T> copy(new T(source));
    static_cast<QvData&>(*copy) = QvData();
    return copy;
}

} // namespace Quorvant
