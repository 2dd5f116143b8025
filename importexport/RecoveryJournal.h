#pragma once
// The swap of a recovery: the new data are unpacked into a staging folder beside Data
// ("DataRecovery_XXXXXX"), synced to the disk, and then swapped in by two renames (Data to
// an aside folder "DataAside_XXXXXX", the staged Data to Data). A small journal in the
// Journal folder ("Recovery.journal", written through a synced temporary and a rename, its
// folder synced) names both folders and the phase:
//   unpack  the staged data may be incomplete: an interruption is rolled back (the staging
//           folder removed, Data as it was);
//   swap    the staged data are whole on the disk: an interruption is finished (the renames
//           that are still due, then the aside and the staging folders removed).
// The journal goes last, after both folders are gone. FinishInterrupted, which every program
// runs at its start, does what a kill at any moment left undone, so that the installation
// holds either the old data or the new, whole, and no copy. A recovery holds the lock file
// Journal/Recovery.lock for its whole run; FinishInterrupted leaves everything alone while
// another process holds it (the lock goes with a killed process).
#include <filesystem>
#include <string>

namespace Quorvant {

class RecoveryJournal {
public:
    static constexpr const char* LogTaskName = "Data recovery";

    enum class Outcome {
        None,       // no interrupted recovery
        Finished,   // the new data were put in place
        RolledBack, // the old data were kept
        Busy,       // a recovery of another process runs
        Failed      // the journal stays for the next start (the reason is in the event log)
    };

    // Takes the lock of the installation's recovery; throws std::runtime_error when another
    // process holds it or the Journal folder cannot be used.
    explicit RecoveryJournal(std::filesystem::path product);
    // Gives the lock back. A swap that was begun and not ended stays for FinishInterrupted.
    ~RecoveryJournal();
    RecoveryJournal(const RecoveryJournal&) = delete;
    RecoveryJournal& operator=(const RecoveryJournal&) = delete;

    // Writes the journal of a new recovery (phase unpack) and makes the staging folder; the
    // folder to unpack into (empty, inside the staging folder).
    std::filesystem::path Begin();
    // The staged "Data" after the unpacking; empty when there is none.
    std::filesystem::path StagedData() const;
    // Syncs the staged data, marks the journal swap and swaps them in; then removes the old
    // data and the journal. Throws std::runtime_error when a step fails: the journal then
    // stays, and FinishInterrupted ends the swap at the next start.
    void Swap();
    // Removes the staging folder and the journal; Data stays as it was.
    void RollBack();

    // The start-up step: ends a recovery that a kill or a crash broke off, as its journal
    // says, and writes one line of the event log when it did something. Left temporaries of
    // the journal itself and the unpacked copies of an archive check ("QvCheck_XXXXXX", made
    // under the same lock) are removed.
    static Outcome FinishInterrupted(const std::filesystem::path& product);

private:
    enum class Phase { Unpack, Swap };
    struct State {
        Phase phase = Phase::Unpack;
        std::string staging;
        std::string aside;
    };

    void Write(Phase phase);
    // The folders of the journal's state; its data put back or in place, the folders and the
    // journal removed; Finish is true when the new data are in place. Throws std::runtime_error
    // on a step that fails.
    static bool Finish(const std::filesystem::path& product, const State& state);
    static void Undo(const std::filesystem::path& product, const State& state);
    static void RemoveJournal(const std::filesystem::path& product);
    // FinishInterrupted with the lock held.
    static Outcome EndLeft(const std::filesystem::path& product);

    std::filesystem::path m_product;
    int m_lock = -1;
    State m_state;
    bool m_begun = false;
};

} // namespace Quorvant
