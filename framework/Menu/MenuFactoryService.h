#pragma once

namespace kv::quill::corekit::menu {

// Makes screen views from their templates under the menu root (filled in with the menu framework).
class MenuFactoryService {
public:
    MenuFactoryService() = default;
};

}  // namespace kv::quill::corekit::menu
