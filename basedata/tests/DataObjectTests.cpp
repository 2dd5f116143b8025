/*
 * Checks the identity, modified flag and time stamp that data objects carry, and the clock those
 * stamps come from. The first test freezes the clock and runs a table of lambdas against minimal
 * subclasses, so stamps can be compared exactly. Its cases share that one clock and run in table
 * order, so an advance made by one case is still in force in the next. The later tests look at one
 * object through several interface pointers and at the clock once its freeze has ended.
 */
#include "basedata/BusinessData.h"
#include "basedata/DataClock.h"
#include "basedata/QvData.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Quorvant;

namespace {

// A data class that overrides nothing.
class PlainData : public QvData {};

// Supplies only the type, so the other answers checked below come from BusinessData itself.
class PlainBusiness : public BusinessData {
public:
    BusinessDataType GetBusinessDataType() const override { return BUSINESS_DATA_MATERIAL; }
};

// Not a whole number of seconds, so dropping the milliseconds is visible: 1700000000123 becomes
// 1700000000.
constexpr int64_t T0 = 1700000000123;

TEST(QvData, IdentityTable)
{
    ScopedFrozenClock clock(T0);
    struct Case {
        const char* name;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"fresh objects", [] {
             PlainData a, b;
             EXPECT_NE(a.GetID(), b.GetID());
             for (const QvData* d : {static_cast<const QvData*>(&a), static_cast<const QvData*>(&b)}) {
                 EXPECT_GE(d->GetID(), 0);
                 EXPECT_EQ(d->GetParentID(), -1);
                 EXPECT_EQ(d->IsModified(), 1);
                 // Comparing with T0 itself works only while this case runs first, because later
                 // cases advance the shared clock.
                 EXPECT_EQ(d->GetLatestModifyTimeStamp(), T0);
                 EXPECT_EQ(d->IDEqual(-1), 0);
                 EXPECT_EQ(d->IDEqual(d->GetID()), 1);
             }
         }},
        {"SetModified(0) keeps the stamp, SetModified(1) moves it even when already 1", [] {
             PlainData a;
             DataClock::Advance(10);
             // The flag is 1 from construction, so this shows that the call itself moves the
             // stamp, not a change of value.
             a.SetModified(1);
             EXPECT_EQ(a.GetLatestModifyTimeStamp(), DataClock::Now_Millisecond());
             DataClock::Advance(10);
             a.SetModified(0);
             EXPECT_EQ(a.IsModified(), 0);
             // The stamp was taken at T0 + 10 and the clock now stands at T0 + 20, so an untouched
             // stamp lies exactly 10 behind.
             EXPECT_EQ(a.GetLatestModifyTimeStamp(), DataClock::Now_Millisecond() - 10);
             DataClock::Advance(10);
             // The flag keeps the number it is given rather than being reduced to 1, and a nonzero
             // value moves the stamp.
             a.SetModified(5);
             EXPECT_EQ(a.IsModified(), 5);
             EXPECT_EQ(a.GetLatestModifyTimeStamp(), DataClock::Now_Millisecond());
         }},
        {"copy and assignment keep the identity", [] {
             PlainData a;
             // Parent 77 and flag 0 differ from the fresh values -1 and 1, so a copy that merely
             // started anew would fail.
             a.SetParentID(77);
             a.SetModified(0);
             const PlainData copy(a);
             PlainData assigned;
             assigned = a;
             for (const PlainData* d : {&copy, static_cast<const PlainData*>(&assigned)}) {
                 EXPECT_EQ(d->IDEqual(a.GetID()), 1);
                 EXPECT_EQ(d->GetParentID(), 77);
                 EXPECT_EQ(d->IsModified(), 0);
                 EXPECT_EQ(d->GetLatestModifyTimeStamp(), a.GetLatestModifyTimeStamp());
             }
         }},
        {"SetID gives the stored id", [] {
             PlainData a;
             a.SetID(42);
             EXPECT_EQ(a.GetID(), 42);
             EXPECT_EQ(a.IDEqual(42), 1);
             // Adding 2^32 leaves the low 32 bits at 42, so a comparison narrowed to 32 bits would
             // wrongly report a match.
             EXPECT_EQ(a.IDEqual(42 + (int64_t(1) << 32)), 0);
         }},
        {"defaults of a class that overrides nothing", [] {
             PlainData a;
             EXPECT_FALSE(a.Clone());
             EXPECT_EQ(a.GetProperty().Count(), 0);
             DataPropItem item(12101, Variant(3.5));
             const int64_t stamp = a.GetLatestModifyTimeStamp();
             // Cleared first, so that an UpdateProperty that set the flag would be noticed.
             a.SetModified(0);
             a.UpdateProperty(item);
             EXPECT_EQ(a.IsModified(), 0);
             EXPECT_EQ(a.GetLatestModifyTimeStamp(), stamp);
             EXPECT_EQ(a.GetProperty().Count(), 0);
         }},
        {"business data defaults, setters leave flag and stamp", [] {
             PlainBusiness b;
             EXPECT_EQ(b.GetName(), "");
             EXPECT_EQ(b.GetComment(), "");
             EXPECT_EQ(b.GetCreateTime(), 0);
             EXPECT_EQ(b.GetModifyTime(), 0);
             EXPECT_EQ(b.GetBusinessDataType(), 205);
             b.SetModified(0);
             const int64_t stamp = b.GetLatestModifyTimeStamp();
             // Moves the clock away from the saved stamp; a setter that stamped the object would
             // leave a value 5 higher.
             DataClock::Advance(5);
             b.SetName("Steel");
             b.SetComment("x");
             b.SetCreateTime(DataClock::Now_Second());
             b.SetModifyTime(3);
             EXPECT_EQ(b.IsModified(), 0);
             EXPECT_EQ(b.GetLatestModifyTimeStamp(), stamp);
             EXPECT_EQ(b.GetCreateTime(), DataClock::Now_Millisecond() / 1000);
             const PlainBusiness copy(b);
             EXPECT_EQ(copy.GetID(), b.GetID());
             EXPECT_EQ(copy.GetName(), "Steel");
             EXPECT_EQ(copy.GetModifyTime(), 3);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check();
    }
}

TEST(QvData, OneIdentityThroughEveryInterface)
{
    boost::shared_ptr<PlainBusiness> b(new PlainBusiness);
    IDataPtr asData = b;
    // Goes from the base interface back to the business one at run time. The ID set through one
    // pointer must be readable through the other, which fails if the object holds two copies of
    // the ID.
    IBusinessDataPtr asBusiness = boost::dynamic_pointer_cast<IBusinessData>(asData);
    ASSERT_TRUE(asBusiness);
    EXPECT_EQ(asBusiness->GetID(), b->GetID());
    asBusiness->SetID(9);
    EXPECT_EQ(asData->GetID(), 9);
}

TEST(DataClock, FrozenAndReleased)
{
    {
        ScopedFrozenClock clock(5000);
        EXPECT_EQ(DataClock::Now_Millisecond(), 5000);
        EXPECT_EQ(DataClock::Now_Second(), 5);
    }
    // The freeze ended with the block above, when the scoped object was destroyed. The bound below
    // is far above the frozen 5 seconds, so a clock still held there would fail.
    EXPECT_FALSE(DataClock::IsFrozen());
    EXPECT_GT(DataClock::Now_Second(), 1600000000);
}

} // namespace
