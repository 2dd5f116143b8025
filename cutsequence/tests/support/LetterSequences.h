#pragma once
// The sequence lists of the sequence editor's command and helper tests, read as letters: the
// sequence with id 1 is "A", id 2 "B", ... (ids past 26 read "?").
//  - LetterSequences: count plates in a row on a SeqSheetFixture, one loop sequence of each
//    boundary with ids 1, 2, ...; lists built from letters; the order of a list as letters;
//    the resource module loaded (the texts of commands and messages).
//  - ListWatcher: counts the notifications of a list's observers while it lives.
#include "basedata/ObserverBase.h"
#include "cutsequence/tests/support/SeqSheetFixture.h"

#include <string>
#include <vector>

namespace Quorvant::Testing {

class LetterSequences {
public:
    explicit LetterSequences(int count, SeqSheetFixture::Leads leads = SeqSheetFixture::Leads::None);

    SeqSheetFixture& Sheet() { return m_sheet; }
    // The sequence of the letter, and the boundary loop instance it cuts.
    LoopSequencePtr Seq(char letter) const { return m_seqs.at(static_cast<size_t>(letter - 'A')); }
    LoopInstancePtr Loop(char letter) const { return Seq(letter)->GetLoopInst(); }
    // A new list of the letters' sequences, in the letters' order.
    CutSequenceListPtr List(const std::string& letters) const;

    static std::string Order(const CutSequenceList& list);
    // The texts of the resource module (command names, messages), as the program has them.
    static void LoadTexts();

private:
    SeqSheetFixture m_sheet;
    std::vector<LoopSequencePtr> m_seqs;
};

class ListWatcher : public ObserverBase {
public:
    explicit ListWatcher(CutSequenceListPtr list) : m_list(std::move(list)) { m_list->AddObserver(this); }
    ~ListWatcher() override { m_list->RemoveObserver(GetID()); }
    ListWatcher(const ListWatcher&) = delete;
    ListWatcher& operator=(const ListWatcher&) = delete;

    void Update(int event) override { m_events.push_back(event); }
    // The events since the last call, then forgotten.
    std::vector<int> Take()
    {
        std::vector<int> events;
        events.swap(m_events);
        return events;
    }

private:
    CutSequenceListPtr m_list;
    std::vector<int> m_events;
};

} // namespace Quorvant::Testing
