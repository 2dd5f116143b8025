#pragma once
#include <boost/shared_ptr.hpp>

namespace Quorvant {

// A clone of a part held by shared pointer, cast back to its class; empty for an absent part.
template <class T>
boost::shared_ptr<T> ClonePart(const boost::shared_ptr<T>& part)
{
    return part ? boost::dynamic_pointer_cast<T>(part->Clone()) : boost::shared_ptr<T>();
}

} // namespace Quorvant
