/*
 * Plays the real game through taps and drags, one turn for each call of Act, and throws an
 * exception when the game stops answering. A turn works out which screen can be answered and hands
 * over to that screen's handler. On the board it first follows a line solved in advance on a
 * simulated copy of the level; once the real board differs from the simulation, it lets the
 * chooser pick throws until the next load. Message subscriptions feed the turn logic: they count
 * throws, refusals and loads, and track the stage slide after a blast.
 */
#include "players/ScriptedPlayer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "game/Scene/AimAreas.h"
#include "game/Scripts/Events/CloseAllItemSelected.h"
#include "game/Scripts/Events/FingerUpEvent.h"
#include "game/Scripts/Events/LevelLoadEvent.h"
#include "game/Scripts/Events/OpenInputEvent.h"
#include "game/Scripts/Level/BoardScroll.h"
#include "game/Scripts/Level/LevelContainer.h"
#include "game/Scripts/Level/ThrowResolver.h"
#include "tools/levels/LevelSolver.h"

namespace kv::testing {

namespace events = quill::gametemplate::events;
using quill::game::Menu::GamePlayPresenter;
using quill::gametemplate::level::BoardScroll;
using quill::gametemplate::level::LevelContainer;
using quill::gametemplate::level::ThrowResolver;
using quill::gametemplate::scene::AimAreas;

namespace {
// The returned handle is what ends the subscription, so the caller has to keep it.
template <class M, class F>
engine::Disposable SubscribeTo(GameWorld& game, F f) {
    return game.Resolve<engine::messaging::ISubscriber<M>>()->Subscribe(std::move(f));
}
}  // namespace

// The handlers capture this, so the player must stay at one address while subscribed; the
// destructor ends the subscriptions.
ScriptedPlayer::ScriptedPlayer(GameWorld& game, std::uint32_t seed) : game_(game), chooser_(seed) {
    subscriptions_.push_back(SubscribeTo<events::FingerUpEvent>(game_, [this](const events::FingerUpEvent& e) {
        if (!e.IsFingerUp()) return;
        ++releasesHeard_;
        ++throws_;
        // pendingResolution_ holds the frame of the unresolved throw, or -1 when there is none.
        // Input must come back between two throws.
        if (pendingResolution_ >= 0) Fail("a throw while the last one's resolution had not handed input back");
        pendingResolution_ = game_.framesStepped;
        // Done at the release because the forecast needs the board and the ball as they are before
        // the blast changes them.
        ExpectSlide(e.ContainerItem() ? e.ContainerItem()->GetUid() : -1);
    }));
    subscriptions_.push_back(SubscribeTo<events::OpenInputEvent>(game_, [this](const events::OpenInputEvent&) {
        pendingResolution_ = -1;
        // The board may have changed, so slots that could not be hit before are worth another try.
        missed_.clear();
        // The blast's slide waits a moment from here.
        if (blastRestZ_) {
            // A slide still under way or due keeps the earlier start; the stage ends where the last one says.
            if (!restingStageZ_) slideFrom_ = game_.framesStepped;
            slideUntil_ = game_.framesStepped + kSlideDelayFrames + kSlideFrames;
            // Moves the target over and empties blastRestZ_, so the next return of input does not
            // start the same slide again.
            restingStageZ_ = std::exchange(blastRestZ_, std::nullopt);
        }
    }));
    subscriptions_.push_back(SubscribeTo<events::CloseAllItemSelected>(game_, [this](const events::CloseAllItemSelected&) {
        // A refused release still reached the game. Counting it as heard keeps OnPlay from listing
        // the slot as missed.
        ++releasesHeard_;
        ++refusals_;
    }));
    subscriptions_.push_back(SubscribeTo<events::LevelLoadEvent>(game_, [this](const events::LevelLoadEvent&) {
        ++levelLoads_;
        successCounted_ = false;
        missed_.clear();
        // Only marks the plan as due. The solving waits for OnPlay, when the new board takes
        // input.
        planPending_ = true;
        // A new board puts the stage back and ends any slide.
        blastRestZ_.reset();
        restingStageZ_.reset();
    }));
}

ScriptedPlayer::~ScriptedPlayer() {
    for (auto& s : subscriptions_) s->Dispose();
}

// Always throws, even out of a message handler, and adds the frame and level needed to find the
// spot again.
void ScriptedPlayer::Fail(const std::string& what) const {
    throw std::runtime_error(what + " (frame " + std::to_string(game_.framesStepped) + ", level " +
                             std::to_string(game_.Model().Level()) + ")");
}

// The order decides when several are true: the success screen goes before the play view, and an
// open out-of-moves panel before the board, even if input is active.
ScriptedPlayer::Screen ScriptedPlayer::Current() {
    if (game_.SuccessShown()) return Screen::Success;
    if (game_.PlayView() && game_.Resolve<GamePlayPresenter>()->IsMoveCountOpen()) return Screen::Panel;
    if (game_.PlayView() && game_.Input().IsInputActive()) return Screen::Play;
    return Screen::Busy;
}

// Keeps two clocks: screenSince_ restarts when the screen changes, and lastAnswer_ moves on
// whenever something can be answered. The first finds a screen that ignores presses, the second a
// game that stays busy.
void ScriptedPlayer::Watch(Screen screen) {
    const std::int64_t now = game_.framesStepped;
    if (screen != screen_) {
        screen_ = screen;
        screenSince_ = now;
    }
    if (screen != Screen::Busy) lastAnswer_ = now;
    longestWait_ = std::max(longestWait_, now - lastAnswer_);
    if (now - lastAnswer_ > kSoftLockFrames) Fail("soft-lock: no input, no out-of-moves panel and no success screen");
    // Checked separately, since a panel or success screen keeps lastAnswer_ fresh while a throw is
    // still unresolved.
    if (pendingResolution_ >= 0 && now - pendingResolution_ > kSoftLockFrames)
        Fail("a throw's resolution never published OpenInputEvent");
    if (screen != Screen::Busy && now - screenSince_ > kStuckFrames) {
        // Indexed by the value of Screen, so the enum's order must match: busy first, then board,
        // panel and success.
        const char* names[] = {"", "the board takes no throw", "the out-of-moves panel takes no press",
                               "the success screen takes no press"};
        Fail(std::string("stuck: ") + names[static_cast<int>(screen)]);
    }
}

// Watching before the turn gives the handlers a current screen_; watching again after it catches a
// change made while the turn stepped frames.
void ScriptedPlayer::Act() {
    Watch(Current());
    // The first frame always passes without a move. Later, waitUntil_ gives the last press time to
    // work before another is tried.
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

// True means the tap was sent, not that it had an effect, so callers check the result themselves.
// On false no frame has passed and the caller has to step, or the game would stand still.
bool ScriptedPlayer::TapIfReady(const engine::Handle<engine::ui::Button>& button) {
    auto* b = button.get();
    if (!b || !b->gameObject().activeInHierarchy() || !b->IsInteractable()) return false;
    auto* rect = b->gameObject().GetComponent<engine::ui::RectTransform>();
    if (!rect) return false;
    game_.Tap(*rect);
    return true;
}

void ScriptedPlayer::OnSuccess(quill::game::Menu::SuccessView& view) {
    // The popup stays up for many turns, but the win counts once; the next level load clears the
    // flag.
    if (!successCounted_) {
        successCounted_ = true;
        ++levelsWon_;
    }
    // The time test comes first, so no tap is sent while the popup is still making its entrance.
    if (game_.framesStepped - screenSince_ < kEntranceFrames || !TapIfReady(view.references().NextLevelButton)) {
        game_.Step();
        return;
    }
    waitUntil_ = game_.framesStepped + kRetryFrames;
}

// Buys extra moves when that button can be pressed and gives up the level otherwise. A press
// counts only if the panel is closed straight after it.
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
    const float posZ = stage ? LevelContainer::kBasePosition.z - stage->transform().position().z
                             : 0.0f;
    const float scrolled = posZ / AimAreas::kRowSpacing;
    // The 0.01 absorbs float noise at rest: 1.999 gives floor(2.009) = 2 and ceil(1.989) = 2, one
    // row, where the bare value would give 1 and 2.
    const int low = static_cast<int>(std::floor(scrolled + 0.01f));
    const int high = static_cast<int>(std::ceil(scrolled - 0.01f));
    // The rows common to both scrolls. Halfway between 2 and 3 with 5 rows, 2 to 6 and 3 to 7
    // overlap in 3 to 6: first row 3, count 2 + 5 - 3 = 4.
    return {high, low + rows - high};
}

// One attempt for each load. The old plan is cleared first, so every early return leaves an empty
// line and the chooser plays the level.
void ScriptedPlayer::PlanLevel() {
    planPending_ = false;
    model_.reset();
    line_.clear();
    lineNext_ = 0;
    auto& model = game_.Model();
    const auto record = model.GetLevelData(model.Level());
    const auto board = game_.Board().Board();
    if (!record || !board || record->Column != board->Column() || record->Row != board->Row()) return;
    model_ = std::make_unique<quill::tools::levels::HeadlessPlayer>(*record, model.Level(), model.Tutorial());
    expected_ = model_->Start();
    // A line solved from a start that differs from the real board would be of no use, so the copy
    // is compared before the costly solve.
    if (!MatchesPlan()) return;
    if (auto line = quill::tools::levels::LevelSolver().Solve(*model_)) line_ = std::move(*line);
}

// Compares everything the simulation tracks: each slot's colour, with -1 for a slot no longer
// live, both balls and the tutorial step. The size check comes first because the loop indexes
// Colors by uid.
bool ScriptedPlayer::MatchesPlan() const {
    const auto board = game_.Board().Board();
    const auto* cannon = game_.refs.throwBall.get();
    if (!model_ || !board || !cannon || static_cast<int>(expected_.Colors.size()) != board->Count()) return false;
    for (int uid = 0; uid < board->Count(); ++uid)
        if (expected_.Colors[static_cast<std::size_t>(uid)] != (board->IsLive(uid) ? board->PieceColor(uid) : -1)) return false;
    const int backup = cannon->GetBackupBall() ? cannon->GetBackUpBallColorId() : -1;
    return cannon->GetCurrentBallColorId() == expected_.Current && backup == expected_.Backup &&
           game_.Model().Tutorial() == expected_.Step;
}

// True means the turn is used up, even if only by waiting. False hands the turn to the chooser.
// Clearing line_ gives up the plan until the next load.
bool ScriptedPlayer::FollowPlan() {
    if (lineNext_ >= line_.size()) return false;
    auto* cannon = game_.refs.throwBall.get();
    if (!MatchesPlan()) {
        // The fed ball shows up a moment after input comes back.
        if (cannon && !cannon->GetBackupBall() && expected_.Backup != -1 && game_.framesStepped - screenSince_ < kSlideFrames) {
            game_.Step();
            return true;
        }
        ++plansLeft_;
        line_.clear();
        return false;
    }
    // Refers into line_, so it must not be read after line_ is cleared.
    const auto& t = line_[lineNext_];
    auto& input = game_.Input();
    // Arming the range takes a turn of its own; the same throw is looked at again on the next one.
    if (t.Range && !input.IsRangeActive()) {
        if (!TapIfReady(game_.PlayView()->references().ShuffleButton)) game_.Step();
        return true;
    }
    // The line counts on the slide after a blast: wait until the slot is in reach.
    const int rows = input.IsRangeActive() ? AimAreas::kHighAimRows : AimAreas::kLowAimRows;
    const auto reach = ReachNow(rows);
    // Uids run row by row: with 9 columns, uid 20 lies in row 2.
    const int row = t.Uid / game_.Board().Column();
    if (row < reach.firstRow || row >= reach.firstRow + reach.rows) {
        // Input has been back for longer than a slide lasts, so the row will not come into reach
        // any more.
        if (game_.framesStepped - screenSince_ > kSlideFrames) {
            ++plansLeft_;
            line_.clear();
            return false;
        }
        game_.Step();
        return true;
    }
    if (t.Swap) {
        auto* button = game_.refs.changeBallButton.get();
        const int before = cannon->GetCurrentBallColorId();
        const bool tapped = button && TapIfReady(engine::Handle<engine::ui::Button>(button->changeBallBtn()));
        // The current ball's colour is the proof of a swap; a tap alone may have been ignored.
        if (!tapped || cannon->GetCurrentBallColorId() == before) {
            // The cannon takes no swap while the fed ball is still growing in.
            if (game_.framesStepped - screenSince_ < kSlideFrames) {
                if (!tapped) game_.Step();
                return true;
            }
            ++plansLeft_;
            line_.clear();
            return false;
        }
    }
    // throws_ rises in the FingerUpEvent handler while ThrowAt steps, so an unchanged count means
    // that no throw was taken.
    const int thrown = throws_;
    ThrowAt(t.Uid);
    if (throws_ == thrown) {
        // Not taken (an overlay, say): the same throw again a little later, from the unswapped state.
        if (t.Swap) {
            ++plansLeft_;
            line_.clear();
        }
        waitUntil_ = game_.framesStepped + kRetryFrames;
        return true;
    }
    ++plannedThrows_;
    // Advances the simulation by the same throw; the next turn compares the real board with this
    // state.
    expected_ = model_->Play(expected_, t);
    ++lineNext_;
    return true;
}

// Forecasts where the stage will rest after this throw. Only a blast that leaves live pieces can
// move it. The result waits in blastRestZ_ until input comes back.
void ScriptedPlayer::ExpectSlide(int uid) {
    blastRestZ_.reset();
    const auto board = game_.Board().Board();
    const auto* cannon = game_.refs.throwBall.get();
    if (!board || !cannon || !board->Contains(uid)) return;
    const auto r = ThrowResolver::Resolve(*board, uid, cannon->GetCurrentBallColorId());
    if (!r.IsBlast || !r.IsAnyLiveLeft) return;
    // The reverse of the sum in ReachNow: scrolling takes PosZ away from the base z.
    if (const auto plan = BoardScroll::PlatformMovement(ThrowChooser::BoardAfter(*board, r), r.MaxUid, r.MinUid))
        blastRestZ_ = LevelContainer::kBasePosition.z - plan->PosZ;
}

bool ScriptedPlayer::Sliding() {
    if (!restingStageZ_) return false;
    const auto* stage = game_.Board().GetLevelContainer();
    // The slide is over when the stage has arrived, within 0.001, or when its time has run out, so
    // a wrong forecast cannot hold the player up for ever.
    if (!stage || std::abs(stage->transform().position().z - *restingStageZ_) < 1e-3f ||
        game_.framesStepped > slideUntil_) {
        restingStageZ_.reset();
        return false;
    }
    // Until the slide starts the stage stands still: a throw released before then lands where it aimed.
    return game_.framesStepped + kThrowFrames >= slideFrom_ + kSlideDelayFrames;
}

void ScriptedPlayer::ThrowAt(int uid) {
    // GameWorld::Throw's drag, with a look before the release: the crosshair reports the last slot it
    // overlaps, which may be a neighbour of the one aimed at; the finger then moves towards the aim.
    glm::vec2 to = game_.ScreenOfSlot(uid);
    game_.AimAt(to);
    for (int tries = 0; tries < kAimTries; ++tries) {
        const auto* selected = game_.Input().SelectedContainerItem().get();
        // Nothing selected, the right slot, or a slot without a place on the board: moving the
        // finger further would not help.
        if (!selected || selected->GetUid() == uid || !game_.Board().SlotOf(selected->GetUid())) break;
        // Moves by half the distance between the two slots on screen: wanted at x 200 and selected
        // at 240 shifts the finger by -20. After kAimTries it releases anyway, perhaps on a
        // neighbour.
        to += (game_.ScreenOfSlot(uid) - game_.ScreenOfSlot(selected->GetUid())) * 0.5f;
        game_.pointer.Move(to);
        game_.Step(5);
    }
    game_.pointer.Up();
    // The release takes effect in this frame, so the callers can compare their counters right
    // after the return.
    game_.Step();
}

// Each way out has stepped a frame, thrown or tapped. The plan goes first, and the chooser only
// gets turns the plan does not use.
void ScriptedPlayer::OnPlay() {
    if (planning_ && Sliding()) {
        game_.Step();
        return;
    }
    if (planPending_ && planning_) PlanLevel();
    if (FollowPlan()) return;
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
    // Slots missed since the board last changed are left out, so the player does not aim at the
    // same blocked one over and over.
    std::erase_if(candidates, [&](int uid) { return std::find(missed_.begin(), missed_.end(), uid) != missed_.end(); });
    if (candidates.empty() && !input.IsRangeActive()) {
        // The hammer step asks for slots beyond the normal reach: arm the range booster first.
        const auto far = chooser_.Candidates(*board, ReachNow(AimAreas::kHighAimRows), model.Level(), model.Tutorial());
        if (!far.empty() && TapIfReady(game_.PlayView()->references().ShuffleButton)) {
            waitUntil_ = game_.framesStepped + kRetryFrames;
            return;
        }
    }
    // -1 stands for no second ball, as in MatchesPlan.
    const int next = cannon->GetBackupBall() ? cannon->GetBackUpBallColorId() : -1;
    const auto choice = chooser_.Choose(*board, candidates, cannon->GetCurrentBallColorId(), next, reach);
    if (choice.uid < 0) {
        // With nothing left to choose, the missed slots are allowed again from the next turn on.
        missed_.clear();
        game_.Step();
        return;
    }
    // Compares releases and not throws, because a refused throw did reach the slot and is no miss.
    const int heard = releasesHeard_;
    ThrowAt(choice.uid);
    if (releasesHeard_ == heard) {
        // No release reached the game: the crosshair missed the slot or an overlay took the press.
        missed_.push_back(choice.uid);
        waitUntil_ = game_.framesStepped + kRetryFrames;
    }
}

}  // namespace kv::testing
