#pragma once
// The nesting engine: lays every copy of the parts on the sheets, in the sheets' order, by
// no-fit polygons - each copy goes to the first free position nearest the start corner
// (bottom-left along the nesting direction) where it overlaps neither a placed copy nor the
// sheet's outside or unusable regions - and improves the order and the turns of the copies
// by a genetic search within the time allowed, the candidates of each generation laid out on
// all cores. No window code; the same parts, sheets and settings (seed included) give the
// same result when the search is bounded by generations.
#include "nesting/NestProblem.h"

#include <atomic>
#include <functional>
#include <memory>

namespace Quorvant {

class NestEngine {
public:
    // Called on the engine's thread whenever a better layout is found: the layout and the
    // parts' area over the usable area of the sheets it uses.
    using Progress = std::function<void(const NestResult& best, double utilization)>;

    NestEngine(std::vector<NestPart> parts, std::vector<NestSheet> sheets, NestSettings settings);
    ~NestEngine();
    NestEngine(const NestEngine&) = delete;
    NestEngine& operator=(const NestEngine&) = delete;

    // Runs until the time allowed, the generation limit or the stop flag; the best layout
    // found (the first greedy layout at least).
    NestResult Run(const std::atomic<bool>* stop = nullptr, const Progress& progress = {});

    // The check every layout passes before Run returns or reports it, built from the parts,
    // the sheets and the placements alone: a copy that overlaps one before it (each grown by
    // half the part distance) or leaves its sheet's usable region (margins, unusable regions)
    // is taken out, counted among the unplaced and in `rejected`, and the fault is logged. The
    // copies' rings are checked first, then their material from the parts' own loops
    // (`NestPart::loops`), so that a wrong ring cannot pass. A layout of the search or the
    // compaction the check took copies out of never replaces the best. Gives the number of
    // copies taken out.
    int CheckLayout(NestResult& result) const;

    // The number of no-fit polygons computed (not taken from the cache) and of those the
    // geometry kernel gave.
    long NfpComputed() const;
    long NfpFromKernel() const;

private:
    struct Data;
    std::unique_ptr<Data> m_data;
};

} // namespace Quorvant
