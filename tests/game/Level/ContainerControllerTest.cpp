/*
 * Builds boards in a scene and checks that slots, pieces and links agree with the rules held by
 * BoardModel. CreateBoard leaves everything alone when it refuses a record; otherwise it replaces
 * the old board, cancels its scroll tokens, kills running tweens and lays new slots under the
 * stage. Scene and rules share the same slot models, so links are read both as handles and as uids
 * and must match. What becomes of old objects and routines is checked one Step after the build.
 * The last tests go through BoardController, from a level file and from the sheet build.
 */
#include "game/Scripts/Level/ContainerController.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "engine/tween/Tweens.h"
#include "game/Scripts/Level/BoardController.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/game/BoardWorld.h"

using namespace kv::engine;
using namespace kv::quill::gametemplate::level;
using kv::testing::BoardWorld;

namespace {
std::vector<int> Filled(int column, int row, int color = 1) {
    return std::vector<int>(static_cast<std::size_t>(column * row), color);
}

// An empty handle becomes -1, the value the model uses for no link, so links read from the scene
// can be compared directly with uids.
int UidOf(const Handle<ContainerItem>& slot) { return slot ? slot->GetUid() : -1; }

// The slot's links as its scene object holds them, in the order Up, Down, LeftUp, RightUp, LeftDown, RightDown.
std::array<int, 6> SceneLinks(const ContainerItem& s) {
    return {UidOf(s.GetUpNeighbours()),      UidOf(s.GetDownNeighbours()),     UidOf(s.GetLeftUpNeighbours()),
            UidOf(s.GetRightUpNeighbours()), UidOf(s.GetLeftDownNeighbours()), UidOf(s.GetRightDownNeighbours())};
}
// Must list the links in the same order as SceneLinks, since the two arrays are compared place by
// place.
std::array<int, 6> UidLinks(const ContainerItemModel& m) {
    return {m.UpNeighbourUid,      m.DownNeighbourUid,     m.LeftUpNeighbourUid,
            m.RightUpNeighbourUid, m.LeftDownNeighbourUid, m.RightDownNeighbourUid};
}

void ExpectVec(const glm::vec3& got, const glm::vec3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
    EXPECT_NEAR(got.z, want.z, 1e-5f);
}
}  // namespace

TEST(ContainerControllerTest, TheBuildLinksEverySlotThroughItsSetters) {
    struct Case {
        int column, row, uid;
        std::array<int, 6> links;  // Up, Down, LeftUp, RightUp, LeftDown, RightDown
    };
    const Case cases[] = {
        {4, 3, 5, {9, 1, 4, 6, 0, 2}},     // odd column
        {4, 3, 6, {10, 2, 9, 11, 5, 7}},   // even column
        {4, 3, 4, {8, 0, -1, 9, -1, 5}},   // first column
        {5, 3, 7, {12, 2, 11, 13, 6, 8}},  // odd width
        {4, 3, 0, {4, -1, -1, 5, -1, 1}},  // corner
        {1, 3, 1, {2, 0, -1, -1, -1, -1}}, // one column
    };
    BoardWorld world;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << "x" << c.row << " slot " << c.uid);
        ASSERT_TRUE(world.Controller().CreateBoard(c.column, c.row, Filled(c.column, c.row), {}));
        EXPECT_EQ(SceneLinks(*world.Controller().SlotOf(c.uid)), c.links);
        // Every link of the board is written twice over: the scene object and its uid.
        for (const auto& m : *world.Controller().ContainerItemModels())
            EXPECT_EQ(SceneLinks(*m->ContainerItem), UidLinks(*m)) << "slot " << m->Uid;
    }
}

TEST(ContainerControllerTest, WidthsTenAndElevenLinkTheSameGridPlaces) {
    BoardWorld world;
    auto links = [&](int column) {
        // A lambda that returns a value cannot use ASSERT_TRUE, which returns without one, hence
        // EXPECT_TRUE.
        EXPECT_TRUE(world.Controller().CreateBoard(column, 3, Filled(column, 3), {}));
        std::vector<std::array<std::pair<int, int>, 6>> out;
        for (const auto& m : *world.Controller().ContainerItemModels()) {
            // Rows and columns are kept as plain numbers, not handles, because the next build
            // destroys these slots. Uid 14 in the board 10 wide and uid 15 in the one 11 wide both
            // become row 1, column 4.
            std::array<std::pair<int, int>, 6> places{};
            const auto uids = SceneLinks(*m->ContainerItem);
            for (std::size_t i = 0; i < 6; ++i)
                places[i] = uids[i] < 0 ? std::pair{-1, -1} : std::pair{uids[i] / column, uids[i] % column};
            out.push_back(places);
        }
        return out;
    };
    const auto narrow = links(10);
    const auto wide = links(11);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 10; ++c) {
            SCOPED_TRACE(testing::Message() << "row " << r << " column " << c);
            const auto& a = narrow[static_cast<std::size_t>(r * 10 + c)];
            const auto& b = wide[static_cast<std::size_t>(r * 11 + c)];
            for (std::size_t i = 0; i < 6; ++i) {
                // Places 3 and 5 are RightUp and RightDown. Column 9 is the last of ten but not of
                // eleven, so only there may the two widths differ.
                const bool rightLink = i == 3 || i == 5;
                if (c == 9 && rightLink)
                    EXPECT_EQ(a[i].first, -1) << "the narrower board's last column";
                else
                    EXPECT_EQ(a[i], b[i]) << "link " << i;
            }
        }
    }
}

TEST(ContainerControllerTest, AnEmptyPlaceHasNoPieceNoWallAndIsNeverLinked) {
    BoardWorld world;
    // Empty places at 4 (first column), 5 (inside) and 7 (last column).
    ASSERT_TRUE(world.Controller().CreateBoard(4, 3, {1, 1, 1, 1, -1, -1, 1, -1, 1, 1, 1, 1}, {}));
    for (const auto& m : *world.Controller().ContainerItemModels())
        for (int link : SceneLinks(*m->ContainerItem)) {
            EXPECT_NE(link, 4);
            EXPECT_NE(link, 5);
            EXPECT_NE(link, 7);
        }
    EXPECT_EQ(SceneLinks(*world.Controller().SlotOf(5)), (std::array<int, 6>{9, 1, -1, 6, 0, 2}));
    for (int uid : {4, 5, 7}) {
        SCOPED_TRACE(uid);
        const auto& model = *world.Controller().SlotOf(uid)->ItemModel();
        EXPECT_TRUE(model.IsDestroy);
        EXPECT_FALSE(model.IsLeft);
        EXPECT_FALSE(model.IsRight);
        EXPECT_TRUE(world.Controller().SlotOf(uid)->CellItemModels().empty());
        EXPECT_EQ(world.Controller().Board()->Piece(uid), nullptr);
    }
    world.Step();
    // Empty places still get a slot object, 4 * 3 = 12, while only the 12 - 3 coloured ones get a
    // piece.
    EXPECT_EQ(world.Slots().size(), 12u);
    EXPECT_EQ(world.Pieces().size(), 9u);
}

TEST(ContainerControllerTest, NineByThreeStandsOnTheStageAtTheBoardPositions) {
    BoardWorld world;
    ASSERT_TRUE(world.Controller().CreateBoard(9, 3, Filled(9, 3, 2), {}));
    const auto& models = *world.Controller().ContainerItemModels();
    ASSERT_EQ(models.size(), 27u);
    for (int uid = 0; uid < 27; ++uid) {
        const auto& m = *models[static_cast<std::size_t>(uid)];
        EXPECT_EQ(m.Uid, uid);
        EXPECT_EQ(m.ColumnNumber, uid / 9);
        EXPECT_EQ(m.ContainerItem->GetUid(), uid);
        // The rules and the scene share the slot and its piece.
        EXPECT_EQ(world.Controller().Board()->Models()[static_cast<std::size_t>(uid)].get(), &m);
        // Compared as pointers: a piece changed in the rules must be the very piece the scene
        // holds, not a copy with equal values.
        EXPECT_EQ(world.Controller().Board()->Piece(uid), m.ContainerItem->CellItemModels().at(0));
    }
    ExpectVec(world.stage->transform().position(), {0.24f, 0.0f, -0.4f});
    struct Case { int uid; glm::vec3 local; };
    for (const Case& c : {Case{13, {2.0f, 0.0f, 0.5f}}, Case{12, {1.5f, 0.0f, 0.25f}}, Case{0, {0, 0, 0}},
                          Case{26, {4.0f, 0.0f, 1.0f}}}) {
        SCOPED_TRACE(c.uid);
        ContainerItem& slot = *world.Controller().SlotOf(c.uid);
        ExpectVec(slot.transform().localPosition(), c.local);
        EXPECT_EQ(slot.transform().parent(), world.stage->Root());
        CellItem* piece = world.PieceOf(c.uid);
        ASSERT_NE(piece, nullptr);
        // Slots are placed in the stage's local space, so the stage offset is added: uid 13 ends
        // at (2.24, 0, 0.1). The plain sum holds only while the stage is neither turned nor scaled
        // and the piece sits at its slot's origin.
        ExpectVec(piece->transform().position(), c.local + glm::vec3(0.24f, 0.0f, -0.4f));
        EXPECT_EQ(piece->ItemModel()->Uid, c.uid);
        EXPECT_EQ(piece->ItemModel()->ColorId, 2);
        EXPECT_EQ(piece->sceneRefs().renderer->sharedMaterial(), world.materials->MaterialOf(2));
    }
}

TEST(ContainerControllerTest, TheBuildFitsTheStageAndStartsTheBoardsCountersAgain) {
    BoardWorld world;
    // The level has to be set before the build, which reports the start of that level.
    world.Resolve<kv::quill::game::GameModel>()->SetLevel(4);
    ContainerController& controller = world.Controller();
    controller.SetIsUseRangeBooster(true);

    ASSERT_TRUE(controller.CreateBoard(11, 2, Filled(11, 2), {}));
    EXPECT_FLOAT_EQ(world.scene.time().timeScale(), 2.5f);
    EXPECT_FALSE(controller.IsUseRangeBooster());
    EXPECT_EQ(controller.Column(), 11);
    EXPECT_EQ(controller.Row(), 2);
    ASSERT_EQ(world.publisher->calls().size(), 1u);
    EXPECT_EQ(world.publisher->calls()[0].level, 4);
    // The range booster's areas follow the width.
    EXPECT_EQ(world.crosshair->collider().get(), world.rangeBooster->sceneRefs().rangeLow[1].get());

    // The tokens are taken before the second build, since afterwards the controller hands out new
    // ones. The old pair must report cancellation and the new pair must not, or a scroll of the
    // new board would be cancelled from the start.
    auto firstDelay = controller.PlatformDelayToken();
    auto firstMove = controller.PlatformMoveToken();
    ASSERT_TRUE(controller.CreateBoard(12, 2, Filled(12, 2), {}));
    EXPECT_TRUE(firstDelay.IsCancellationRequested() && firstMove.IsCancellationRequested())
        << "the old board's scroll is cancelled";
    EXPECT_FALSE(controller.PlatformDelayToken().IsCancellationRequested());
    EXPECT_FALSE(controller.PlatformMoveToken().IsCancellationRequested());
    EXPECT_EQ(world.crosshair->collider().get(), world.rangeBooster->sceneRefs().rangeLow[1].get())
        << "a width without areas keeps the last one";

    // A new world, so that nothing chosen for widths 11 and 12 can carry over. Width 10 uses index
    // 0, where width 11 used index 1.
    BoardWorld fresh;
    ASSERT_TRUE(fresh.Controller().CreateBoard(10, 2, Filled(10, 2), {}));
    EXPECT_EQ(fresh.crosshair->collider().get(), fresh.rangeBooster->sceneRefs().rangeLow[0].get());
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(fresh.rangeBooster->sceneRefs().rangeLow[i]->gameObject().activeSelf(), i == 0);
        EXPECT_EQ(fresh.rangeBooster->sceneRefs().rangeHigh[i]->gameObject().activeSelf(), i == 0);
    }
}

TEST(ContainerControllerTest, ARebuildDestroysEveryOldSlotAndPiece) {
    BoardWorld world;
    // Uids 1 and 25 are empty, so 27 slots carry 25 pieces.
    ASSERT_TRUE(world.Controller().CreateBoard(9, 3, {1, -1, 2, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                                       1, 1, 1, 1, 1, 1, -1, 4},
                                               {}));
    world.Step();
    // Handles are kept because they turn false when their object is destroyed; the raw pointers
    // from Slots() and Pieces() could not be asked that.
    std::vector<Handle<ContainerItem>> oldSlots;
    std::vector<Handle<CellItem>> oldPieces;
    for (auto* s : world.Slots()) oldSlots.emplace_back(s);
    for (auto* p : world.Pieces()) oldPieces.emplace_back(p);
    ASSERT_EQ(oldSlots.size(), 27u);
    ASSERT_EQ(oldPieces.size(), 25u);
    // A weak pointer watches the old board without adding an owner; a shared one would keep it
    // alive and the check below could not pass.
    const std::weak_ptr<BoardModel> oldBoard = world.Controller().Board();

    ASSERT_TRUE(world.Controller().CreateBoard(4, 3, Filled(4, 3), {}));
    // The handles are checked a frame after the rebuild, so old objects may still exist when
    // CreateBoard returns.
    world.Step();
    for (const auto& s : oldSlots) EXPECT_FALSE(s);
    for (const auto& p : oldPieces) EXPECT_FALSE(p);
    EXPECT_TRUE(oldBoard.expired()) << "nothing keeps the old board alive";
    EXPECT_EQ(world.Slots().size(), 12u);
    EXPECT_EQ(world.Pieces().size(), 12u);
    EXPECT_EQ(world.stage->Root()->childCount(), 12);
}

TEST(ContainerControllerTest, ARecordTheBoardCannotShowChangesNothing) {
    kv::testing::LogCapture log;
    BoardWorld world;
    ContainerController& controller = world.Controller();
    ASSERT_TRUE(controller.CreateBoard(4, 3, Filled(4, 3), {}));
    world.Step();
    const auto board = controller.Board();
    const auto* models = &*controller.ContainerItemModels();
    const auto slots = world.Slots();
    const auto pieces = world.Pieces();
    const auto delay = controller.PlatformDelayToken();
    // A build would overwrite both values: it sets the time scale to 2.5 and puts the stage at its
    // own place. With 1.0 and (5, 0, 5) in their stead, a refusal that comes too late shows up.
    world.scene.time().SetTimeScale(1.0f);
    world.stage->transform().SetPosition({5.0f, 0.0f, 5.0f});
    // The tween lasts 10 s, far longer than the one frame below, so if it is inactive afterwards
    // it was killed.
    auto tween = tween::Tweens(world.scene).DOMoveX(world.cannon->transform(), 3.0f, 10.0f);
    const auto reports = world.publisher->calls().size();

    struct Case { const char* what; int column, row; std::vector<int> ids; };
    // A grid of nothing but -1 is one that BoardModel::Create accepts, as the scroll tests show,
    // and colour 8 fails for want of a material. Refusing these takes more than the grid's own
    // rules, and it has to happen before the old board is touched.
    const Case cases[] = {
        {"too few ids", 4, 3, std::vector<int>(11, 1)},
        {"a colour without a material", 2, 1, {1, 8}},
        {"an id below -1", 2, 1, {1, -2}},
        {"no rows", 4, 0, {}},
        {"no coloured place", 2, 1, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(controller.CreateBoard(c.column, c.row, c.ids, {}));
    }
    // One frame runs before the comparison, so a destruction that was only put off would show too.
    world.Step();
    EXPECT_EQ(controller.Board(), board);
    EXPECT_EQ(&*controller.ContainerItemModels(), models);
    EXPECT_EQ(world.Slots(), slots);
    EXPECT_EQ(world.Pieces(), pieces);
    EXPECT_FALSE(delay.IsCancellationRequested());
    EXPECT_FLOAT_EQ(world.scene.time().timeScale(), 1.0f);
    ExpectVec(world.stage->transform().position(), {5.0f, 0.0f, 5.0f});
    EXPECT_TRUE(tween.IsActive()) << "no tween was killed";
    EXPECT_EQ(world.publisher->calls().size(), reports) << "no level start was reported";
    EXPECT_EQ(log.errors().size(), 5u) << "each refusal says why";
}

TEST(ContainerControllerTest, RoutinesWaitingOnKilledTweensGoOnAtTheNextUpdateNotInsideTheBuild) {
    BoardWorld world;
    ContainerController& controller = world.Controller();
    ASSERT_TRUE(controller.CreateBoard(9, 3, Filled(9, 3), {}));
    auto& sound = *world.Resolve<SoundController>();
    // Landing in the piece's own column: no wait, so it is already inside its pulse.
    auto recolour = world.PieceOf(4)->ColoredAnimationWithUid(0.2f, 0.35f, 9, 4, sound, 3, world.materials->MaterialOf(3));
    auto slide = world.stage->Move(1.5f, 2.0f);
    world.Step();
    ASSERT_FALSE(recolour.IsCompleted());
    ASSERT_FALSE(slide.IsCompleted());

    ASSERT_TRUE(controller.CreateBoard(9, 3, Filled(9, 3), {}));
    // A routine that went on inside CreateBoard would run an old piece's code while the board is
    // half replaced. Its completion therefore has to wait for the next Step.
    EXPECT_FALSE(recolour.IsCompleted());
    EXPECT_FALSE(slide.IsCompleted());
    world.Step();
    EXPECT_TRUE(recolour.IsCompleted());
    EXPECT_FALSE(recolour.IsFaulted()) << "the old piece's routine ends quietly";
    EXPECT_TRUE(slide.IsCompleted());
    EXPECT_FALSE(slide.IsFaulted());
    // The slide stopped where it was; the new board's stage starts again from its own place.
    ExpectVec(world.stage->transform().position(), {0.24f, 0.0f, -0.4f});
}

TEST(ContainerControllerTest, TheBoardOfALevelFile) {
    kv::testing::TempDir data;
    // 9 x 4, one empty place per row, colours 0 to 5.
    data.Write("LevelDatas/LevelData_0003.json",
               R"({"BallCount":20,"Column":9,"Row":4,"BallDataList":[)"
               R"(0,1,2,3,4,5,0,1,-1,)"
               R"(5,4,3,-1,1,0,5,4,3,)"
               R"(-1,2,2,2,3,3,3,4,4,)"
               R"(1,1,1,1,1,1,1,1,-1]})");
    BoardWorld world;
    // The data path has to be set before GetLevelData, which looks there for the file. Level 3
    // matches the number 0003 in the file name.
    world.scene.app().SetDataPath(data.path());
    auto model = world.Resolve<kv::quill::game::GameModel>();
    model->SetLevel(3);
    const auto record = model->GetLevelData(3);
    ASSERT_TRUE(record.has_value());
    auto boards = world.Resolve<BoardController>();
    ASSERT_TRUE(boards->PrepareBoard(record->Column, record->Row, *record->BallDataList, {}));
    world.Step();

    const auto slots = world.Slots();
    ASSERT_EQ(slots.size(), 36u);
    // The four -1 entries are uids 8, 12, 18 and 35, so 36 slots carry 32 pieces.
    EXPECT_EQ(world.Pieces().size(), 32u);
    const glm::vec3 stage = world.stage->transform().position();
    // Relies on Slots() giving the slots in uid order, so that the index serves as uid. Index 12
    // is row 1, column 3, so its slot is at (1.5, 0, 0.25), and it has no piece.
    for (std::size_t uid = 0; uid < slots.size(); ++uid) {
        SCOPED_TRACE(uid);
        const int c = static_cast<int>(uid % 9), r = static_cast<int>(uid / 9);
        const glm::vec3 place = BoardModel::SlotPosition(c, r);
        ExpectVec(slots[uid]->transform().localPosition(), place);
        const int colour = (*record->BallDataList)[uid];
        if (colour == -1) {
            EXPECT_TRUE(slots[uid]->CellItemModels().empty());
            continue;
        }
        CellItem* piece = slots[uid]->CellItemModels().at(0)->CellItem.get();
        ASSERT_NE(piece, nullptr);
        ExpectVec(piece->transform().position(), stage + place);
        EXPECT_EQ(piece->GetColorId(), colour);
        EXPECT_EQ(piece->sceneRefs().renderer->sharedMaterial(), world.materials->MaterialOf(colour));
    }
}

TEST(ContainerControllerTest, TheSheetBuildLaysAnUnlinkedGridOfColourZero) {
    BoardWorld world;
    // The sheet build below brings no grid of its own and takes its size from this board, so this
    // build has to come first.
    ASSERT_TRUE(world.Controller().CreateBoard(4, 3, Filled(4, 3, 2), {}));
    world.Resolve<BoardController>()->PrepareBoard({}, {}, 0, 0);
    world.Step();
    // There is no rules model after the sheet build, so code that asks for Board() has to allow
    // for null.
    EXPECT_EQ(world.Controller().Board(), nullptr);
    const auto& models = *world.Controller().ContainerItemModels();
    ASSERT_EQ(models.size(), 12u);  // the last board's size
    EXPECT_EQ(world.Slots().size(), 500u) << "the rest of the pool stays hidden";
    EXPECT_EQ(world.Pieces().size(), 12u);
    for (const auto& m : models) {
        // Unlike CreateBoard, this build sets no links, and ColumnNumber stays 0 instead of
        // holding the row.
        EXPECT_EQ(SceneLinks(*m->ContainerItem), (std::array<int, 6>{-1, -1, -1, -1, -1, -1}));
        EXPECT_EQ(m->ContainerItem->CellItemModels().at(0)->ColorId, 0);
        EXPECT_EQ(m->ColumnNumber, 0);
    }
    // Positions still follow the grid: index 5 in a board 4 wide is row 1, column 1, at (0.5, 0,
    // 0.25).
    ExpectVec(models[5]->ContainerItem->transform().localPosition(), BoardModel::SlotPosition(1, 1));
}
