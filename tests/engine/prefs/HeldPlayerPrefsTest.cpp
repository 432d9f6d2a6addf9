#include "engine/prefs/HeldPlayerPrefs.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/prefs/InMemoryPlayerPrefs.h"

using kv::engine::prefs::HeldPlayerPrefs;
using kv::engine::prefs::InMemoryPlayerPrefs;

// A held key reads alike for every reader and never reaches the store; a set of it goes to the store and
// ends the hold, and every other key passes straight through.
TEST(HeldPlayerPrefs, AHeldValueIsReadButNeverWrittenUntilASetEndsIt) {
    auto store = std::make_shared<InMemoryPlayerPrefs>();
    store->SetInt("Level", 5);
    HeldPlayerPrefs prefs(store);
    prefs.Hold("Level", 6);
    prefs.Hold("Fresh", 1);
    EXPECT_EQ(prefs.GetInt("Level"), 6);
    EXPECT_EQ(store->GetInt("Level"), 5);
    EXPECT_TRUE(prefs.HasKey("Fresh"));
    EXPECT_FALSE(store->HasKey("Fresh"));

    prefs.SetInt("Coins", 3);
    EXPECT_EQ(store->GetInt("Coins"), 3);
    prefs.SetFloat("Time", 1.5f);
    EXPECT_EQ(prefs.GetFloat("Time"), 1.5f);

    prefs.SetInt("Level", 7);
    EXPECT_FALSE(prefs.IsHeld("Level"));
    EXPECT_EQ(prefs.GetInt("Level"), 7);
    EXPECT_EQ(store->GetInt("Level"), 7);

    prefs.DeleteKey("Fresh");
    EXPECT_FALSE(prefs.HasKey("Fresh"));
    prefs.Hold("Level", 9);
    prefs.Release("Level");
    EXPECT_EQ(prefs.GetInt("Level"), 7);
}
