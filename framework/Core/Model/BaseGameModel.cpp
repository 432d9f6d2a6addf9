/*
 * Funnels five switches through one getter and one setter helper that translate between bool and
 * the stored integer. Each public accessor supplies its key and cache field, and each getter also
 * the value to assume when the key is absent. The caches never answer a get; they only let a set
 * decide whether to notify.
 */
#include "framework/Core/Model/BaseGameModel.h"

#include <stdexcept>

namespace kv::quill::corekit::core::model {

engine::prefs::IPlayerPrefs& BaseGameModel::Prefs() const {
    if (!prefs_) throw std::logic_error("the game model was given no player preferences store");
    return *prefs_;
}

bool BaseGameModel::GetSwitch(const std::string& key, int absentValue, bool& cache) const {
    cache = Prefs().GetInt(key, absentValue) == 1;
    return cache;
}

void BaseGameModel::SetSwitch(const std::string& key, bool value, bool& cache, std::string_view propertyName) {
    // Written before the notification, so a handler that calls the getter reads the new value, and
    // a throwing handler leaves it stored.
    Prefs().SetInt(key, value ? 1 : 0);
    SetField(cache, value, propertyName);
}

bool BaseGameModel::IsMusicOn() const { return GetSwitch(prefKey_IsMusicOn, 1, _isMusicOn); }
void BaseGameModel::SetIsMusicOn(bool value) { SetSwitch(prefKey_IsMusicOn, value, _isMusicOn, "IsMusicOn"); }
bool BaseGameModel::IsSoundOn() const { return GetSwitch(prefKey_IsSoundOn, 1, _isSoundOn); }
void BaseGameModel::SetIsSoundOn(bool value) { SetSwitch(prefKey_IsSoundOn, value, _isSoundOn, "IsSoundOn"); }
// The one switch that reads as off until something is stored.
bool BaseGameModel::IsHapticOn() const { return GetSwitch(prefKey_IsHapticOn, 0, _isHapticOn); }
void BaseGameModel::SetIsHapticOn(bool value) { SetSwitch(prefKey_IsHapticOn, value, _isHapticOn, "IsHapticOn"); }
bool BaseGameModel::IsJoystickOn() const { return GetSwitch(prefKey_IsJoystickOn, 1, _isJoystickOn); }
void BaseGameModel::SetIsJoystickOn(bool value) {
    SetSwitch(prefKey_IsJoystickOn, value, _isJoystickOn, "IsJoystickOn");
}
bool BaseGameModel::IsAdminOn() const { return GetSwitch(prefKey_IsAdminOn, 1, _isAdminOn); }
void BaseGameModel::SetIsAdminOn(bool value) { SetSwitch(prefKey_IsAdminOn, value, _isAdminOn, "IsAdminOn"); }

}  // namespace kv::quill::corekit::core::model
