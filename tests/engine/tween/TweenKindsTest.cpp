#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "tests/engine/tween/TweenFixture.h"

using namespace kv::engine;
using namespace kv::engine::tween;
using namespace kv::engine::tween::tweentest;

namespace {

class TweenKinds : public TweenFixture {};

// Stand-ins with the accessors the UI widgets expose.
class FakeRect final : public ComponentT<FakeRect> {
public:
    glm::vec2 anchoredPosition() const { return pos; }
    void SetAnchoredPosition(const glm::vec2& p) { pos = p; }
    glm::vec2 pos{100.0f, -40.0f};
};
class FakeImage final : public ComponentT<FakeImage> {
public:
    glm::vec4 color() const { return rgba; }
    void SetColor(const glm::vec4& c) { rgba = c; }
    float fillAmount() const { return fill; }
    void SetFillAmount(float f) { fill = f; }
    glm::vec4 rgba{0.2f, 0.4f, 0.6f, 1.0f};
    float fill = 0.0f;
};

}  // namespace

TEST_F(TweenKinds, MovesEndExactlyOnTheirValues) {
    auto& parent = NewTransform("parent");
    parent.SetPosition({10.0f, 0.0f, 0.0f});
    auto& child = scene.CreateObject("child", &parent.gameObject()).transform();
    auto& world = NewTransform("world");
    world.SetPosition({0.1f, 0.2f, 0.3f});
    auto& axis = NewTransform("axis");
    axis.SetPosition({1.0f, 2.0f, 3.0f});

    // The three tweens share a duration of 0.3 s, so two frames leave them in flight and the third
    // ends them together.
    tweens.DOMove(world, {0.7f, -1.3f, 2.9f}, 0.3f).SetEase(Ease::OutBack);
    tweens.DOLocalMove(child, {1.0f, 2.0f, 3.0f}, 0.3f);
    tweens.DOMoveY(axis, 2.15f, 0.3f).SetEase(Ease::Linear);
    Frames(2);
    EXPECT_EQ(axis.position().x, 1.0f);  // a one-axis move leaves the others alone
    EXPECT_EQ(axis.position().z, 3.0f);
    Frames(1);

    EXPECT_EQ(world.position(), glm::vec3(0.7f, -1.3f, 2.9f));
    EXPECT_EQ(child.localPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
    // The local goal is offset by the parent at x = 10, giving 10 + 1 = 11 in world space.
    ExpectNear(child.position(), {11.0f, 2.0f, 3.0f});
    EXPECT_EQ(axis.position(), glm::vec3(1.0f, 2.15f, 3.0f));
}

TEST_F(TweenKinds, JumpPeaksMidHopAndLandsExactly) {
    struct Case {
        int hops;
        double at;
        glm::vec3 expected;
    };
    // From (0, 1, 0) to (4, 1, 2), power 2.5, 1 s, linear.
    const Case cases[] = {
        {1, 0.5, {2.0f, 3.5f, 1.0f}},     // the apex of the single hop
        {1, 0.25, {1.0f, 2.875f, 0.5f}},  // 1 + 2.5 * 4 * 0.25 * 0.75
        {2, 0.25, {1.0f, 3.5f, 0.5f}},    // apex of the first of two hops
        {2, 0.5, {2.0f, 1.0f, 1.0f}},     // between the hops it touches the line
        {1, 1.0, {4.0f, 1.0f, 2.0f}},
        {3, 1.0, {4.0f, 1.0f, 2.0f}},
    };
    // A fresh transform per case keeps a jump still running from an earlier case away from the one
    // being measured.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hops << " hops at " << c.at);
        auto& t = NewTransform();
        t.SetPosition({0.0f, 1.0f, 0.0f});
        tweens.DOJump(t, {4.0f, 1.0f, 2.0f}, 2.5f, c.hops, 1.0f).SetEase(Ease::Linear);
        // Half frames of 0.05 s make 0.25 s reachable: 0.25 * 20 + 0.5 = 5.5 truncates to 5
        // frames. The added 0.5 rounds to the nearest count instead of cutting a product that
        // falls just short.
        Frames(static_cast<int>(c.at * 20.0 + 0.5), kFrame / 2);
        ExpectNear(t.position(), c.expected);
        // Only the landing is held to exact equality; points along the arc are computed and may
        // carry rounding.
        if (c.at == 1.0) {
            EXPECT_EQ(t.position(), glm::vec3(4.0f, 1.0f, 2.0f));
        }
    }
}

TEST_F(TweenKinds, LocalJumpMovesInTheParentsSpaceAndEndsOnTheLocalPoint) {
    auto& parent = NewTransform("parent");
    parent.SetPosition({10.0f, 5.0f, 0.0f});
    auto& ball = scene.CreateObject("ball", &parent.gameObject()).transform();
    tweens.DOLocalJump(ball, {2.0f, 0.0f, 0.0f}, 1.5f, 1, 1.0f).SetEase(Ease::OutBounce);
    Frames(10);
    EXPECT_EQ(ball.localPosition(), glm::vec3(2.0f, 0.0f, 0.0f));
    // The parent stands at (10, 5, 0), so the local landing point (2, 0, 0) is (12, 5, 0) in the
    // world.
    ExpectNear(ball.position(), {12.0f, 5.0f, 0.0f});
}

TEST_F(TweenKinds, ScaleUniformAndPerAxis) {
    auto& a = NewTransform("a");
    auto& b = NewTransform("b");
    // A single number is the goal for all three axes, and the bounce must still finish on that
    // exact float.
    tweens.DOScale(a, 0.9551482f, 0.5f).SetEase(Ease::OutBounce);
    tweens.DOScale(b, glm::vec3(1.0f, 2.0f, 3.0f), 0.5f);
    Frames(5);
    EXPECT_EQ(a.localScale(), glm::vec3(0.9551482f));
    EXPECT_EQ(b.localScale(), glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(TweenKinds, LookAtTurnsTheForwardAxisOntoThePoint) {
    auto& cannon = NewTransform("cannon");
    cannon.SetPosition({0.0f, 1.0f, 0.0f});
    const glm::vec3 target{-1.0f, 1.0f, 5.0f};
    tweens.DOLookAt(cannon, target, 0.2f).SetEase(Ease::Linear);
    Frames(1);
    // Copied by value, because the next frame turns the cannon the rest of the way.
    const glm::vec3 half = cannon.forward();
    Frames(1);
    const glm::vec3 aim = glm::normalize(target - cannon.position());
    ExpectNear(cannon.forward(), aim);
    // Halfway it points between where it started (+z) and the target.
    const float full = std::acos(glm::dot(glm::vec3(0, 0, 1), aim));
    // Rounding can push the dot product of two unit vectors slightly above 1, where acos returns
    // NaN, hence the clamp. Half the time must cover half the angle, about 5.65 of 11.31 degrees
    // here.
    EXPECT_NEAR(std::acos(std::clamp(glm::dot(half, aim), -1.0f, 1.0f)), full / 2.0f, 1e-3f);
}

TEST_F(TweenKinds, FloatAndColourTweensThroughSettersStartFromTheGetterAtStart) {
    float weight = 80.0f;
    glm::vec4 colour{1.0f, 0.0f, 0.0f, 1.0f};
    // A getter that returns a fixed key starts there whatever the value holds.
    tweens.To([] { return 0.0f; }, [&](float v) { weight = v; }, 80.0f, 1.0f).SetEase(Ease::Linear);
    // The setters capture locals by reference, so those locals have to live for as long as the
    // tweens are stepped.
    tweens.To([&] { return colour; }, [&](const glm::vec4& c) { colour = c; }, glm::vec4(0.0f, 0.0f, 1.0f, 0.0f), 1.0f)
        .SetEase(Ease::Linear);
    Frames(1);
    // The getter's 0 is the start, not the stored 80: a tenth of the way from 0 to 80 is 8.
    EXPECT_FLOAT_EQ(weight, 8.0f);
    Frames(4);
    EXPECT_FLOAT_EQ(colour.x, 0.5f);
    EXPECT_FLOAT_EQ(colour.z, 0.5f);
    Frames(5);
    EXPECT_EQ(weight, 80.0f);
    EXPECT_EQ(colour, glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
}

TEST_F(TweenKinds, ZeroDurationWritesTheEndOnTheNextUpdate) {
    float weight = 80.0f;
    auto t = tweens.To([] { return 80.0f; }, [&](float v) { weight = v; }, 0.0f, 0.0f);
    // Creating the tween writes nothing, even with no duration; the value changes only in an
    // update.
    EXPECT_EQ(weight, 80.0f);
    Frames(1);
    EXPECT_EQ(weight, 0.0f);
    EXPECT_TRUE(t.IsComplete());
}

TEST_F(TweenKinds, UiHooksAnimateAnchoredPositionAlphaAndFill) {
    auto& go = scene.CreateObject("widget");
    auto& rect = go.AddComponent<FakeRect>();
    auto& image = go.AddComponent<FakeImage>();
    tweens.DOAnchorPos(rect, {0.0f, 0.0f}, 0.5f).SetEase(Ease::Linear);
    tweens.DOFade(image, 0.0f, 0.5f).SetEase(Ease::Linear);
    tweens.DOFillAmount(image, 0.6f, 0.5f).SetEase(Ease::Linear);
    Frames(1);
    // One frame is 0.1 / 0.5 = a fifth of the way, so x goes from 100 to 80 and alpha from 1 to
    // 0.8.
    EXPECT_FLOAT_EQ(rect.pos.x, 80.0f);
    EXPECT_FLOAT_EQ(image.rgba.w, 0.8f);
    EXPECT_FLOAT_EQ(image.rgba.x, 0.2f);  // a fade touches only the alpha
    Frames(4);
    EXPECT_EQ(rect.pos, glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(image.rgba, glm::vec4(0.2f, 0.4f, 0.6f, 0.0f));
    EXPECT_EQ(image.fill, 0.6f);
}
