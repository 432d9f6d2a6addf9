#pragma once
#include <memory>

#include "engine/Runtime.h"
#include "engine/backend/headless/RecordingRenderBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPointerRouter.h"

namespace kv::engine::ui::test {

// A scene with the runtime systems, a recorder and one canvas at the default 540 x 960 screen, where one
// canvas unit is half a pixel and canvas (0, 0) is the screen centre (270, 480).
struct UiFixture {
    Scene scene;
    std::shared_ptr<headless::RecordingRenderBackend> recorder = std::make_shared<headless::RecordingRenderBackend>();
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;

    UiFixture() {
        InstallRuntimeSystems(scene);
        scene.GetSystem<render::RenderSystem>()->SetBackend(recorder);
        canvasObject = &scene.CreateObject("Canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
    }

    UiPointerRouter& router() { return *scene.GetSystem<UiPointerRouter>(); }

    // A centred rect of size (canvas units) at a canvas position, under parent (the canvas by default).
    GameObject& Rect(const char* name, glm::vec2 position, glm::vec2 size, GameObject* parent = nullptr) {
        auto& obj = scene.CreateObject(name, parent ? parent : canvasObject);
        auto& rt = obj.AddComponent<RectTransform>();
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        return obj;
    }
    // The same with an Image on it.
    Image& ImageAt(const char* name, glm::vec2 position, glm::vec2 size, GameObject* parent = nullptr) {
        return Rect(name, position, size, parent).AddComponent<Image>();
    }
    // Screen pixel of a canvas position.
    static glm::vec2 Px(glm::vec2 canvasPosition) { return canvasPosition * 0.5f + glm::vec2(270.0f, 480.0f); }

    void Frame() { scene.FrameSeconds(1.0 / 60.0); }
};

}  // namespace kv::engine::ui::test
