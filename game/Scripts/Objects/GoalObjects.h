#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticleBurst.h"

namespace kv::quill::gametemplate::Objects {

// A goal counter: an icon with a count for a group of accepted ids. Reported amounts for those ids move
// the count; at zero the caption gives way to a completed mark and the widget shrinks away. It keeps a
// real count and a shown (fake) count, so the caption can run ahead of or behind the real tally.
class GoalObjects final : public engine::ComponentT<GoalObjects> {
public:
    GoalObjects();

    // The scene's references: the count caption, the completed mark and the star burst.
    void SetCountTextComponent(engine::ui::Text* text) { _countText = text; }
    void SetCompleteImage(engine::GameObject* mark) { _complateImg = mark; }
    void SetStarEffect(engine::ui::UiParticleBurst* effect) { _starEffect = effect; }

    // Starts the widget afresh for goal group id with count to go: caption shown, mark hidden, not
    // collected, both counts at count; the sprite, when given, on its own image.
    void Setup(int id, int count, std::string sprite);
    void Setup(int id, int count);
    // Accepts the ids of goal group id (0 to 6); another group throws std::out_of_range.
    void SetID(int id);
    const std::vector<int>& GetID() const { return _id; }
    // Both counts, the caption left alone.
    void SetCount(int count);
    // The real count, and the caption shows it.
    void SetCountText(int count);
    void SetSprite(std::string sprite);
    // Adds to the real count, the caption left alone.
    void SetRealCount(int count) { _count += count; }
    int GetCount() const { return _count; }
    int GetFakeCount() const { return _fakeCount; }
    bool ControlId(int id) const;
    // For an accepted id: adds count to the real (or shown) count and captions it; at 0 or below it stops
    // at 0 and completes: caption off, mark on, and 2 s of real time later a 0.5 s shrink after which the
    // widget's object is switched off. Every update that leaves it at 0 completes it again.
    void UpdateCountAndText(int count, int id) { AddToCount(_count, count, id); }
    void FakeUpdateCountAndText(int count, int id) { AddToCount(_fakeCount, count, id); }
    // Grows the widget to full size over 0.5 s.
    void StartAnimation();
    void PlayStarEffect();

    bool IsCollect() const { return _isCollect; }
    void SetIsCollect(bool collect) { _isCollect = collect; }

private:
    void AddToCount(int& counter, int count, int id);
    void Complete();
    void ShowCount(int count);

    std::vector<std::vector<int>> _goalIds;
    std::vector<int> _id;
    int _count = 0;
    int _fakeCount = 0;
    bool _isCollect = false;
    engine::Handle<engine::ui::Text> _countText;
    engine::Handle<engine::GameObject> _complateImg;
    engine::Handle<engine::ui::UiParticleBurst> _starEffect;
};

}  // namespace kv::quill::gametemplate::Objects
