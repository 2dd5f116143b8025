/*
 * Registers observers with subjects and compares the calls they receive with an expected log. Each
 * LoggingObserver appends its name and the event number to a vector that it shares with the
 * others, so one comparison covers who was called, how often and in what order. An observer can
 * also carry an action that changes the registrations in the middle of a pass. Further tests check
 * that copied subjects share one list, even when the copies are made on several threads, while a
 * copied ObserverList is independent.
 */
#include "basedata/ObserverBase.h"
#include "basedata/SubjectBase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace Quorvant;

namespace {

// An observer that writes its name into a shared log and may act during its Update.
class LoggingObserver : public ObserverBase {
public:
    LoggingObserver(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    void Update(int event) override
    {
        // Logs before acting, so the entry stands ahead of anything the action causes. Event 5 at
        // observer a gives "a:5".
        m_log.push_back(m_name + ":" + std::to_string(event));
        if (m_onUpdate) {
            // The action runs from a local, so it would survive an assignment to m_onUpdate made
            // while it runs.
            auto action = std::move(m_onUpdate);
            action();
        }
    }
    std::function<void()> m_onUpdate;

private:
    std::string m_name;
    // Held by reference: the vector must outlive the observer, so the tests declare the log first.
    std::vector<std::string>& m_log;
};

TEST(Observers, ScenarioTable)
{
    struct Scenario {
        const char* name;
        std::function<void(SubjectBase&, LoggingObserver&, LoggingObserver&, LoggingObserver&)> act;
        std::vector<std::string> expected;
    };
    const Scenario scenarios[] = {
        {"duplicate id is called once",
         [](SubjectBase& s, LoggingObserver& a, LoggingObserver&, LoggingObserver&) {
             s.AddObserver(&a);
             s.AddObserver(&a);
             s.NotifyAllObserver(1);
         },
         {"a:1"}},
        {"another observer with an equal id is ignored",
         [](SubjectBase& s, LoggingObserver& a, LoggingObserver& b, LoggingObserver&) {
             // b is a different object but now carries a's id, so its registration counts as a
             // duplicate and the first one stays.
             b.SetID(a.GetID());
             s.AddObserver(&a);
             s.AddObserver(&b);
             s.NotifyAllObserver(1);
         },
         {"a:1"}},
        {"order of registration",
         [](SubjectBase& s, LoggingObserver& a, LoggingObserver& b, LoggingObserver& c) {
             s.AddObserver(&c);
             s.AddObserver(&a);
             s.AddObserver(&b);
             s.NotifyAllObserver(2);
         },
         {"c:2", "a:2", "b:2"}},
        {"remove the first, then only the second",
         [](SubjectBase& s, LoggingObserver& a, LoggingObserver& b, LoggingObserver&) {
             s.AddObserver(&a);
             s.AddObserver(&b);
             s.RemoveObserver(a.GetID());
             s.NotifyAllObserver(3);
         },
         {"b:3"}},
        {"remove an unknown id",
         [](SubjectBase& s, LoggingObserver& a, LoggingObserver& b, LoggingObserver&) {
             s.AddObserver(&a);
             s.AddObserver(&b);
             s.RemoveObserver(-5);
             s.NotifyAllObserver(4);
         },
         {"a:4", "b:4"}},
        {"added during a pass is called in it",
         [](SubjectBase& s, LoggingObserver& a, LoggingObserver& b, LoggingObserver& c) {
             s.AddObserver(&a);
             s.AddObserver(&b);
             // c joins while a is being updated and still gets event 5, after b. The pass must
             // therefore notice growth of the list while it runs.
             a.m_onUpdate = [&s, &c] { s.AddObserver(&c); };
             s.NotifyAllObserver(5);
         },
         {"a:5", "b:5", "c:5"}},
        {"self-removal skips the next one",
         [](SubjectBase& s, LoggingObserver& a, LoggingObserver& b, LoggingObserver& c) {
             s.AddObserver(&a);
             s.AddObserver(&b);
             s.AddObserver(&c);
             // The pass goes by position: when a leaves the first place, b moves into it and the
             // pass continues with the second place, now c. So b misses event 6, and the next pass
             // reaches both b and c.
             a.m_onUpdate = [&s, &a] { s.RemoveObserver(a.GetID()); };
             s.NotifyAllObserver(6);
             s.NotifyAllObserver(7);
         },
         {"a:6", "c:6", "b:7", "c:7"}},
        {"a copied subject shares the registrations",
         [](SubjectBase& s, LoggingObserver& a, LoggingObserver& b, LoggingObserver&) {
             // Both copies are made before anything is registered. The observers added later
             // through s and through copy must still reach assigned, so copying has to tie the
             // subjects to one list even when nobody has registered yet.
             SubjectBase copy(s);
             SubjectBase assigned;
             assigned = copy;
             s.AddObserver(&a);
             copy.AddObserver(&b);
             assigned.NotifyAllObserver(8);
             s.NotifyAllObserver(9);
         },
         {"a:8", "b:8", "a:9", "b:9"}},
        {"a subject never observed is notified and removed from without effect",
         [](SubjectBase& s, LoggingObserver& a, LoggingObserver&, LoggingObserver&) {
             s.NotifyAllObserver(10);
             s.RemoveObserver(a.GetID());
             SubjectBase copy(s);
             copy.NotifyAllObserver(11);
             // Registered on s after the copy was made, yet the copy's next notification reaches
             // it. Events 10 and 11 found no observer, so only a:12 is logged.
             s.AddObserver(&a);
             copy.NotifyAllObserver(12);
         },
         {"a:12"}},
    };
    for (const Scenario& sc : scenarios) {
        SCOPED_TRACE(sc.name);
        std::vector<std::string> log;
        // New observers and a new subject for each scenario keep ids, actions and registrations
        // from carrying over. The subject comes last and is destroyed first, so its list does not
        // outlive the observers it points to.
        LoggingObserver a("a", log), b("b", log), c("c", log);
        SubjectBase subject;
        sc.act(subject, a, b, c);
        EXPECT_EQ(log, sc.expected);
    }
}

// Copies of one subject never observed, made on several threads at once, share one list.
TEST(Observers, CopiesMadeOnThreadsAtOnceShareOneList)
{
    // Whether the assignments overlap depends on timing, so the test is repeated with a fresh
    // subject each round.
    for (int round = 0; round < 50; ++round) {
        SubjectBase subject;
        std::vector<SubjectBase> copies(8);
        std::atomic<int> ready{0};
        std::vector<std::thread> threads;
        for (size_t t = 0; t < copies.size(); ++t)
            threads.emplace_back([&, t] {
                ready.fetch_add(1);
                // Every thread waits until all eight have arrived, so that the copies start as
                // close together as possible.
                while (ready.load() < static_cast<int>(copies.size()))
                    std::this_thread::yield();
                // Each thread writes its own element of a vector that no longer grows, so the
                // source subject is the only one they share.
                copies[t] = subject;
            });
        for (std::thread& t : threads)
            t.join();
        std::vector<std::string> log;
        LoggingObserver a("a", log);
        // Registers through one copy only. The subject and its eight copies then notify once each,
        // which gives nine lines if all share the list; a copy with a list of its own would add
        // none.
        copies[3].AddObserver(&a);
        subject.NotifyAllObserver(round);
        for (SubjectBase& c : copies)
            c.NotifyAllObserver(round);
        ASSERT_EQ(log.size(), copies.size() + 1) << "round " << round;
    }
}

TEST(Observers, ListLookup)
{
    ObserverList empty;
    EXPECT_EQ(empty.GetObserverByID(0), nullptr);

    std::vector<std::string> log;
    LoggingObserver a("a", log);
    SubjectBase subject;
    subject.AddObserver(&a);
    EXPECT_EQ(subject.GetObserverList()->GetObserverByID(a.GetID()), &a);
    EXPECT_EQ(subject.GetObserverList()->GetObserverByID(a.GetID() + 1), nullptr);
    // Copies the list itself, not the subject, so the removal below does not reach it.
    ObserverList copy = *subject.GetObserverList();
    subject.RemoveObserver(a.GetID());
    EXPECT_EQ(copy.Count(), 1) << "a copied list holds its own vector of pointers";
    EXPECT_EQ(subject.GetObserverList()->Count(), 0);
}

} // namespace
