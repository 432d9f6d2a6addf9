/*
 * Checks how BaseGameModel keeps its on/off switches in a preferences store and announces changes.
 * A get reads the store and refreshes a cached value in the model; a set writes the store and the
 * cache, then raises a property change only if the cached value differed. Store and cache can
 * disagree until the first get, and several cases rest on that. The tests watch both sides, with a
 * store that counts integer writes and a recorder that lists the names raised.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/prefs/InMemoryPlayerPrefs.h"
#include "framework/Core/Model/BaseGameModel.h"

using kv::engine::prefs::InMemoryPlayerPrefs;
using kv::engine::prefs::IPlayerPrefs;
using kv::quill::corekit::core::model::BaseGameModel;
using kv::quill::corekit::core::model::NotifyPropertyChangedBase;
using kv::quill::corekit::core::model::PropertyChangedEventArgs;

namespace {

// A store that counts its integer writes.
class CountingPrefs final : public IPlayerPrefs {
public:
    bool HasKey(const std::string& key) const override { return inner_.HasKey(key); }
    int GetInt(const std::string& key, int defaultValue) const override { return inner_.GetInt(key, defaultValue); }
    void SetInt(const std::string& key, int value) override {
        // Counts the call even when the value is unchanged, which is how a repeated set can be
        // seen to write again. A test's own SetInt calls count too.
        ++writes[key];
        inner_.SetInt(key, value);
    }
    float GetFloat(const std::string& key, float defaultValue) const override {
        return inner_.GetFloat(key, defaultValue);
    }
    void SetFloat(const std::string& key, float value) override { inner_.SetFloat(key, value); }
    void DeleteKey(const std::string& key) override { inner_.DeleteKey(key); }

    std::map<std::string, int> writes;

private:
    InMemoryPlayerPrefs inner_;
};

// The handler captures this and is never removed, so a Recorder must not move and must outlive any
// set made on its model.
struct Recorder {
    explicit Recorder(NotifyPropertyChangedBase& model) {
        model.AddPropertyChanged([this, &model](NotifyPropertyChangedBase& sender, const PropertyChangedEventArgs& e) {
            // The sender must be the very model subscribed to, not a copy.
            EXPECT_EQ(&sender, &model);
            names.push_back(e.PropertyName);
        });
    }
    std::vector<std::string> names;
};

}  // namespace

// Reading falls back to a default without saving it, so a key appears only once something is set.
TEST(BaseGameModel, AbsentKeysReadHapticOffAndTheRestOnWithoutCreatingKeys) {
    CountingPrefs prefs;
    BaseGameModel model(prefs);
    EXPECT_TRUE(model.IsMusicOn());
    EXPECT_TRUE(model.IsSoundOn());
    EXPECT_FALSE(model.IsHapticOn());
    EXPECT_TRUE(model.IsJoystickOn());
    EXPECT_TRUE(model.IsAdminOn());
    for (const char* key : {"IsMusicOn", "IsSoundOn", "IsHapticOn", "IsJoystickOn", "IsAdminOn"})
        EXPECT_FALSE(prefs.HasKey(key)) << key;
}

TEST(BaseGameModel, OnlyAStoredOneIsOn) {
    // The value is compared with 1, not tested for non-zero: 2 and -1 both read as off.
    for (const auto& [stored, on] : std::vector<std::pair<int, bool>>{{1, true}, {0, false}, {2, false}, {-1, false}}) {
        CountingPrefs prefs;
        prefs.SetInt("IsSoundOn", stored);
        EXPECT_EQ(BaseGameModel(prefs).IsSoundOn(), on) << "stored " << stored;
    }
}

TEST(BaseGameModel, ASetNotifiesOnlyWhenItChangesThisObjectsLastValue) {
    // Before any get the cache is off, whatever the store holds.
    {
        CountingPrefs prefs;
        prefs.SetInt("IsMusicOn", 1);
        BaseGameModel model(prefs);
        Recorder rec(model);
        model.SetIsMusicOn(true);
        // The store already held 1, yet the change is raised, because it is judged against the
        // cache, which starts off.
        EXPECT_EQ(rec.names, std::vector<std::string>{"IsMusicOn"});
        // The fallback -9 is no switch value, so a missing key could not pass for a stored one.
        EXPECT_EQ(prefs.GetInt("IsMusicOn", -9), 1);
    }
    {
        CountingPrefs prefs;
        prefs.SetInt("IsMusicOn", 1);
        BaseGameModel model(prefs);
        Recorder rec(model);
        model.SetIsMusicOn(false);
        EXPECT_TRUE(rec.names.empty());
        // Nothing was raised, as the cache was already off, but the stored 1 has still become 0.
        EXPECT_EQ(prefs.GetInt("IsMusicOn", -9), 0);
    }
    // Every set writes; a repeat raises nothing more.
    {
        CountingPrefs prefs;
        BaseGameModel model(prefs);
        Recorder rec(model);
        // Leaves only the writes made by the sets below.
        prefs.writes.clear();
        model.SetIsHapticOn(true);
        model.SetIsHapticOn(true);
        EXPECT_EQ(prefs.writes["IsHapticOn"], 2);
        EXPECT_EQ(rec.names, std::vector<std::string>{"IsHapticOn"});
    }
    // A get refreshes the cache: get on, then set on, is no change.
    {
        CountingPrefs prefs;
        BaseGameModel model(prefs);
        Recorder rec(model);
        // The key is absent, so the default of on is read and cached.
        ASSERT_TRUE(model.IsAdminOn());
        model.SetIsAdminOn(true);
        EXPECT_TRUE(rec.names.empty());
        model.SetIsAdminOn(false);
        EXPECT_EQ(rec.names, std::vector<std::string>{"IsAdminOn"});
    }
}

TEST(BaseGameModel, EachSwitchNotifiesUnderItsOwnName) {
    CountingPrefs prefs;
    BaseGameModel model(prefs);
    Recorder rec(model);
    // No getter runs first, so each cache is still off and each set to on counts as a change.
    model.SetIsMusicOn(true);
    model.SetIsSoundOn(true);
    model.SetIsHapticOn(true);
    model.SetIsJoystickOn(true);
    model.SetIsAdminOn(true);
    EXPECT_EQ(rec.names,
              (std::vector<std::string>{"IsMusicOn", "IsSoundOn", "IsHapticOn", "IsJoystickOn", "IsAdminOn"}));
    for (const char* key : {"IsMusicOn", "IsSoundOn", "IsHapticOn", "IsJoystickOn", "IsAdminOn"})
        EXPECT_EQ(prefs.GetInt(key, -9), 1) << key;
}

// Pins the order inside a set: store and cache first, handlers last. A handler that throws cannot
// undo the value, but the exception reaches the caller of the set.
TEST(BaseGameModel, AThrowingHandlerStopsTheRaiseAfterTheValueIsStored) {
    CountingPrefs prefs;
    BaseGameModel model(prefs);
    bool laterRan = false;
    model.AddPropertyChanged([](NotifyPropertyChangedBase&, const PropertyChangedEventArgs&) {
        throw std::runtime_error("handler failed");
    });
    model.AddPropertyChanged([&](NotifyPropertyChangedBase&, const PropertyChangedEventArgs&) { laterRan = true; });
    EXPECT_THROW(model.SetIsSoundOn(true), std::runtime_error);
    // Handlers run in the order they were added, so the one after the throw is skipped.
    EXPECT_FALSE(laterRan);
    EXPECT_EQ(prefs.GetInt("IsSoundOn", -9), 1);
    // The cache took the value too: the same set again is no change.
    EXPECT_NO_THROW(model.SetIsSoundOn(true));
}
