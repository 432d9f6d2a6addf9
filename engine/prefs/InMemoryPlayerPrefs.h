/*
 * Keeps one map entry per key, whose variant remembers whether an int or a float was set last; the
 * getters look up without inserting and convert nothing.
 */
#pragma once
#include <map>
#include <string>
#include <variant>

#include "engine/prefs/IPlayerPrefs.h"

namespace kv::engine::prefs {

// Preferences that live only as long as the object: for tests and tools.
class InMemoryPlayerPrefs final : public IPlayerPrefs {
public:
    // True for either type, so a key can exist while one of the getters still returns its default.
    bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
    int GetInt(const std::string& key, int defaultValue = 0) const override {
        auto it = values_.find(key);
        if (it == values_.end()) return defaultValue;
        // After SetFloat("x", 2.0f), GetInt("x", 7) gives 7, not 2.
        if (auto* i = std::get_if<int>(&it->second)) return *i;
        return defaultValue;
    }
    void SetInt(const std::string& key, int value) override { values_[key] = value; }
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override {
        auto it = values_.find(key);
        if (it == values_.end()) return defaultValue;
        if (auto* f = std::get_if<float>(&it->second)) return *f;
        return defaultValue;
    }
    // Replaces an int under the same key, type included.
    void SetFloat(const std::string& key, float value) override { values_[key] = value; }
    // Erasing an absent key does nothing.
    void DeleteKey(const std::string& key) override { values_.erase(key); }

private:
    std::map<std::string, std::variant<int, float>> values_;
};

}  // namespace kv::engine::prefs
