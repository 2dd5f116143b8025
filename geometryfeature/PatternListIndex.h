#pragma once
// The spatial index behind PatternList's nearest-pattern, snap-point and window lookups: an
// R-tree over one box per pattern (its cached rectangle, its base point and its snap points),
// built lazily and used only while it is known to match the list.
//
// It matches while the list holds the same pattern objects in the same order and no indexed
// pattern changed its geometry. The list is a plain vector that callers edit directly, so its
// content is compared on every lookup (pointers only, no virtual calls). Patterns signal their
// own changes: a pattern once indexed moves a process-wide stamp from UpdateCache, Transform,
// SetBasePoint and SetBaseVector (geometry is read only after UpdateCache, see IPattern.h).
//
// A list whose content or stamp moved since the previous lookup is scanned as before; the
// index is built at the second lookup on an unchanged list, so a list that changes between
// every two lookups (a drag, a preview) costs about what the scan costs. The index answers
// candidates only: the caller evaluates them with the pattern's own functions, in list order,
// so results, ties and exclusions are those of the scan. Patterns that the index cannot bound
// (no cached elements, not derived from PatternBase) are candidates of every lookup.
#include "geometryfeature/IPattern.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Quorvant {

class PatternListIndex {
public:
    PatternListIndex();
    // A copy or assignment starts empty: the index belongs to one list object.
    PatternListIndex(const PatternListIndex&);
    PatternListIndex& operator=(const PatternListIndex&);
    ~PatternListIndex();

    // One lookup: holds the index locked and in step with patterns, which must stay unchanged
    // while it lives. When it does not serve (false), the caller scans the whole list.
    class Lookup {
    public:
        Lookup(PatternListIndex& index, std::vector<IPatternPtr> const& patterns);
        explicit operator bool() const { return m_ready; }
        // Fills out with the indexes (ascending) of the patterns that may come within dist of
        // pt (on any of their geometry or snap points). False for a point or distance that the
        // index cannot take (not finite, negative): the caller scans.
        bool Near(Point2D const& pt, double dist, std::vector<size_t>& out) const;
        // The same for the patterns whose cached rectangle may lie in rect grown by tol.
        bool Within(Rect2D const& rect, double tol, std::vector<size_t>& out) const;
        // Up to count patterns whose boxes lie nearest to pt, in no particular order (none of
        // the patterns that the index cannot bound).
        bool Nearest(Point2D const& pt, size_t count, std::vector<size_t>& out) const;

    private:
        PatternListIndex& m_index;
        std::lock_guard<std::mutex> m_lock;
        bool m_ready;
    };

    // Moves the stamp; called by indexed patterns whenever their geometry changes.
    static void NoteGeometryChange() { s_stamp.fetch_add(1, std::memory_order_relaxed); }

    // Whether a pattern has been indexed (and so reports its geometry changes). Copies of a
    // pattern share its cache and carry the mark.
    class Mark {
    public:
        Mark() = default;
        Mark(const Mark& other) : m_set(other.IsSet()) {}
        Mark& operator=(const Mark& other)
        {
            m_set.store(other.IsSet(), std::memory_order_relaxed);
            return *this;
        }
        bool IsSet() const { return m_set.load(std::memory_order_relaxed); }
        void Set() const { m_set.store(true, std::memory_order_relaxed); }

    private:
        mutable std::atomic<bool> m_set{false};
    };

private:
    struct Tree;
    // Brings the index in step with patterns; false when it does not serve (yet).
    bool Ready(std::vector<IPatternPtr> const& patterns);
    void Build(std::vector<IPatternPtr> const& patterns);

    static std::atomic<uint64_t> s_stamp;

    std::mutex m_mutex;
    std::vector<IPattern const*> m_seen;
    uint64_t m_seenStamp = 0;
    bool m_seenValid = false;
    std::unique_ptr<Tree> m_tree;
};

} // namespace Quorvant
