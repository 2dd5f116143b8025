#pragma once
// A shared pointer that an options group owns: copying the group copies the object, so a
// copy of the options never shares a value with the original.
#include <boost/shared_ptr.hpp>

namespace Quorvant {

template <class T>
class OwnedCopy {
public:
    explicit OwnedCopy(boost::shared_ptr<T> object) : m_object(std::move(object)) {}
    OwnedCopy(const OwnedCopy& other) : m_object(new T(*other.m_object)) {}
    OwnedCopy& operator=(const OwnedCopy& other)
    {
        if (this != &other)
            m_object.reset(new T(*other.m_object));
        return *this;
    }

    // Never empty.
    const boost::shared_ptr<T>& Get() const { return m_object; }
    boost::shared_ptr<T>& Get() { return m_object; }

private:
    boost::shared_ptr<T> m_object;
};

} // namespace Quorvant
