#pragma once
#include <string>

namespace kv::engine::prefs {

// The player's persisted preferences: one typed value per key. A get with a default never creates the key.
class IPlayerPrefs {
public:
    virtual ~IPlayerPrefs() = default;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
};

}  // namespace kv::engine::prefs
