#pragma once
// One process-wide implementation of a seam of the sheet editor (the view messenger, the
// intersection warning, the bar factory): the wx layer installs the real one at start-up,
// tests install recording ones for a while. Without an installed one Current() is empty and
// the caller does without. UI thread only.
#include <memory>
#include <utility>

namespace Quorvant {

template <class Seam>
class InstalledSeam {
public:
    static std::shared_ptr<Seam> Current() { return Slot(); }
    // Installs the implementation and returns the one it replaces; null removes it.
    static std::shared_ptr<Seam> Install(std::shared_ptr<Seam> seam)
    {
        std::swap(Slot(), seam);
        return seam;
    }

    // Installs an implementation for the life of the object, putting the previous one back.
    class Scoped {
    public:
        explicit Scoped(std::shared_ptr<Seam> seam) : m_previous(Install(std::move(seam))) {}
        ~Scoped() { Install(m_previous); }
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        std::shared_ptr<Seam> m_previous;
    };

private:
    static std::shared_ptr<Seam>& Slot()
    {
        static std::shared_ptr<Seam> slot;
        return slot;
    }
};

} // namespace Quorvant
