/*
 * Tests IntegerList, an ordered list of 64-bit ids that may repeat, in its comparisons, edits and
 * checked indexing. IdList builds a shared list from literal values, and Ids copies a list into a
 * vector to compare content and order.
 */
#include "utility/IntegerList.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <initializer_list>
#include <stdexcept>
#include <vector>

using namespace Quorvant;

namespace {

IntegerListPtr IdList(std::initializer_list<int64_t> ids)
{
    auto l = boost::make_shared<IntegerList>();
    for (int64_t id : ids)
        l->AddInt(id);
    return l;
}

std::vector<int64_t> Ids(const IntegerList& l)
{
    return std::vector<int64_t>(l.begin(), l.end());
}

TEST(IntegerList, SetQuestions)
{
    // SameWith wants equal lengths and the same distinct values, but not the same count of each
    // value.
    EXPECT_EQ(IdList({1, 1, 2})->SameWith(IdList({1, 2, 2})), 1);
    EXPECT_EQ(IdList({1, 2})->SameWith(IdList({1, 2, 2})), 0);
    EXPECT_EQ(IdList({1, 2, 3})->SameWith(IdList({1, 2, 4})), 0);
    EXPECT_EQ(IdList({1, 2})->Include(IdList({})), 1);
    EXPECT_EQ(IdList({1, 2})->Include(IdList({2, 1})), 1);
    EXPECT_EQ(IdList({1, 2})->Include(IdList({3})), 0);
    EXPECT_EQ(IdList({1, 2})->Include(int64_t(2)), 1);
}

TEST(IntegerList, EditsKeepOrder)
{
    auto l = IdList({});
    l->AddInt(5);
    l->AddInt(5);
    // One call removes both occurrences.
    l->RemoveInt(5);
    EXPECT_EQ(l->size(), 0u);

    auto a = IdList({1, 2});
    a->InsertIntList(IdList({7, 8}));
    EXPECT_EQ(Ids(*a), (std::vector<int64_t>{7, 8, 1, 2}));
    // Appending a list to itself doubles it once; a loop that ran to the growing end would not
    // stop.
    a->AppendIntList(a);
    EXPECT_EQ(Ids(*a), (std::vector<int64_t>{7, 8, 1, 2, 7, 8, 1, 2}));

    // The low 32 bits of big are 5, so narrowing the ids would confuse it with 5.
    const int64_t big = (int64_t(1) << 40) + 5;
    auto b = IdList({big, 5, 3});
    b->RemoveIntList(IdList({5}));
    EXPECT_EQ(Ids(*b), (std::vector<int64_t>{big, 3}));
    b->RemoveIntList(IdList({big}));
    EXPECT_EQ(Ids(*b), (std::vector<int64_t>{3}));
}

TEST(IntegerList, AtChecksTheIndex)
{
    auto l = IdList({4});
    EXPECT_EQ(l->at(0), 4);
    for (int bad : {-1, 1}) {
        try {
            l->at(bad);
            ADD_FAILURE() << bad;
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "invalid vector<T> subscript");
        }
    }
}

} // namespace
