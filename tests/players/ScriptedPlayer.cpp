#include "players/ScriptedPlayer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "game/Scene/AimAreas.h"
#include "game/Scripts/Events/CloseAllItemSelected.h"
#include "game/Scripts/Events/FingerUpEvent.h"
#include "game/Scripts/Events/LevelLoadEvent.h"
#include "game/Scripts/Events/OpenInputEvent.h"
#include "game/Scripts/Level/LevelContainer.h"

namespace kv::testing {

namespace events = quill::gametemplate::events;
using quill::game::Menu::GamePlayPresenter;
using quill::gametemplate::scene::AimAreas;

namespace {
template <class M, class F>
engine::Disposable SubscribeTo(GameWorld& game, F f) {
    return game.Resolve<engine::messaging::ISubscriber<M>>()->Subscribe(std::move(f));
}
}  // namespace

ScriptedPlayer::ScriptedPlayer(GameWorld& game, std::uint32_t seed) : game_(game), chooser_(seed) {
    subscriptions_.push_back(SubscribeTo<events::FingerUpEvent>(game_, [this](const events::FingerUpEvent& e) {
        if (!e.IsFingerUp()) return;
        ++releasesHeard_;
        ++throws_;
        if (pendingResolution_ >= 0) Fail("a throw while the last one's resolution had not handed input back");
        pendingResolution_ = game_.framesStepped;
    }));
    subscriptions_.push_back(SubscribeTo<events::OpenInputEvent>(game_, [this](const events::OpenInputEvent&) {
        pendingResolution_ = -1;
        missed_.clear();
    }));
    subscriptions_.push_back(SubscribeTo<events::CloseAllItemSelected>(game_, [this](const events::CloseAllItemSelected&) {
        ++releasesHeard_;
        ++refusals_;
    }));
    subscriptions_.push_back(SubscribeTo<events::LevelLoadEvent>(game_, [this](const events::LevelLoadEvent&) {
        ++levelLoads_;
        successCounted_ = false;
        missed_.clear();
    }));
}

ScriptedPlayer::~ScriptedPlayer() {
    for (auto& s : subscriptions_) s->Dispose();
}

void ScriptedPlayer::Fail(const std::string& what) const {
    throw std::runtime_error(what + " (frame " + std::to_string(game_.framesStepped) + ", level " +
                             std::to_string(game_.Model().Level()) + ")");
}

ScriptedPlayer::Screen ScriptedPlayer::Current() {
    if (game_.SuccessShown()) return Screen::Success;
    if (game_.PlayView() && game_.Resolve<GamePlayPresenter>()->IsMoveCountOpen()) return Screen::Panel;
    if (game_.PlayView() && game_.Input().IsInputActive()) return Screen::Play;
    return Screen::Busy;
}

void ScriptedPlayer::Watch(Screen screen) {
    const std::int64_t now = game_.framesStepped;
    if (screen != screen_) {
        screen_ = screen;
        screenSince_ = now;
    }
    if (screen != Screen::Busy) lastAnswer_ = now;
    longestWait_ = std::max(longestWait_, now - lastAnswer_);
    if (now - lastAnswer_ > kSoftLockFrames) Fail("soft-lock: no input, no out-of-moves panel and no success screen");
    if (pendingResolution_ >= 0 && now - pendingResolution_ > kSoftLockFrames)
        Fail("a throw's resolution never published OpenInputEvent");
    if (screen != Screen::Busy && now - screenSince_ > kStuckFrames) {
        const char* names[] = {"", "the board takes no throw", "the out-of-moves panel takes no press",
                               "the success screen takes no press"};
        Fail(std::string("stuck: ") + names[static_cast<int>(screen)]);
    }
}

void ScriptedPlayer::Act() {
    Watch(Current());
    if (game_.framesStepped == 0 || game_.framesStepped < waitUntil_) {
        game_.Step();
    } else {
        switch (screen_) {
            case Screen::Success: OnSuccess(*game_.SuccessShown()); break;
            case Screen::Panel: OnPanel(); break;
            case Screen::Play: OnPlay(); break;
            case Screen::Busy: game_.Step(); break;
        }
    }
    Watch(Current());
}

bool ScriptedPlayer::TapIfReady(const engine::Handle<engine::ui::Button>& button) {
    auto* b = button.get();
    if (!b || !b->gameObject().activeInHierarchy() || !b->IsInteractable()) return false;
    auto* rect = b->gameObject().GetComponent<engine::ui::RectTransform>();
    if (!rect) return false;
    game_.Tap(*rect);
    return true;
}

void ScriptedPlayer::OnSuccess(quill::game::Menu::SuccessView& view) {
    if (!successCounted_) {
        successCounted_ = true;
        ++levelsWon_;
    }
    if (game_.framesStepped - screenSince_ < kEntranceFrames || !TapIfReady(view.references().NextLevelButton)) {
        game_.Step();
        return;
    }
    waitUntil_ = game_.framesStepped + kRetryFrames;
}

void ScriptedPlayer::OnPanel() {
    const auto& refs = game_.PlayView()->references();
    if (TapIfReady(refs.ExtraMoveCountButton)) {
        if (!game_.Resolve<GamePlayPresenter>()->IsMoveCountOpen()) ++extraMovesBought_;
    } else if (TapIfReady(refs.MoveCountRetryButton)) {
        if (!game_.Resolve<GamePlayPresenter>()->IsMoveCountOpen()) ++levelsFailed_;
    } else {
        game_.Step();
        return;
    }
    waitUntil_ = game_.framesStepped + kRetryFrames;
}

ThrowChooser::Reach ScriptedPlayer::ReachNow(int rows) {
    // Mid-slide the stage stands between two rows: only what both neighbouring scrolls reach counts.
    const auto* stage = game_.Board().GetLevelContainer();
    const float posZ = stage ? quill::gametemplate::level::LevelContainer::kBasePosition.z - stage->transform().position().z
                             : 0.0f;
    const float scrolled = posZ / AimAreas::kRowSpacing;
    const int low = static_cast<int>(std::floor(scrolled + 0.01f));
    const int high = static_cast<int>(std::ceil(scrolled - 0.01f));
    return {high, low + rows - high};
}

void ScriptedPlayer::OnPlay() {
    auto& model = game_.Model();
    const auto board = game_.Board().Board();
    auto* cannon = game_.refs.throwBall.get();
    if (!board || !board->AnyLive() || !cannon) {
        game_.Step();
        return;
    }
    auto& input = game_.Input();
    const int rows = input.IsRangeActive() ? AimAreas::kHighAimRows : AimAreas::kLowAimRows;
    const ThrowChooser::Reach reach = ReachNow(rows);
    auto candidates = chooser_.Candidates(*board, reach, model.Level(), model.Tutorial());
    std::erase_if(candidates, [&](int uid) { return std::find(missed_.begin(), missed_.end(), uid) != missed_.end(); });
    if (candidates.empty() && !input.IsRangeActive()) {
        // The hammer step asks for slots beyond the normal reach: arm the range booster first.
        const auto far = chooser_.Candidates(*board, ReachNow(AimAreas::kHighAimRows), model.Level(), model.Tutorial());
        if (!far.empty() && TapIfReady(game_.PlayView()->references().ShuffleButton)) {
            waitUntil_ = game_.framesStepped + kRetryFrames;
            return;
        }
    }
    const auto choice = chooser_.Choose(*board, candidates, cannon->GetCurrentBallColorId(), reach);
    if (choice.uid < 0) {
        missed_.clear();
        game_.Step();
        return;
    }
    const int heard = releasesHeard_;
    game_.Throw(choice.uid);
    if (releasesHeard_ == heard) {
        // No release reached the game: the crosshair missed the slot or an overlay took the press.
        missed_.push_back(choice.uid);
        waitUntil_ = game_.framesStepped + kRetryFrames;
    }
}

}  // namespace kv::testing
