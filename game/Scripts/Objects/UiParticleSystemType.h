#pragma once

namespace kv::quill::gametemplate::Objects {

// What a UI particle burst pays out when it goes away.
enum class UiParticleSystemType { Coin = 0, Diamond = 1, Blast = 2 };

}  // namespace kv::quill::gametemplate::Objects
