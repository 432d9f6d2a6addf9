/*
 * Checks a property-change notifier through a small subclass that exposes its setter and its raise
 * call. Two tests run on one thread and record what the handlers see and in which order they run.
 * The last test attaches and detaches handlers on four threads while the main thread raises, then
 * counts who still answers.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "framework/Core/Model/NotifyPropertyChangedBase.h"

using kv::quill::corekit::core::model::NotifyPropertyChangedBase;
using kv::quill::corekit::core::model::PropertyChangedEventArgs;

namespace {

class Model : public NotifyPropertyChangedBase {
public:
    bool SetName(const std::string& value) { return SetField(name, value, "Name"); }
    void Raise(const char* property) { OnPropertyChanged(property); }
    std::string name;
};

}  // namespace

TEST(NotifyPropertyChangedBase, SetFieldNotifiesOnlyOnAChangeAndAfterStoring) {
    Model model;
    std::vector<std::string> seen;
    model.AddPropertyChanged([&](NotifyPropertyChangedBase&, const PropertyChangedEventArgs& e) {
        // Reads the field itself, not a value from the event, so "Name=a" shows that the new value
        // was stored before the handlers ran.
        seen.push_back(e.PropertyName + "=" + model.name);
    });
    // The name starts out empty, so this stores an equal value and must count as no change.
    EXPECT_FALSE(model.SetName(""));
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(model.SetName("a"));
    EXPECT_EQ(seen, std::vector<std::string>{"Name=a"});
    EXPECT_FALSE(model.SetName("a"));
    EXPECT_EQ(seen.size(), 1u);
}

TEST(NotifyPropertyChangedBase, HandlersRunInAttachOrderAndDetachTakesEffectNextRaise) {
    Model model;
    std::vector<int> calls;
    // Captured by reference because the id exists only after the second attach; the first handler
    // reads it when a raise runs.
    NotifyPropertyChangedBase::HandlerId second = 0;
    model.AddPropertyChanged([&](NotifyPropertyChangedBase&, const PropertyChangedEventArgs&) {
        calls.push_back(1);
        model.RemovePropertyChanged(second);  // during a raise: this raise still reaches it
    });
    second = model.AddPropertyChanged(
        [&](NotifyPropertyChangedBase&, const PropertyChangedEventArgs&) { calls.push_back(2); });
    model.Raise("X");
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    model.Raise("X");
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));
    model.RemovePropertyChanged(12345);  // never attached
    model.Raise("X");
    EXPECT_EQ(calls.size(), 4u);
}

TEST(NotifyPropertyChangedBase, AttachAndDetachFromManyThreadsLoseNothing) {
    Model model;
    std::atomic<int> keeperCalls{0};
    std::atomic<int> transientCalls{0};
    model.AddPropertyChanged([&](NotifyPropertyChangedBase&, const PropertyChangedEventArgs&) { ++keeperCalls; });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 300; ++i) {
                auto id = model.AddPropertyChanged(
                    [&](NotifyPropertyChangedBase&, const PropertyChangedEventArgs&) { ++transientCalls; });
                model.RemovePropertyChanged(id);
            }
        });
    // These raises overlap the attaching and detaching, so their counts depend on timing and are
    // thrown away below.
    for (int i = 0; i < 300; ++i) model.Raise("X");
    for (auto& th : threads) th.join();
    // A lost update would leave a transient handler behind or drop the keeper.
    keeperCalls = 0;
    transientCalls = 0;
    // With the threads joined, this single raise gives an exact count: one from the keeper, none
    // from the 1200 handlers that came and went.
    model.Raise("X");
    EXPECT_EQ(keeperCalls, 1);
    EXPECT_EQ(transientCalls, 0);
}
