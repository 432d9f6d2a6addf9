/*
 * Drives the level editor's screen with simulated presses and compares what comes out: the grid's
 * colour ids, the status line and the text of the level file. A typical test fills the inputs,
 * presses Create or Load for a grid, paints places, presses Save and reads the file back from a
 * fresh temp folder. Save joins two sources: the numbers are taken from the inputs as they read at
 * that moment, the ids from the grid as it was last created, loaded or painted. So the two can
 * disagree, and the tests separate what Save refuses, writing nothing, from what it writes with a
 * note on how the game will treat it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/prefs/HeldPlayerPrefs.h"
#include "engine/prefs/InMemoryPlayerPrefs.h"
#include "engine/prefs/SqlitePlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/Scene/ColorMaterials.h"
#include "game/Scripts/LevelEditor/EditorBallButton.h"
#include "game/Scripts/Models/GameModel.h"
#include "tests/game/Scripts/LevelEditor/EditorWorld.h"

using kv::engine::render::Color;
using kv::engine::ui::Image;
using kv::quill::game::GameModel;
using kv::quill::game::WrapperLevelData;
using kv::quill::gametemplate::levelEditor::EditorBallButton;
using kv::quill::gametemplate::levelEditor::LevelEditorScreen;
using kv::quill::gametemplate::levelEditor::test::EditorWorld;
using kv::testing::TempDir;

namespace {
// The colour the place shows, read from its Image. It is checked apart from GetColorId, because an
// id can be right while the picture was not refreshed.
Color ColourOf(const EditorBallButton& place) { return place.gameObject().GetComponent<Image>()->color(); }
}  // namespace

// Places are numbered row by row, k = row * columns + column. Their centres are at x = 45 *
// (column + 1) and y = 45 * (row + 2), less 22.5 in odd columns. Place 4 of this grid is row 1,
// column 1: x = 90, y = 135 - 22.5 = 112.5.
TEST(LevelEditor, ThreeByTwoGridIsStaggeredRowByRow) {
    EditorWorld w;
    w.Fill("1", "3", "2", "10");
    w.Press(w.editor->CreateLevelButton);

    const std::vector<glm::vec2> expected = {{45, 90}, {90, 67.5}, {135, 90}, {45, 135}, {90, 112.5}, {135, 135}};
    ASSERT_EQ(w.editor->EditorBallButtons.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const EditorBallButton& place = *w.editor->EditorBallButtons[k];
        const auto* rect = place.gameObject().GetComponent<kv::engine::ui::RectTransform>();
        EXPECT_EQ(rect->anchoredPosition(), expected[k]) << "place " << k;
        // At 113 units a side and a step of 45 neighbours overlap in layout units, which is why a
        // click has to be settled by the nearest centre.
        EXPECT_EQ(rect->sizeDelta(), glm::vec2(113, 113));
        // The parent matters for clicks as well: GridPoint turns a layout position into a screen
        // point through LevelItemRoot's transform.
        EXPECT_EQ(place.gameObject().parent(), &w.editor->LevelItemRoot->gameObject());
        EXPECT_EQ(place.GetColorId(), -1);
        EXPECT_EQ(ColourOf(place), LevelEditorScreen::kEmptyColor);
    }
    EXPECT_EQ(w.editor->status(), "Created a grid of 3 columns by 2 rows");
}

TEST(LevelEditor, CreateOverAGridKeepsTheInputsAndClearEmptiesOnlyTheSizes) {
    EditorWorld w;
    w.Fill("4", "3", "2", "10");
    w.Press(w.editor->CreateLevelButton);
    // Type goes through the router by click, backspace and keys, while Fill sets the text
    // directly. Here the sizes change as a designer would change them, with the old 3 by 2 grid
    // still standing.
    w.Type(w.editor->ColumnInputField, "2");
    w.Type(w.editor->RowInputField, "4");
    w.Press(w.editor->CreateLevelButton);
    w.Frame();

    EXPECT_EQ(w.editor->EditorBallButtons.size(), 8u);
    // Counting the root's children as well as the editor's list catches places dropped from the
    // list but left in the scene: the six old ones beside the eight new would make 14.
    EXPECT_EQ(w.editor->LevelItemRoot->gameObject().children().size(), 8u);  // the old places are gone
    EXPECT_EQ(w.editor->levelInputField->text(), "4");
    EXPECT_EQ(w.editor->ColumnInputField->text(), "2");
    EXPECT_EQ(w.editor->RowInputField->text(), "4");
    EXPECT_EQ(w.editor->BallCountInputField->text(), "10");
    // Place 7 is row 3, column 1 of the 2 by 4 grid (3 * 2 + 1), so its colour must come out as
    // the last id in the file.
    w.PaintPlace(7);
    w.Press(w.editor->SaveLevelButton);
    EXPECT_EQ(TempDir::Read(w.LevelFile("LevelData_0004.json")),
              R"({"BallCount":10,"Column":2,"Row":4,"BallDataList":[-1,-1,-1,-1,-1,-1,-1,0]})");

    // Clear empties Moves along with the two sizes. Level stays, so that Load can be pressed
    // straight afterwards for the same file.
    w.Press(w.editor->ClearLevelButton);
    EXPECT_TRUE(w.editor->EditorBallButtons.empty());
    EXPECT_EQ(w.editor->levelInputField->text(), "4");
    EXPECT_EQ(w.editor->ColumnInputField->text(), "");
    EXPECT_EQ(w.editor->RowInputField->text(), "");
    EXPECT_EQ(w.editor->BallCountInputField->text(), "");

    // On an empty editor Clear leaves the inputs alone.
    w.Fill("4", "5", "5", "3");
    w.Press(w.editor->ClearLevelButton);
    EXPECT_EQ(w.editor->ColumnInputField->text(), "5");
    EXPECT_EQ(w.editor->status(), "Clear: the grid is already empty");
}

// The brush is colour 0 before anything is picked. Picking changes only the brush; a place changes
// when it is clicked itself.
TEST(LevelEditor, FirstClickPaintsColourZeroThenThePaletteChoosesTheBrush) {
    EditorWorld w;
    w.Fill("1", "3", "2", "10");
    w.Press(w.editor->CreateLevelButton);
    w.PaintPlace(0);
    EXPECT_EQ(w.editor->EditorBallButtons[0]->GetColorId(), 0);
    EXPECT_EQ(ColourOf(*w.editor->EditorBallButtons[0]), EditorWorld::kRed);

    ASSERT_EQ(w.editor->EditorColorButtons.size(), 4u);  // three colours and the eraser
    // A palette button's index is the id it paints, so 2 gives blue. The eraser comes after the
    // last colour, at index 3 here, and paints -1.
    w.PickColour(2);
    w.PaintPlace(4);
    EXPECT_EQ(w.editor->EditorBallButtons[4]->GetColorId(), 2);
    EXPECT_EQ(ColourOf(*w.editor->EditorBallButtons[4]), EditorWorld::kBlue);

    w.PickColour(3);  // the eraser
    w.PaintPlace(0);
    EXPECT_EQ(w.editor->EditorBallButtons[0]->GetColorId(), -1);
    EXPECT_EQ(ColourOf(*w.editor->EditorBallButtons[0]), LevelEditorScreen::kEmptyColor);
    // The whole list is compared, so a click that also touched a neighbour would show.
    EXPECT_EQ(w.Ids(), (std::vector<int>{-1, -1, -1, -1, 2, -1}));
}

TEST(LevelEditor, AClickGoesToThePlaceWhoseCentreIsNearest) {
    // Places drawn at their full 113 units overlap at a step of 45, so a press lies on several; the last
    // drawn is not always the one meant. The screen draws them smaller; the rule holds at any size.
    struct Case {
        glm::vec2 layoutPoint;
        int place;  // -1: no place takes it
    };
    // The closest call is (112, 101): 22 and 11.5 from the centre of place 4, about 24.8 away,
    // against 23 and 11 from place 2, about 25.5. For (80, 75) the centre of place 1 is 12.5 away
    // and that of place 4 about 38.8, so drawing order must not decide. The outermost square ends
    // at 135 + 56.5 = 191.5, which leaves (300, 300) on no place.
    const Case cases[] = {
        {{45, 90}, 0},     {{90, 67.5}, 1},  {{135, 135}, 5},  // centres, though later places cover them
        {{60, 95}, 0},                                          // on 3 and 4 too, nearest 0
        {{80, 75}, 1},                                          // on 4 too, which is drawn on top
        {{120, 120}, 5},   {{112, 101}, 4},
        {{300, 300}, -1},                                       // beside the grid
    };
    for (const Case& c : cases) {
        EditorWorld w;
        // Done before Create, so that the places are made from a template at full scale and really
        // overlap.
        w.editor->LevelItemTemplateButton->transform().SetLocalScale(glm::vec3(1.0f));
        w.Fill("1", "3", "2", "10");
        w.Press(w.editor->CreateLevelButton);
        w.Tap(w.GridPoint(c.layoutPoint));
        std::vector<int> expected(6, -1);
        // An unpicked brush paints 0, so the one 0 among the -1 ids marks the place that took the
        // click. For -1 the list stays empty of colour.
        if (c.place >= 0) expected[static_cast<std::size_t>(c.place)] = 0;
        EXPECT_EQ(w.Ids(), expected) << "at " << c.layoutPoint.x << ", " << c.layoutPoint.y;
    }
}

TEST(LevelEditor, SaveLoadSaveIsByteIdenticalAndTheGameReadsTheSameRecord) {
    // One and two digit numbers, to check the padding of the file name: 0001, 0007 and 0052.
    for (int level : {1, 7, 52}) {
        EditorWorld w;
        w.Fill(std::to_string(level), "3", "2", "12");
        w.Press(w.editor->CreateLevelButton);
        w.PaintPlace(0);
        w.PickColour(1);
        w.PaintPlace(3);
        // The brush stays on colour 1 after the first place, so places 3 and 4 both get it without
        // another pick.
        w.PaintPlace(4);
        w.Press(w.editor->SaveLevelButton);
        const auto file = w.LevelFile("LevelData_" + kv::quill::game::LevelNumberFormat::FourDigits(level) + ".json");
        const std::string first = TempDir::Read(file);
        EXPECT_EQ(first, R"({"BallCount":12,"Column":3,"Row":2,"BallDataList":[0,-1,-1,1,1,-1]})");
        // The missing platform for 3 columns is only a remark; the level has been written, and the
        // line ends with the file's path.
        EXPECT_EQ(w.editor->status(), "Saved level " + std::to_string(level) +
                                          "; the stage has no platform for 3 columns (it has one for 9, 11, 13 and "
                                          "15): the board is drawn without its plate and walls (" +
                                          file.string() + ")");

        // The grid is emptied first, so the ids checked below can only have come from the file.
        // The level number survives Clear and tells Load which file to open.
        w.Press(w.editor->ClearLevelButton);
        w.Press(w.editor->LoadLevelButton);
        EXPECT_EQ(w.Ids(), (std::vector<int>{0, -1, -1, 1, 1, -1}));
        EXPECT_EQ(ColourOf(*w.editor->EditorBallButtons[3]), EditorWorld::kGreen);
        EXPECT_EQ(ColourOf(*w.editor->EditorBallButtons[1]), LevelEditorScreen::kEmptyColor);
        EXPECT_EQ(w.editor->ColumnInputField->text(), "3");
        EXPECT_EQ(w.editor->RowInputField->text(), "2");
        EXPECT_EQ(w.editor->BallCountInputField->text(), "12");
        w.Press(w.editor->SaveLevelButton);
        // The text is compared whole, so a change in key order, spacing or number format fails as
        // much as a changed id.
        EXPECT_EQ(TempDir::Read(file), first);

        // The game's own lookup finds the same record in the same folder.
        kv::engine::prefs::InMemoryPlayerPrefs prefs;
        GameModel model;
        kv::engine::prefs::HeldPlayerPrefs held(prefs);
        model.Construct(held, w.scene.app());
        model.SetLevel(level);
        const auto record = model.GetLevelData(level);
        ASSERT_TRUE(record) << level;
        // The record is listed in the file's order: moves, columns, rows, then the ids. For this
        // grid that is 12, 3, 2.
        EXPECT_EQ(*record, (WrapperLevelData{12, 3, 2, std::vector<int>{0, -1, -1, 1, 1, -1}}));
        EXPECT_EQ(w.editor->GetLevelData(level), record);
    }
}

// The editor opens what the game would pass over, so it can be mended, and Save writes back what the
// designer has (the same ids, -1 everywhere included), saying what the game will make of it.
TEST(LevelEditor, WhatTheGamePassesOverIsLoadedAndSavedBackWithAWarning) {
    struct Case {
        const char* what;
        std::string text;
        int unknown;  // places shown in the fallback colour
        const char* says;
    };
    // In the first row 9 and -7 are neither a palette index (0 to 2) nor the empty mark -1, so two
    // places show the fallback colour, while 2 is plain blue. The status line names only the first
    // of them, place 0. The last row is playable and draws just the remark about its width.
    const Case cases[] = {
        {"colour ids past the palette", R"({"BallCount":5,"Column":2,"Row":2,"BallDataList":[9,-1,2,-7]})", 2,
         "Saved level 3; the game will pass it over: place 0 holds colour 9 but only 3 colours exist"},
        {"every place empty", R"({"BallCount":5,"Column":2,"Row":1,"BallDataList":[-1,-1]})", 0,
         "Saved level 3; the game will pass it over: no place holds a colour"},
        {"no rows yet", R"({"BallCount":3,"Column":3,"Row":0,"BallDataList":[]})", 0,
         "Saved level 3; the game will pass it over: the grid is 0 rows by 3 columns"},
        {"a width without a platform", R"({"BallCount":3,"Column":2,"Row":1,"BallDataList":[0,1]})", 0,
         "Saved level 3; the stage has no platform for 2 columns (it has one for 9, 11, 13 and 15)"},
    };
    for (const Case& c : cases) {
        EditorWorld w;
        const auto file = w.data.Write("LevelDatas/LevelData_0003.json", c.text);
        // Only the level is given. The sizes and moves that Save writes later must have been put
        // into the inputs by Load.
        w.Fill("3", "", "", "");
        w.Press(w.editor->LoadLevelButton);
        int unknown = 0;
        for (const auto& place : w.editor->EditorBallButtons)
            if (ColourOf(*place) == w.editor->UnknownColor) ++unknown;
        EXPECT_EQ(unknown, c.unknown) << c.what;
        EXPECT_NE(w.editor->status().find("Loaded level 3"), std::string::npos) << c.what << ": " << w.editor->status();
        // With the loaded file gone, the text read back below must have been written by this Save
        // and cannot be left over from before.
        std::filesystem::remove(file);
        w.Press(w.editor->SaveLevelButton);
        // rfind with position 0 asks whether the line starts with the text. What follows it, such
        // as the file's path, is left open.
        EXPECT_EQ(w.editor->status().rfind(c.says, 0), 0u) << c.what << ": " << w.editor->status();
        EXPECT_EQ(TempDir::Read(file), c.text) << c.what;
    }

    // A level of no moves cannot be won; that the editor still refuses.
    EditorWorld w;
    const std::string noMove = R"({"BallCount":0,"Column":2,"Row":1,"BallDataList":[1,-1]})";
    const auto file = w.data.Write("LevelDatas/LevelData_0003.json", noMove);
    w.Fill("3", "", "", "");
    w.Press(w.editor->LoadLevelButton);
    w.Press(w.editor->SaveLevelButton);
    // Refusal leaves the loaded file as it was. Compare the cases above, where Save writes a level
    // the game would pass over.
    EXPECT_EQ(w.editor->status(), "Save: nothing done; Moves must be at least 1, not 0");
    EXPECT_EQ(TempDir::Read(file), noMove);
}

// A grid of no places still saves: the sizes as typed and an empty list, whatever the sign.
TEST(LevelEditor, AnEmptyGridSavesItsSizesAndAnEmptyList) {
    // The sizes multiply to 0, 0 and -10. A negative product must give no places too, and must not
    // be taken as a huge unsigned count.
    for (const auto& [columns, rows] : {std::pair{"4", "0"}, std::pair{"0", "3"}, std::pair{"-2", "5"}}) {
        EditorWorld w;
        w.Fill("9", columns, rows, "6");
        w.Press(w.editor->CreateLevelButton);
        EXPECT_TRUE(w.editor->EditorBallButtons.empty());
        EXPECT_EQ(w.editor->status().rfind("Created an empty grid of ", 0), 0u) << w.editor->status();
        w.Press(w.editor->SaveLevelButton);
        // The sizes are pasted in as typed, so the third case expects "Column":-2 in the file.
        EXPECT_EQ(TempDir::Read(w.LevelFile("LevelData_0009.json")),
                  std::string(R"({"BallCount":6,"Column":)") + columns + R"(,"Row":)" + rows + R"(,"BallDataList":[]})");
        EXPECT_NE(w.editor->status().find("the game will pass it over"), std::string::npos) << w.editor->status();
    }
}

// Sizes changed after Create are written as typed, with the grid's ids as they are.
TEST(LevelEditor, SizesChangedAfterCreateAreSavedWithTheOldGridsIds) {
    struct Case {
        std::string columns, rows;
        const char* says;
    };
    // The grid holds six ids throughout. 3 by 3 needs 9 and 101 by 2 needs 202, so both are
    // reported as short. 2 by 2 needs only 4, yet the remark looked for there is the one about the
    // platform. 101 columns also shows that the limit of 100 that Create enforces does not stop
    // Save.
    for (const Case& c : {Case{"3", "3", "\"BallDataList\" holds 6 ids; the grid needs 9"},
                          Case{"2", "2", "the stage has no platform for 2 columns"},
                          Case{"101", "2", "\"BallDataList\" holds 6 ids; the grid needs 202"}}) {
        EditorWorld w;
        w.Fill("7", "3", "2", "10");
        w.Press(w.editor->CreateLevelButton);
        w.PaintPlace(0);
        // Create is not pressed again, so only the inputs change and the old grid stays.
        w.Fill("7", c.columns, c.rows, "10");
        w.Press(w.editor->SaveLevelButton);
        EXPECT_EQ(TempDir::Read(w.LevelFile("LevelData_0007.json")),
                  R"({"BallCount":10,"Column":)" + c.columns + R"(,"Row":)" + c.rows +
                      R"(,"BallDataList":[0,-1,-1,-1,-1,-1]})");
        EXPECT_NE(w.editor->status().find(c.says), std::string::npos) << w.editor->status();
        EXPECT_EQ(w.editor->EditorBallButtons.size(), 6u);
    }
}

// A level number the game's lookup never reads is saved all the same, and the status line says so.
TEST(LevelEditor, ALevelNumberTheGameNeverReadsIsSaidOnSave) {
    struct Case {
        int totalLevel;
        const char* level;
        const char* says;  // empty: nothing to say
    };
    // The ranges in both messages fit files 1 to N together with 7 to N + 5, N being the levels to
    // a round. For 52 the two stretches overlap into 1 to 57, so 57 is quiet and 58 is not. For 4
    // they are 1 to 4 and 7 to 9, which leaves 5 in the gap.
    const Case cases[] = {
        {52, "57", ""},
        {52, "58", "no level of the game reads file 58: with 52 levels to a round it reads files 1 to 57"},
        {52, "60", "no level of the game reads file 60"},
        {4, "5", "with 4 levels to a round it reads files 1 to 4 and 7 to 9"},
        {52, "0", "the game plays the tutorial file for level 0, never this one"},
    };
    for (const Case& c : cases) {
        EditorWorld w;
        w.editor->SetTotalLevel(c.totalLevel);
        // Nine columns have a platform and one place gets painted below, so neither of those two
        // remarks can mix with the one about the level number.
        w.Fill(c.level, "9", "1", "3");
        w.Press(w.editor->CreateLevelButton);
        w.PaintPlace(0);
        w.Press(w.editor->SaveLevelButton);
        EXPECT_EQ(w.FilesWritten(), 1) << c.level;
        // With nothing to say, the line runs straight from the number to "to" and the path. A
        // remark would put a semicolon there and fail the check.
        if (*c.says)
            EXPECT_NE(w.editor->status().find(c.says), std::string::npos) << c.level << ": " << w.editor->status();
        else
            EXPECT_EQ(w.editor->status().rfind("Saved level " + std::string(c.level) + " to ", 0), 0u) << w.editor->status();
    }
}

// The number 0 gives LevelData_0000.json, a different name from the tutorial's
// LevelData_0000_Tutorial.json. The count of one file shows that the tutorial was not written
// alongside.
TEST(LevelEditor, LevelZeroIsAnOrdinaryFileNotTheTutorial) {
    EditorWorld w;
    w.Fill("0", "1", "1", "3");
    w.Press(w.editor->CreateLevelButton);
    w.PaintPlace(0);
    w.Press(w.editor->SaveLevelButton);
    EXPECT_EQ(TempDir::Read(w.LevelFile("LevelData_0000.json")), R"({"BallCount":3,"Column":1,"Row":1,"BallDataList":[0]})");
    EXPECT_EQ(w.FilesWritten(), 1);
}

TEST(LevelEditor, RefusedSavesWriteNothingAndSayWhy) {
    struct Case {
        const char* what;
        std::string level, columns, rows, moves;  // typed after a 3 x 2 grid was made
        std::string says;
    };
    // Each row spoils one input and keeps the others good, so the reason given can only be about
    // that one. 2147483647 is the largest 32-bit signed int; longer numbers must be refused, not
    // wrapped or cut. Empty, malformed and out of range each have their own wording.
    const Case cases[] = {
        {"negative level", "-3", "3", "2", "10", "Level must be at least 0, not -3"},
        {"level with letters", "7x", "3", "2", "10", "Level must be a whole number but reads \"7x\""},
        {"level too big for a number", "99999999999", "3", "2", "10", "Level must be at most 2147483647, not 99999999999"},
        {"moves too big for a number", "7", "3", "2", "99999999999", "Moves must be at most 2147483647, not 99999999999"},
        {"no move", "7", "3", "2", "0", "Moves must be at least 1, not 0"},
        {"columns too big for a number", "7", "99999999999", "2", "10", "Columns must be at most 2147483647, not 99999999999"},
        {"a minus inside", "7", "3", "2", "1-2", "Moves must be a whole number but reads \"1-2\""},
        {"empty level", "", "3", "2", "10", "Level must be a whole number and is empty"},
        {"empty moves", "7", "3", "2", "", "Moves must be a whole number and is empty"},
        {"rows with letters", "7", "3", "two", "10", "Rows must be a whole number but reads \"two\""},
    };
    for (const Case& c : cases) {
        EditorWorld w;
        // A good, painted grid comes first, so a Save with these first inputs would have succeeded
        // and the refusal is due to the second Fill alone.
        w.Fill("7", "3", "2", "10");
        w.Press(w.editor->CreateLevelButton);
        w.PaintPlace(0);
        w.Fill(c.level, c.columns, c.rows, c.moves);
        w.Press(w.editor->SaveLevelButton);
        // The count is also 0 when the LevelDatas folder was never made, so this holds whether or
        // not Save got as far as creating it.
        EXPECT_EQ(w.FilesWritten(), 0) << c.what;
        EXPECT_NE(w.editor->status().find(c.says), std::string::npos) << c.what << ": " << w.editor->status();
        EXPECT_EQ(w.editor->status().rfind("Save: nothing", 0), 0u) << c.what;
        EXPECT_EQ(w.editor->EditorBallButtons.size(), 6u) << c.what;
    }
}

TEST(LevelEditor, AFailedWriteIsReportedAndKeepsTheOldFile) {
    EditorWorld w;
    w.Fill("7", "1", "1", "3");
    w.Press(w.editor->CreateLevelButton);
    w.PaintPlace(0);
    w.Press(w.editor->SaveLevelButton);
    const auto file = w.LevelFile("LevelData_0007.json");
    const std::string before = TempDir::Read(file);
    // A file made read-only is refused and keeps its mode.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    // Moves goes from 3 to 4, so a write that slipped through would change the file's text.
    w.Fill("7", "1", "1", "4");
    w.Press(w.editor->SaveLevelButton);
    EXPECT_EQ(w.editor->status().rfind("Save: level 7 was not written: ", 0), 0u) << w.editor->status();
    EXPECT_NE(w.editor->status().find("read-only"), std::string::npos) << w.editor->status();
    EXPECT_EQ(TempDir::Read(file), before);
    // The mode must be exactly owner-read: Save may neither loosen it to get in nor put a new file
    // with ordinary permissions in its place.
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read);
}

TEST(LevelEditor, RefusedCreatesAndLoadsLeaveTheGridAsItWas) {
    struct Case {
        const char* what;
        bool load;  // else Create
        std::string level, columns, rows;
        std::string fileText;  // written as level 5's file when not empty
        std::string says;
    };
    // The row with 101 columns has an empty list, yet the message is about the limit of 100, so
    // the size is judged before the number of ids. The empty file is written as one space, because
    // an empty fileText means that no file is made at all.
    const Case cases[] = {
        {"create too wide", false, "5", "150", "2", "", "Create: nothing done; Columns must be at most 100, not 150"},
        {"create with letters", false, "5", "3", "two", "", "Rows must be a whole number but reads \"two\""},
        {"load a negative level", true, "-1", "", "", "", "Load: nothing done; Level must be at least 0, not -1"},
        {"load a missing file", true, "5", "", "", "", "Load: level 5 ("},
        {"load broken JSON", true, "5", "", "", "{\"BallCount\":", "was not loaded"},
        {"load a short list", true, "5", "", "", R"({"BallCount":1,"Column":2,"Row":2,"BallDataList":[0,1,2]})",
         "\"BallDataList\" holds 3 ids; the grid needs 4"},
        {"load a grid too wide", true, "5", "", "", R"({"BallCount":1,"Column":101,"Row":1,"BallDataList":[]})",
         "at most 100 of each"},
        {"load a fractional id", true, "5", "", "", R"({"BallCount":1,"Column":1,"Row":1,"BallDataList":[1.5]})",
         "was not loaded"},
        {"load an empty file", true, "5", "", "", " ", "was not loaded"},
    };
    for (const Case& c : cases) {
        EditorWorld w;
        if (!c.fileText.empty()) w.data.Write("LevelDatas/LevelData_0005.json", c.fileText);
        w.Fill("5", "3", "2", "10");
        w.Press(w.editor->CreateLevelButton);
        // A painted place makes a rebuild visible: a new 3 by 2 grid would have the same six
        // places but only -1 ids.
        w.PaintPlace(2);
        // Rows that leave a size empty get the grid's own 3 or 2, so a size is wrong only where
        // the case is about sizes.
        w.Fill(c.level, c.columns.empty() ? "3" : c.columns, c.rows.empty() ? "2" : c.rows, "10");
        w.Press(c.load ? w.editor->LoadLevelButton : w.editor->CreateLevelButton);
        w.Frame();
        EXPECT_EQ(w.Ids(), (std::vector<int>{-1, -1, 0, -1, -1, -1})) << c.what;
        EXPECT_NE(w.editor->status().find(c.says), std::string::npos) << c.what << ": " << w.editor->status();
    }
}

// What is typed is read as typed: a minus the old number filter dropped ("1-2" became 12) is refused, and
// so is a number too long for the game.
TEST(LevelEditor, TypedNumbersAreReadAsTyped) {
    EditorWorld w;
    w.Fill("7", "3", "2", "10");
    w.Press(w.editor->CreateLevelButton);
    w.PaintPlace(0);
    w.Type(w.editor->BallCountInputField, "1-2");
    EXPECT_EQ(w.editor->BallCountInputField->text(), "1-2");
    w.Press(w.editor->SaveLevelButton);
    EXPECT_EQ(w.editor->status(), "Save: nothing done; Moves must be a whole number but reads \"1-2\"");
    // The level is now too long, and the next line mends Moves, so the message must move on to
    // Level and not repeat the earlier one.
    w.Type(w.editor->levelInputField, "12345678901");
    w.Type(w.editor->BallCountInputField, "12");
    w.Press(w.editor->SaveLevelButton);
    EXPECT_EQ(w.editor->status(), "Save: nothing done; Level must be at most 2147483647, not 12345678901");
    EXPECT_EQ(w.FilesWritten(), 0);
    // Once the last bad input is mended the save goes through with place 0 still painted: the
    // refused saves cost the designer nothing.
    w.Type(w.editor->levelInputField, "7");
    w.Press(w.editor->SaveLevelButton);
    EXPECT_EQ(TempDir::Read(w.LevelFile("LevelData_0007.json")), R"({"BallCount":12,"Column":3,"Row":2,"BallDataList":[0,-1,-1,-1,-1,-1]})");
}

TEST(LevelEditor, ALargeGridIsScaledIntoItsAreaAndStillPicksByNearestCentre) {
    EditorWorld w;
    w.Fill("1", "40", "30", "10");
    w.Press(w.editor->CreateLevelButton);
    ASSERT_EQ(w.editor->EditorBallButtons.size(), 1200u);
    // The whole root is scaled, not the places' positions, so layout positions keep the step of 45
    // at any grid size.
    const float scale = w.editor->LevelItemRoot->transform().localScale().x;
    EXPECT_LT(scale, 1.0f);

    // The top-right place, edge included, stays inside the grid area's own size.
    const auto* last = w.editor->EditorBallButtons.back()->gameObject().GetComponent<kv::engine::ui::RectTransform>();
    // Half a step, 22.5, takes the centre to the corner of its square. The last place is row 29,
    // column 39, at (1800, 1372.5), so the corner is (1822.5, 1395) before scaling.
    const glm::vec2 corner = (last->anchoredPosition() + glm::vec2(22.5f)) * scale;
    EXPECT_LE(corner.x, w.editor->LevelItemRoot->size().x + 0.01f);
    EXPECT_LE(corner.y, w.editor->LevelItemRoot->size().y + 0.01f);

    const std::size_t aimed = 10 * 40 + 7;  // row 10, column 7 (odd, so half a step lower)
    // The centre is (360, 517.5) and the press lands at (370, 509.5). Both offsets, 10 and 8, are
    // below the half step of 22.5, so place 407 remains the nearest. GridPoint applies the root's
    // scale.
    w.Tap(w.GridPoint({45.0f * 8 + 10.0f, 45.0f * 12 - 22.5f - 8.0f}));  // off its centre, on its square
    std::vector<int> expected(1200, -1);
    expected[aimed] = 0;
    EXPECT_EQ(w.Ids(), expected);
}

TEST(LevelEditor, EveryShippedLevelLoadsAndSavesBackUnchanged) {
    // The level files in the source tree, found from this file's own place in it; copied, never written.
    const auto shipped = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path()
                             .parent_path() / "assets" / "LevelDatas";
    // Stops here if the folder is not found, since directory_iterator would throw on it.
    ASSERT_TRUE(std::filesystem::is_directory(shipped)) << shipped;
    // One world serves all the files, so each Load also has to replace the grid and inputs of the
    // level before. The palette is the game's own, as the shipped levels are made for it.
    EditorWorld w(kv::quill::game::scene::ColorMaterials::Make());
    int levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
        const std::string name = entry.path().filename().string();
        // 19 is "LevelData_" (10), four digits and ".json" (5). LevelData_0000_Tutorial.json has
        // 28 characters and is skipped.
        if (name.size() != 19 || name.rfind("LevelData_", 0) != 0) continue;  // the tutorial has its own name
        const std::string text = TempDir::Read(entry.path());
        const auto copy = w.data.Write("LevelDatas/" + name, text);
        // The four digits go in with their leading zeros, so "0007" has to be read as level 7.
        w.Fill(name.substr(10, 4), "", "", "");
        w.Press(w.editor->LoadLevelButton);
        ASSERT_EQ(w.editor->status().rfind("Loaded level ", 0), 0u) << name << ": " << w.editor->status();
        // Removed so that the comparison reads what Save wrote and not the copy made above.
        std::filesystem::remove(copy);
        w.Press(w.editor->SaveLevelButton);
        EXPECT_EQ(TempDir::Read(copy), text) << name;
        w.Frame();
        ++levels;
    }
    // Without this the test would pass if the name filter matched no file.
    EXPECT_GT(levels, 50);
}

// A file given as the data folder is said at once: nothing can be loaded from it or saved into it.
TEST(LevelEditor, ADataFolderThatIsAFileIsSaidAtTheStart) {
    TempDir dir;
    const auto file = dir.Write("a-file", "x");
    kv::engine::Scene scene;
    kv::engine::InstallRuntimeSystems(scene);
    // The path is set before Build, as the editor is to report it from the start. EditorWorld
    // cannot be used here because it sets a temp folder of its own.
    scene.app().SetDataPath(file);
    auto& editor = LevelEditorScreen::Build(scene, EditorWorld::ThreeColours());
    scene.FrameSeconds(1.0 / 60.0);
    EXPECT_EQ(editor.status(), "The data folder " + file.string() + " is not a folder: no level file can be loaded or saved");
    scene.Shutdown();
}

// The editor takes the player's round from their preferences file, and the first-start one without it.
TEST(LevelEditorScreen, ThePlayersRoundIsReadFromTheirPreferences) {
    TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    EXPECT_EQ(LevelEditorScreen::PlayersTotalLevel(file), 52);
    // Asking for the round must not leave a new preferences file behind.
    EXPECT_FALSE(std::filesystem::exists(file));
    // A stored 1000 is taken as it is, and 0 is raised to 1, so a round has at least one level.
    for (const auto& [stored, read] : {std::pair{1000, 1000}, std::pair{0, 1}}) {
        // The temporary is destroyed at the end of this statement, before PlayersTotalLevel reads
        // the same file.
        kv::engine::prefs::SqlitePlayerPrefs(file).SetInt("TotalLevel", stored);
        EXPECT_EQ(LevelEditorScreen::PlayersTotalLevel(file), read) << stored;
    }
}
