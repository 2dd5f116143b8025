#pragma once
// The one program-wide object of a settings class: made at its defaults on first use until a
// loaded one replaces it. Safe from any thread.
#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <mutex>

namespace Quorvant {

template <class T>
class ProgramWide {
public:
    // Never empty.
    static boost::shared_ptr<T> Get()
    {
        std::lock_guard<std::mutex> guard(Lock());
        if (!Slot())
            Slot() = boost::make_shared<T>();
        return Slot();
    }

    // Makes object program-wide (empty: a new one at its defaults); returns the one replaced.
    static boost::shared_ptr<T> Set(boost::shared_ptr<T> object)
    {
        if (!object)
            object = boost::make_shared<T>();
        std::lock_guard<std::mutex> guard(Lock());
        boost::shared_ptr<T> previous = Slot();
        Slot() = std::move(object);
        return previous;
    }

private:
    static std::mutex& Lock()
    {
        static std::mutex lock;
        return lock;
    }
    static boost::shared_ptr<T>& Slot()
    {
        static boost::shared_ptr<T> slot;
        return slot;
    }
};

} // namespace Quorvant
