#pragma once
#include <string>

#include "engine/prefs/IPlayerPrefs.h"
#include "framework/Core/Model/NotifyPropertyChangedBase.h"

namespace kv::quill::corekit::core::model {

// A model with five on/off switches kept as integers in player preferences: 1 is on, anything else off.
// Every get reads the store; a set writes it and notifies when the value differs from this object's
// last get or set.
class BaseGameModel : public NotifyPropertyChangedBase {
public:
    // The container's way: the store arrives through Construct.
    BaseGameModel() = default;
    explicit BaseGameModel(engine::prefs::IPlayerPrefs& prefs) { Construct(prefs); }

    void Construct(engine::prefs::IPlayerPrefs& prefs) { prefs_ = &prefs; }

    bool IsMusicOn() const;
    void SetIsMusicOn(bool value);
    bool IsSoundOn() const;
    void SetIsSoundOn(bool value);
    bool IsHapticOn() const;
    void SetIsHapticOn(bool value);
    bool IsJoystickOn() const;
    void SetIsJoystickOn(bool value);
    bool IsAdminOn() const;
    void SetIsAdminOn(bool value);

protected:
    // The store every get and set goes to; throws when the model was never given one.
    engine::prefs::IPlayerPrefs& Prefs() const;

    // The keys the switches live under; a derived model may point them elsewhere.
    std::string prefKey_IsMusicOn = "IsMusicOn";
    std::string prefKey_IsSoundOn = "IsSoundOn";
    std::string prefKey_IsHapticOn = "IsHapticOn";
    std::string prefKey_IsJoystickOn = "IsJoystickOn";
    std::string prefKey_IsAdminOn = "IsAdminOn";

private:
    bool GetSwitch(const std::string& key, int absentValue, bool& cache) const;
    void SetSwitch(const std::string& key, bool value, bool& cache, std::string_view propertyName);

    engine::prefs::IPlayerPrefs* prefs_ = nullptr;
    // Mirrors of the last get or set through this object; they decide whether a set notifies.
    mutable bool _isMusicOn = false;
    mutable bool _isSoundOn = false;
    mutable bool _isHapticOn = false;
    mutable bool _isJoystickOn = false;
    mutable bool _isAdminOn = false;
};

}  // namespace kv::quill::corekit::core::model
