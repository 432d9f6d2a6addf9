#pragma once

namespace kv::quill::corekit::spawner {

// Marks a type as the model of a poolable scene item.
class ISpawnItemModel {
public:
    virtual ~ISpawnItemModel() = default;
};

}  // namespace kv::quill::corekit::spawner
