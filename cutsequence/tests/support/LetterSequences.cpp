/*
 * Builds a row of plates with one boundary sequence each, and converts between lists of these
 * sequences and strings of letters. The ids given in the constructor tie the two directions
 * together.
 */
#include "cutsequence/tests/support/LetterSequences.h"

#include "testsupport/TestPaths.h"
#include "utility/ResourceModule.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace Quorvant::Testing {

void LetterSequences::LoadTexts()
{
    // Loads once per process; a failed load is recorded as a test failure, but the test runs on.
    if (!ResourceModule::IsLoaded() && !ResourceModule::Load(BinDir().string()))
        ADD_FAILURE() << ResourceModule::LastError();
}

LetterSequences::LetterSequences(int count, SeqSheetFixture::Leads leads) : m_sheet(leads)
{
    LoadTexts();
    std::vector<PartPlacementPtr> plates;
    for (int i = 0; i < count; ++i)
        plates.push_back(m_sheet.Place(SeqPart::Plate, Point2D(100 + 200 * i, 100)));
    for (int i = 0; i < count; ++i)
        m_seqs.push_back(SequenceSheet::SequenceOf(m_sheet.LoopOf(plates[static_cast<size_t>(i)], 0), i + 1));
}

CutSequenceListPtr LetterSequences::List(const std::string& letters) const
{
    auto list = boost::make_shared<CutSequenceList>();
    // A repeated letter adds the same sequence again; a letter without a plate makes Seq throw.
    for (char const letter : letters)
        list->push_back(Seq(letter));
    return list;
}

std::string LetterSequences::Order(const CutSequenceList& list)
{
    std::string letters;
    // Id 3 reads 'A' + 2, "C".
    for (ICutSequencePtr const& seq : list)
        letters += seq->GetID() >= 1 && seq->GetID() <= 26 ? static_cast<char>('A' + seq->GetID() - 1) : '?';
    return letters;
}

} // namespace Quorvant::Testing
