#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/prefs/IPlayerPrefs.h"

namespace kv::engine::prefs {

// Preferences over a store, where an integer can be held for this run only: while a key is held, every
// reader of it gets the held value and the store keeps its own, so a choice that lasts one run (and must
// not outlive a crash) is seen alike by all readers. A set or delete of a held key ends the hold and goes
// to the store; everything else passes straight through.
class HeldPlayerPrefs final : public IPlayerPrefs {
public:
    explicit HeldPlayerPrefs(std::shared_ptr<IPlayerPrefs> store) : store_(std::move(store)) {}
    // Over a store the caller keeps alive.
    explicit HeldPlayerPrefs(IPlayerPrefs& store) : store_(std::shared_ptr<IPlayerPrefs>{}, &store) {}

    void Hold(const std::string& key, int value) { held_[key] = value; }
    void Release(const std::string& key) { held_.erase(key); }
    bool IsHeld(const std::string& key) const { return held_.count(key) != 0; }
    // The store under the holds.
    IPlayerPrefs& store() const { return *store_; }

    bool HasKey(const std::string& key) const override { return IsHeld(key) || store_->HasKey(key); }
    int GetInt(const std::string& key, int defaultValue = 0) const override {
        const auto it = held_.find(key);
        return it != held_.end() ? it->second : store_->GetInt(key, defaultValue);
    }
    void SetInt(const std::string& key, int value) override {
        Release(key);
        store_->SetInt(key, value);
    }
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override {
        return store_->GetFloat(key, defaultValue);
    }
    void SetFloat(const std::string& key, float value) override {
        Release(key);
        store_->SetFloat(key, value);
    }
    void DeleteKey(const std::string& key) override {
        Release(key);
        store_->DeleteKey(key);
    }

private:
    std::shared_ptr<IPlayerPrefs> store_;
    std::map<std::string, int> held_;
};

}  // namespace kv::engine::prefs
