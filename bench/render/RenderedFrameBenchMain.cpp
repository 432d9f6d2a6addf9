// The real game in a real window, brought to one of its fixed screens and measured there.
//   quill_render_bench --scene tutorial|level3|success|drag|warning [--width W] [--height H] [--frames N]
//                      [--rest SECONDS] [--content FILE] [--screenshot PNG] [--prefs FILE]
// tutorial is a first start; level3 is level 3 once its board has settled; success is the success screen
// after the tutorial won by a scripted finger (its three steps), once the popup's entrance is over; drag is
// level 3 with a finger held down from the cannon and sweeping across the board, so the aim line, the
// crosshair and the cannon move every frame; warning is level 3 with five moves left, its low-moves
// warning looping beside the cannon.
// With --frames it draws every frame in full, unchanged or not, and prints the CPU time per frame of the
// whole process, from the difference between a frame shortly after the screen was reached (its first
// frames in the window upload and compile what it draws) and N frames later, and the frames per second
// over the same stretch. With --rest it leaves the screen alone for two seconds and prints the share of
// one core the process used over the next SECONDS, the frames drawn as the game draws them. Either way it
// prints the frames presented in that stretch.
// --content writes what the frame holds in screen pixels, for the floor program to draw the same.
// Prints "key value" lines; exit 0, 1 on a failed start, 2 on bad usage.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/backend/sdl/GlMeshRenderer.h"
#include "engine/backend/sdl/GlUiRenderer.h"
#include "engine/backend/sdl/SdlApp.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/prefs/SqlitePlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "game/Scene/GamePlatform.h"
#include "game/Scene/GameScene.h"
#include "engine/backend/headless/RecordingRenderBackend.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/input/TouchManager.h"
#include "engine/render/Camera.h"
#include "engine/messaging/IPublisher.h"
#include "game/Scripts/Events/DecreaseMoveCountEvent.h"
#include "game/Scripts/Level/ContainerController.h"
#include "game/Scripts/Managers/InputManager.h"
#include "game/Scripts/Objects/ThrowBall.h"
#include "game/Scripts/LifeTimeScope/GameLifeTime.h"
#include "game/Scripts/Presenters/SuccessPresenter.h"
#include "render/FrameContent.h"
#include "render/ProcessUsage.h"

namespace {

using namespace kv;
using namespace kv::quill;
using Clock = std::chrono::steady_clock;
constexpr std::int32_t kSeed = 1234;

enum class Screen { Tutorial, Level3, Success, Drag, Warning };

bool OnLevel3(Screen s) { return s == Screen::Level3 || s == Screen::Drag || s == Screen::Warning; }

struct Options {
    Screen screen = Screen::Tutorial;
    int width = 540, height = 960;
    std::optional<int> frames;
    std::optional<double> rest;
    std::string content, screenshot, prefs;
};

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Brings the game to its screen, then measures; quits the app when done.
class BenchDriver final : public engine::ComponentT<BenchDriver> {
public:
    const Options* options = nullptr;
    engine::backend::sdl::SdlApp* app = nullptr;
    gametemplate::LifeTimeScope::GameLifeTime* scope = nullptr;
    engine::Handle<gametemplate::Objects::ThrowBall> throwBall;

protected:
    void Update() override {
        const auto now = Clock::now();
        auto* rs = gameObject().scene().GetSystem<engine::render::RenderSystem>();
        if (!started_) {
            started_ = now;
            // Reaching the screen plays out undrawn, so its frames keep the pace they have on any machine.
            drawing_ = rs->backend();
            rs->SetBackend(std::make_shared<engine::headless::RecordingRenderBackend>());
        }
        const double since = Seconds(now - *started_);
        if (sweeping_) Sweep();
        switch (phase_) {
            case Phase::Reach:
                // The board builds and settles, the tutorial's first step appears.
                if (since < kSettleSeconds) return;
                if (options->screen == Screen::Success) {
                    phase_ = Phase::Play;
                    return;
                }
                if (options->screen == Screen::Drag) {
                    phase_ = Phase::Press;
                    return;
                }
                if (options->screen == Screen::Warning) {
                    // The move a throw would use: the counter drops to five and its warning starts.
                    scope->container()->Resolve<engine::messaging::IPublisher<gametemplate::events::DecreaseMoveCountEvent>>()->Publish({});
                    phase_ = Phase::Entrance;
                    phaseFrom_ = now;
                    return;
                }
                Begin();
                return;
            case Phase::Press:
                if (Press()) Begin();
                return;
            case Phase::Play:
                if (Play(now)) {
                    phase_ = Phase::Entrance;
                    phaseFrom_ = now;
                }
                return;
            case Phase::Entrance: {
                // The popup's entrance, or the warning's first spots spreading out.
                if (options->screen == Screen::Success && !scope->container()->Resolve<game::Menu::SuccessPresenter>()->IsAlreadyOpened())
                    phaseFrom_ = now;
                if (Seconds(now - phaseFrom_) < kEntranceSeconds) return;
                Begin();
                return;
            }
            case Phase::Warm: return Warm(now);
            case Phase::Quiet:
                if (Seconds(now - phaseFrom_) < kQuietSeconds) return;
                StartMeasuring(now);
                return;
            case Phase::Measure:
                ++frames_;
                if (options->frames && frames_ >= *options->frames) return Finish(now);
                if (options->rest && Seconds(now - phaseFrom_) >= *options->rest) return Finish(now);
                return;
            case Phase::Done: return;
        }
    }

private:
    enum class Phase { Reach, Play, Press, Entrance, Warm, Quiet, Measure, Done };
    static constexpr double kSettleSeconds = 3.0, kEntranceSeconds = 2.0, kQuietSeconds = 2.0;
    static constexpr int kWarmFrames = 5;
    // The tutorial's three steps, one slot of each step's group; a drag's parts in frames and seconds.
    static constexpr int kTutorialThrows[] = {4, 0, 6};
    static constexpr int kDragFrames = 10, kHoldFrames = 15;
    static constexpr double kHoldSeconds = 0.5;
    // The sweep over level 3's board: about a middle row, across it and a few rows up and down, with
    // periods (in frames) that make no two frames alike for thousands of frames.
    static constexpr int kSweepRow = 8, kColumns = 9, kSweepRows = 2;
    static constexpr double kSweepAcross = 151.0, kSweepUpDown = 97.0;

    // The drag's finger: down on the cannon, then to where the sweep starts. True once it is there.
    bool Press() {
        if (!pointer_) pointer_.emplace(gameObject().scene().GetSystem<engine::input::TouchManager>()->source());
        if (throwFrame_ == 0) {
            if (!scope->container()->Resolve<gametemplate::managers::InputManager>()->IsInputActive()) return false;
            from_ = ScreenOf(throwBall->transform().position());
            pointer_->Down(from_);
            throwFrame_ = 1;
            return false;
        }
        const glm::vec2 start = SweepAt(0);
        pointer_->Move(from_ + (start - from_) * (static_cast<float>(throwFrame_) / kDragFrames));
        if (++throwFrame_ <= kDragFrames) return false;
        sweeping_ = true;
        return true;
    }

    glm::vec2 SweepAt(int frame) const {
        auto board = scope->container()->Resolve<gametemplate::level::ContainerController>();
        const auto slot = [&](int row, int column) { return ScreenOf(board->SlotOf(row * kColumns + column)->transform().position()); };
        const glm::vec2 left = slot(kSweepRow, 0), right = slot(kSweepRow, kColumns - 1);
        const glm::vec2 up = slot(kSweepRow + kSweepRows, kColumns / 2), down = slot(kSweepRow - kSweepRows, kColumns / 2);
        const double t = frame * 2.0 * 3.14159265358979;
        const float across = static_cast<float>(std::sin(t / kSweepAcross)), upDown = static_cast<float>(std::sin(t / kSweepUpDown));
        return (left + right) * 0.5f + (right - left) * (0.5f * across) + (up - down) * (0.5f * upDown);
    }
    void Sweep() { pointer_->Move(SweepAt(++sweepFrame_)); }

    void StartMeasuring(Clock::time_point now) {
        phase_ = Phase::Measure;
        phaseFrom_ = now;
        cpuFrom_ = bench::ProcessUsage::CpuSeconds();
        presentedFrom_ = app->presentedFrames();
        partialFrom_ = app->renderer()->partialFrames();
        inPartFrom_ = app->presentedInPart();
    }

    glm::vec2 ScreenOf(const glm::vec3& world) const {
        const glm::vec3 p = engine::render::Camera::Main(gameObject().scene())->WorldToScreenPoint(world);
        return {p.x, p.y};
    }

    // One frame of the scripted finger: press on the cannon, drag to the step's slot, hold, lift, and wait
    // for input to come back. True once the last throw is made.
    bool Play(Clock::time_point now) {
        if (waitFrames_ > 0) {
            --waitFrames_;
            return false;
        }
        // The finger goes where a touch screen's would, into the pointer stream the touch manager reads.
        if (!pointer_) pointer_.emplace(gameObject().scene().GetSystem<engine::input::TouchManager>()->source());
        auto input = scope->container()->Resolve<gametemplate::managers::InputManager>();
        auto board = scope->container()->Resolve<gametemplate::level::ContainerController>();
        if (throwFrame_ == 0) {
            if (throwIndex_ == std::size(kTutorialThrows)) return true;  // the entrance waits for the popup
            if (!input->IsInputActive()) return false;
            from_ = ScreenOf(throwBall->transform().position());
            to_ = ScreenOf(board->SlotOf(kTutorialThrows[throwIndex_])->transform().position());
            pointer_->Down(from_);
            throwFrame_ = 1;
            return false;
        }
        if (throwFrame_ <= kDragFrames) {
            pointer_->Move(from_ + (to_ - from_) * (static_cast<float>(throwFrame_) / kDragFrames));
            if (++throwFrame_ > kDragFrames) holdFrom_ = now;
            return false;
        }
        if (++throwFrame_ < kDragFrames + kHoldFrames || Seconds(now - holdFrom_) < kHoldSeconds) return false;
        pointer_->Up();
        throwFrame_ = 0;
        ++throwIndex_;
        waitFrames_ = 2;  // the release reaches the game before input is asked again
        return false;
    }

    void Begin() {
        auto* rs = gameObject().scene().GetSystem<engine::render::RenderSystem>();
        rs->SetBackend(drawing_);
        if (!options->content.empty()) {
            std::ofstream out(options->content);
            bench::FrameContent::Of(rs->BuildFrame(gameObject().scene())).Write(out);
        }
        phase_ = Phase::Warm;
        warmFrames_ = 0;
    }

    // The screen was reached undrawn, so the window's first frames upload its meshes and glyphs and have
    // the rasterizer compile its shaders: a cost paid once when a screen first shows, not each frame.
    void Warm(Clock::time_point now) {
        if (++warmFrames_ < kWarmFrames) return;
        phaseFrom_ = now;
        if (options->rest) {
            phase_ = Phase::Quiet;  // no input for a while before the figure
            return;
        }
        StartMeasuring(now);
    }

    void Finish(Clock::time_point now) {
        const double cpu = bench::ProcessUsage::CpuSeconds() - cpuFrom_, wall = Seconds(now - phaseFrom_);
        if (options->frames) {
            std::printf("cpu_ms_per_frame %.3f\n", cpu * 1e3 / frames_);
            std::printf("fps %.2f\n", wall > 0.0 ? frames_ / wall : 0.0);
        }
        if (options->rest) std::printf("cpu_share %.4f\n", wall > 0.0 ? cpu / wall : 0.0);
        std::printf("frames %d\n", frames_);
        // Every frame of the stretch was drawn and shown when this equals frames (a frame that looks like
        // the last is not drawn again unless every frame is drawn).
        std::printf("presented_frames %lld\n", static_cast<long long>(app->presentedFrames() - presentedFrom_));
        // Of them, those drawn only where they changed.
        std::printf("partial_frames %lld\n", static_cast<long long>(app->renderer()->partialFrames() - partialFrom_));
        // And those the window was sent only where they changed.
        std::printf("presented_in_part %lld\n", static_cast<long long>(app->presentedInPart() - inPartFrom_));
        std::printf("wall_s %.3f\n", wall);
        std::printf("peak_rss_kb %ld\n", bench::ProcessUsage::PeakRssKb());
        std::printf("renderer %s\n", app->window().rendererName().c_str());
        const auto& meshes = app->renderer()->meshes().counts();
        const auto& ui = app->renderer()->ui().counts();
        std::printf("draw_calls_world_meshes %d\ndraw_calls_ui %d\n", meshes.drawCalls, ui.drawCalls);
        std::printf("present_waits_for_display %d\n", app->window().presentWaitsForDisplay() ? 1 : 0);
        std::fflush(stdout);
        phase_ = Phase::Done;
        app->Quit();
    }

    Phase phase_ = Phase::Reach;
    std::shared_ptr<engine::render::IRenderBackend> drawing_;
    std::optional<engine::input::ScriptedPointer> pointer_;
    std::size_t throwIndex_ = 0;
    int throwFrame_ = 0, waitFrames_ = 0, warmFrames_ = 0;
    glm::vec2 from_{0.0f}, to_{0.0f};
    Clock::time_point holdFrom_;
    std::optional<Clock::time_point> started_;
    Clock::time_point entranceFrom_, phaseFrom_;
    double cpuFrom_ = 0.0;
    std::int64_t presentedFrom_ = 0, partialFrom_ = 0, inPartFrom_ = 0;
    int frames_ = 0, sweepFrame_ = 0;
    bool sweeping_ = false;
};

int Positive(const std::string& flag, const std::string& text) {
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || value <= 0) throw std::invalid_argument(flag + " needs a positive whole number, not '" + text + "'");
    return value;
}

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) throw std::invalid_argument(flag + " needs a value");
        const std::string value = argv[++i];
        if (flag == "--scene") {
            if (value == "tutorial") o.screen = Screen::Tutorial;
            else if (value == "level3") o.screen = Screen::Level3;
            else if (value == "success") o.screen = Screen::Success;
            else if (value == "drag") o.screen = Screen::Drag;
            else if (value == "warning") o.screen = Screen::Warning;
            else throw std::invalid_argument("--scene is tutorial, level3, success, drag or warning, not '" + value + "'");
        } else if (flag == "--width") o.width = Positive(flag, value);
        else if (flag == "--height") o.height = Positive(flag, value);
        else if (flag == "--frames") o.frames = Positive(flag, value);
        else if (flag == "--rest") o.rest = Positive(flag, value);
        else if (flag == "--content") o.content = value;
        else if (flag == "--screenshot") o.screenshot = value;
        else if (flag == "--prefs") o.prefs = value;
        else throw std::invalid_argument("unknown option " + flag);
    }
    if (o.frames.has_value() == o.rest.has_value()) throw std::invalid_argument("give one of --frames and --rest");
    if (o.prefs.empty()) throw std::invalid_argument("--prefs names a file the run may overwrite");
    return o;
}

int Run(const Options& o) {
    // A store of its own each run: the file and what the journal keeps beside it.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(o.prefs + suffix);
    if (OnLevel3(o.screen)) {
        engine::prefs::SqlitePlayerPrefs prefs(o.prefs);
        prefs.SetInt("Level", 3);
    }
    engine::backend::sdl::SdlAppOptions appOptions;
    appOptions.window.width = o.width;
    appOptions.window.height = o.height;
    appOptions.window.resizable = false;
    if (!o.screenshot.empty()) appOptions.screenshot = std::filesystem::path(o.screenshot);
    appOptions.drawUnchangedFrames = o.frames.has_value();
    engine::backend::sdl::SdlApp app(std::move(appOptions));
    engine::Scene scene;
    app.Attach(scene);
    engine::Random::Global().InitState(kSeed);  // the same balls every run, so the scripted throws win
    game::scene::GamePlatform::Provide(scene, o.prefs, std::filesystem::path(o.prefs).replace_extension(".analytics"),
                                       app.haptics());
    auto refs = game::scene::GameScene::Build(scene, scene.app().dataPath());
    const auto throwBall = refs.throwBall;
    auto& scope = scene.CreateObject("GameLifeTime").AddComponent<gametemplate::LifeTimeScope::GameLifeTime>(std::move(refs));
    auto& driver = scene.CreateObject("BenchDriver").AddComponent<BenchDriver>();
    driver.options = &o;
    driver.app = &app;
    driver.scope = &scope;
    driver.throwBall = throwBall;
    return app.Run(scene);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        options = Parse(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quill_render_bench: %s\n", e.what());
        std::fprintf(stderr,
                     "usage: quill_render_bench --scene tutorial|level3|success|drag|warning --prefs FILE (--frames N | --rest S) "
                     "[--width W] [--height H] [--content FILE] [--screenshot PNG]\n");
        return 2;
    }
    try {
        return Run(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quill_render_bench: %s\n", e.what());
    }
    return 1;
}
