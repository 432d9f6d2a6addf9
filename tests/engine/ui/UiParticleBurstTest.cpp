/*
 * Plays particle bursts that fly from a UI object to an attractor, and checks when they start,
 * where they are and what they report. The fixture sets the attractor and a 0.5 s flight, then
 * logs arrivals and last-arrival reports through listeners. Tests step the scene in 10 ms frames,
 * so a delay or flight can be checked one frame before its end and again on it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Clock.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiParticleBurst.h"
#include "tests/engine/ui/UiFixture.h"

using namespace kv::engine;
using namespace kv::engine::ui;
using kv::engine::ui::test::UiFixture;

namespace {
constexpr std::int64_t kTick = kTicksPerSecond / 100;  // 10 ms frames

// Its listeners capture this, so a Burst must stay where it was built. The icon sits at pixel
// (420, 880) and the burst starts from (170, 330).
struct Burst : UiFixture {
    GameObject* coinIcon;
    UiParticleBurst* burst;
    std::vector<int> arrivals;
    int lastReports = 0;
    Burst() {
        coinIcon = &Rect("CoinIcon", {300, 800}, {80, 80});
        auto& obj = Rect("Coins", {-200, -300}, {10, 10});
        burst = &obj.AddComponent<UiParticleBurst>();
        burst->SetAttractor(&coinIcon->transform());
        burst->SetFlightDuration(0.5f);
        burst->SetDurationJitter(0.2f);
        burst->onParticleArrived().AddListener([this](int i) { arrivals.push_back(i); });
        burst->onLastParticleArrived().AddListener([this] { ++lastReports; });
    }
    // Runs one frame per 10 ms begun: Run(0.01) is a single frame.
    void Run(double seconds) {
        for (std::int64_t t = 0; t < SecondsToTicks(seconds); t += kTick) scene.Frame(kTick);
    }
};
}  // namespace

TEST(UiParticleBurst, ReportsEveryArrivalAndTheLastOneExactlyOnce) {
    Burst b;
    b.burst->SetCount(5);
    int reportsSeenByLast = -1;
    // Added after the fixture's own listener, which has therefore counted the report before this
    // one destroys the burst from inside its event.
    b.burst->onLastParticleArrived().AddListener([&] {
        reportsSeenByLast = static_cast<int>(b.arrivals.size());
        b.scene.Destroy(b.burst->gameObject());  // the game's coin removes itself on arrival
    });
    b.burst->Play();
    b.Frame();
    EXPECT_EQ(b.recorder->FindAllUi("Coins").size(), 5u);
    b.Run(2.0);

    ASSERT_EQ(b.arrivals.size(), 5u);
    // Jitter varies the flight times, so arrivals may come in any order; sorting shows each index
    // came once.
    std::vector<int> sorted = b.arrivals;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(b.lastReports, 1);
    EXPECT_EQ(reportsSeenByLast, 5);
}

TEST(UiParticleBurst, StartDelayRunsInRealTimeWhateverTheTimeScale) {
    Burst b;
    b.scene.time().SetTimeScale(2.5f);
    b.burst->SetDurationJitter(0.0f);
    b.burst->Play(1.0);
    b.Run(0.99);
    EXPECT_TRUE(b.burst->isWaiting());  // 2.475 s of game time have gone by
    EXPECT_EQ(b.burst->aliveCount(), 0);
    b.Run(0.01);
    EXPECT_FALSE(b.burst->isWaiting());
    // SetCount was not called, so the default burst of one particle is in flight.
    EXPECT_EQ(b.burst->aliveCount(), 1);
    // The flight keeps real time too: 0.5 s after the start, not 0.2.
    b.Run(0.49);
    // On game time the flight would have ended after 0.5 / 2.5 = 0.2 s.
    EXPECT_EQ(b.lastReports, 0);
    b.Run(0.01);
    EXPECT_EQ(b.lastReports, 1);
}

TEST(UiParticleBurst, FollowsAMovingAttractorAndEndsOnItsLastPlaceIfItGoes) {
    Burst b;
    b.burst->SetDurationJitter(0.0f);
    b.burst->Play();
    b.Run(0.2);
    b.coinIcon->GetComponent<RectTransform>()->SetAnchoredPosition({-300, 800});
    b.Run(0.29);  // one frame before arrival: within the last few percent of the way
    // 0.49 s of the 0.5 s flight have gone by. The way from (170, 330) to the new target (120,
    // 880) is about 552 pixels, so the particle must be within about 28 of it, while the old
    // target is 300 pixels further right.
    const auto near = b.burst->ParticlePositions();
    ASSERT_EQ(near.size(), 1u);
    const glm::vec2 start = UiFixture::Px({-200, -300});
    const glm::vec2 target = UiFixture::Px({-300, 800});
    EXPECT_LT(glm::distance(near[0], target), 0.05f * glm::distance(start, target));
    EXPECT_GT(glm::distance(near[0], UiFixture::Px({300, 800})), 200.0f);

    Burst gone;
    gone.burst->Play();
    gone.Run(0.1);
    // The burst loses its attractor in mid-flight and must still finish and report.
    gone.scene.Destroy(*gone.coinIcon);
    gone.Run(1.0);
    EXPECT_EQ(gone.lastReports, 1);
}

TEST(UiParticleBurst, AnEmptyBurstReportsAtItsStartAndStopReportsNothing) {
    Burst b;
    b.burst->SetCount(0);
    b.burst->Play(0.1);
    b.Run(0.09);
    EXPECT_EQ(b.lastReports, 0);
    b.Run(0.01);
    // With no particles there is no arrival to wait for, so the report comes when the 0.1 s delay
    // ends.
    EXPECT_EQ(b.lastReports, 1);
    b.Run(0.5);
    EXPECT_EQ(b.lastReports, 1);

    b.burst->SetCount(3);
    b.burst->Play();
    b.Run(0.1);
    b.burst->Stop();
    b.Run(1.0);
    EXPECT_TRUE(b.arrivals.empty());
    // Still the one report from the empty burst: stopping 0.1 s into the flight drops all three
    // particles silently.
    EXPECT_EQ(b.lastReports, 1);
}

TEST(UiParticleBurst, AWorldAttractorIsSeenThroughTheMainCamera) {
    Burst b;
    b.scene.CreateObject("Main Camera").AddComponent<render::Camera>();
    auto& star = b.scene.CreateObject("Star");
    star.transform().SetPosition({0, 0, 10});  // straight ahead: the screen centre
    b.burst->SetAttractor(&star.transform());
    b.burst->SetDurationJitter(0.0f);
    b.burst->Play();
    b.Run(0.49);
    const auto p = b.burst->ParticlePositions();
    ASSERT_EQ(p.size(), 1u);
    const glm::vec2 start = UiFixture::Px({-200, -300});
    // The star has no RectTransform, so its place must be projected to the screen. The way from
    // (170, 330) is about 180 pixels, which allows an error of about 9.
    EXPECT_LT(glm::distance(p[0], glm::vec2(270, 480)), 0.05f * glm::distance(start, glm::vec2(270, 480)));
}
