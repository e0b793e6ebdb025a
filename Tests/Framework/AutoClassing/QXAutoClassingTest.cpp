/*
 * Tests how QXAutoClassing maps standard class names to user names and back. It finds the
 * "ClassNameStds" worksheet and the "Setup Record_10" record format by name, and the setup's
 * "Active Class Std" field chooses the worksheet column of user names. Beyond translation, it
 * creates user classes with the graphic attributes found in a worksheet row, moves objects into
 * classes while the "Use Auto-classing" switch is on, and builds and decodes the class popup list.
 * The fixture builds the setup record and a four-row worksheet, and each test varies the active
 * column, the switch or the objects present before checking names, the host's class table and
 * object attributes.
 */
#include "Framework/Objects/ObjectsFixture.h"

#include "Framework/Objects/QXClass.h"
#include "Framework/Objects/QXRecordFormatObj.h"
#include "Framework/Objects/QXRecordObj.h"
#include "Framework/AutoClassing/QXAutoClassing.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace QXFC::Tools;
using QXFC::QXObjects::QXClass;
using QXFC::QXObjects::QXRecordFormatObj;
using QXFC::QXObjects::QXRecordObj;

namespace
{
// The standards worksheet: column 1 standard names, 2 and 3 user names of two
// standards, 4 to 10 the attributes, 11 a spare last column (N = 11).
constexpr int16_t kColumns = 11;

// Fixture whose helpers create the named setup record format and the standards worksheet the code
// under test looks up.
class AutoClassingTest : public ObjectsTest
{
protected:
    // The setup record format with the active column and the on/off field.
    Handle SetupRecord(const char* activeColumn, bool on = true)
    {
        // The format's name and field names must match the built-in strings of list 12018 exactly,
        // or the lookups under test would not find them.
        QXRecordFormatObj format(TXString("Setup Record_10"));
        format.AddParamString("Active Class Std", activeColumn, false);
        format.AddParamBool("Use Auto-classing", on, false);
        return format.GetThisObject();
    }

    StandIn::Worksheet& Sheet()
    {
        // The worksheet has 5 rows and 11 columns. Row 1 holds headers, rows 2 to 4 hold
        // standards, and row 5 stays empty.
        const Handle h = drawing.CreateWorksheet("ClassNameStds", 5, kColumns);
        StandIn::Worksheet& sheet = *drawing.WorksheetOf(h);
        Row(sheet, 1, {"Standard", "User A", "User B"});
        // Row 2 fills columns 4 to 9 with values in range: pen colour 12, line weight 35, pen
        // pattern -3, fill pattern 1, fill foreground 5, fill background 6. Column 10 holds
        // "true".
        Row(sheet, 2, {"A-Wall", "Wall-Main", "W-Alt"}, {12, 35, -3, 1, 5, 6}, "true");
        // Numbers no attribute can take.
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        // Row 3 puts a value each attribute refuses into each attribute column, and gives column 3
        // no user name.
        Row(sheet, 3, {"A-Door", "Door-Main", ""}, {256, 40000, 1e6, 3e9, -1, inf}, "yes");
        // Row 4 gives fractions, to show truncation, a NaN in the last attribute column, and
        // "FALSE" for the graphics flag.
        Row(sheet, 4, {"A-Glass", "Glass", "G2"}, {7.9, 2.5, 2, -4, 9, nan}, "FALSE");
        return sheet;
    }

    static void Row(StandIn::Worksheet& sheet, int16_t row, std::vector<std::string> names,
                    std::vector<double> numbers = {}, const char* useGraphics = "")
    {
        // Names fill columns from 1, so the standard name always lands in column 1.
        for (size_t i = 0; i < names.size(); ++i)
            sheet.SetText(row, static_cast<int16_t>(i + 1), names[i]);
        // Numbers start at column kColumns - 7 = 4, so six numbers fill columns 4 to 9.
        for (size_t i = 0; i < numbers.size(); ++i)
            sheet.SetValue(row, static_cast<int16_t>(kColumns - 7 + i), numbers[i]);
        // The graphics flag goes into column kColumns - 1 = 10, leaving column 11 spare. An
        // omitted flag writes an empty text.
        sheet.SetText(row, kColumns - 1, useGraphics);
    }

    const StandIn::ClassEntry* ClassNamed(const char* name)
    {
        return drawing.Classes().At(drawing.Classes().Find(name));
    }
};

// GetLocStr answers a built-in text by list and index. An index past the list's end, a negative
// index, and the lists 12016 and 12021 all give an empty text. Index 0 of 12017 is empty, while
// index 0 of the other lists is the record's name.
TEST(AutoClassingTexts, BuiltInNames)
{
    struct Case
    {
        short list, index;
        const char* text;
    } cases[] = {
        {12017, 0, ""},
        {12017, 1, "ClassNameStds"},
        {12017, 2, "LayerNameStds"},
        {12017, 3, "ViewNameStds"},
        {12017, 5, " Symbol"},
        {12017, 8, "Sheet-Common"},
        {12017, 10, ""},
        {12017, -1, ""},
        {12018, 0, "Setup Record_10"},
        {12018, 2, "Active Class Std"},
        {12018, 14, "Border Type"},
        {12018, 28, "Use Auto-classing"},
        {12018, 29, "Title Block Type"},
        {12018, 30, ""},
        {12019, 0, "Sheet Record"},
        {12019, 5, "Border Type"},
        {12019, 10, "List Number"},
        {12019, 11, ""},
        {12020, 0, "Model Layer Record"},
        {12020, 8, "DefaultWallHgtI"},
        {12020, 10, "Layer Scale"},
        {12016, 1, ""},
        {12021, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(QXAutoClassing::GetLocStr(c.list, c.index).GetCharPtr(), c.text)
            << c.list << "," << c.index;
    // The four data files' names are ours to choose, but they are there.
    for (short index : {4, 6, 7, 9})
        EXPECT_FALSE(QXAutoClassing::GetLocStr(12017, index).IsEmpty()) << index;
}

TEST_F(AutoClassingTest, WithoutSetupOrWorksheetEveryTranslationKeepsItsInput)
{
    // Each round lacks either the setup or the worksheet, so every lookup must fail and hand back
    // its input unchanged.
    for (int present = 0; present < 3; ++present)
    {
        // Round 0: neither; 1: the setup record only; 2: the worksheet only.
        if (present == 1) SetupRecord("2");
        if (present == 2)
        {
            // The record renamed away, so that it is no longer found.
            drawing.SetName(drawing.Named("Setup Record_10"), "Elsewhere");
            Sheet();
        }
        TXString out;
        // The Name lookups answer false and still set the output to the input, so callers can use
        // it either way.
        EXPECT_FALSE(QXAutoClassing::GetUserClassName("A-Wall", out)) << present;
        EXPECT_STREQ(out.GetCharPtr(), "A-Wall") << present;
        EXPECT_FALSE(QXAutoClassing::GetRefClassName("Wall-Main", out)) << present;
        EXPECT_STREQ(out.GetCharPtr(), "Wall-Main") << present;
        EXPECT_STREQ(QXAutoClassing::GetUserClass("A-Wall").GetCharPtr(), "A-Wall") << present;
        EXPECT_STREQ(QXAutoClassing::GetRefClass("Wall-Main").GetCharPtr(), "Wall-Main") << present;
        // Without both the setup and the worksheet, CreateUserClass adds no class.
        QXAutoClassing::CreateUserClass("Wall-Main");
        EXPECT_EQ(drawing.Classes().Find("Wall-Main"), -1) << present;
    }
}

TEST_F(AutoClassingTest, TranslatesBetweenStandardAndUserNamesInTheActiveColumn)
{
    Sheet();
    const Handle setup = SetupRecord("2");
    struct Case
    {
        const char* active;
        const char* standard;
        const char* user;     // GetUserClass of `standard`
        const char* fromUser; // GetRefClass of `user`
        bool refFound;
    } cases[] = {
        {"2", "a-wall", "Wall-Main", "A-Wall", true},
        {"2", "Unknown", "Unknown", "Unknown", false},
        {"2", "Standard", "User A", "User A", false}, // the reverse search starts at row 2
        {"3", "A-Wall", "W-Alt", "A-Wall", true},
        {"3", "A-Door", "A-Door", "A-Door", false}, // no user name: the standard keeps its own
        {"1", "A-Wall", "A-Wall", "A-Wall", true},  // column 1 is the standard itself
        {"0", "A-Wall", "A-Wall", "A-Wall", false},
        {"99", "A-Wall", "A-Wall", "A-Wall", false}, // past the worksheet's columns
        {"-4", "A-Wall", "A-Wall", "A-Wall", false},
    };
    for (const Case& c : cases)
    {
        // The active column is changed in the same setup record between cases, so every case reads
        // the current value.
        QXRecordFormatObj(setup).SetParamValue(TXString("Active Class Std"), c.active);
        TXString user;
        EXPECT_TRUE(QXAutoClassing::GetUserClassName(c.standard, user)) << c.active << " " << c.standard;
        EXPECT_STREQ(user.GetCharPtr(), c.user) << c.active << " " << c.standard;
        EXPECT_STREQ(QXAutoClassing::GetUserClass(c.standard).GetCharPtr(), c.user);
        TXString standard;
        EXPECT_EQ(QXAutoClassing::GetRefClassName(c.user, standard), c.refFound) << c.active << " " << c.user;
        EXPECT_STREQ(standard.GetCharPtr(), c.fromUser) << c.active << " " << c.user;
        EXPECT_STREQ(QXAutoClassing::GetRefClass(c.user).GetCharPtr(), c.fromUser);
    }
}

TEST_F(AutoClassingTest, ReverseLookupNeedsTheSetupToBeARecordFormat)
{
    Sheet();
    // A layer takes the setup's name, so an object with that name exists but it is not a record
    // format.
    const Handle layer = Layer("Setup Record_10");
    ASSERT_NE(layer, nullptr);
    TXString standard;
    EXPECT_FALSE(QXAutoClassing::GetRefClassName("Wall-Main", standard));
    // The forward lookup only needs the object; a layer has no active column.
    TXString user;
    EXPECT_TRUE(QXAutoClassing::GetUserClassName("A-Wall", user));
    EXPECT_STREQ(user.GetCharPtr(), "A-Wall");
}

TEST_F(AutoClassingTest, CreatesTheUserClassWithTheAttributesOfItsRow)
{
    Sheet();
    SetupRecord("2");
    // The lower-case name still matches the worksheet's "Wall-Main" in column 2, and the class
    // keeps the spelling that was passed in.
    QXAutoClassing::CreateUserClass("wall-main");
    const StandIn::ClassEntry* wall = ClassNamed("wall-main");
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->colors.penFore, 12);
    EXPECT_EQ(wall->lineWeight, 35);
    EXPECT_EQ(wall->penPattern, -3);
    EXPECT_EQ(wall->fillPattern, 1);
    EXPECT_EQ(wall->colors.fillFore, 5);
    EXPECT_EQ(wall->colors.fillBack, 6);
    EXPECT_TRUE(wall->useGraphic); // "true" in any case

    // Numbers are truncated; a number no attribute can take leaves it as it was.
    const StandIn::ClassEntry defaults;
    QXAutoClassing::CreateUserClass("Glass");
    const StandIn::ClassEntry* glass = ClassNamed("Glass");
    ASSERT_NE(glass, nullptr);
    EXPECT_EQ(glass->colors.penFore, 7);
    EXPECT_EQ(glass->lineWeight, 2);
    EXPECT_EQ(glass->penPattern, 2);
    EXPECT_EQ(glass->fillPattern, -4);
    EXPECT_EQ(glass->colors.fillFore, 9);
    // The NaN in column 9 leaves the fill background at its default.
    EXPECT_EQ(glass->colors.fillBack, defaults.colors.fillBack); // not a number
    EXPECT_FALSE(glass->useGraphic);

    QXAutoClassing::CreateUserClass("Door-Main");
    const StandIn::ClassEntry* door = ClassNamed("Door-Main");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->colors.penFore, defaults.colors.penFore);   // past the palette
    EXPECT_EQ(door->lineWeight, defaults.lineWeight);           // past a short
    EXPECT_EQ(door->penPattern, defaults.penPattern);           // past a short
    EXPECT_EQ(door->fillPattern, defaults.fillPattern);         // past a long
    EXPECT_EQ(door->colors.fillFore, defaults.colors.fillFore); // negative
    EXPECT_EQ(door->colors.fillBack, defaults.colors.fillBack); // infinite
    EXPECT_FALSE(door->useGraphic);                             // "yes" is not "TRUE"

    // A name outside the active column gives a class with the host's defaults.
    QXAutoClassing::CreateUserClass("Other");
    ASSERT_NE(ClassNamed("Other"), nullptr);
    EXPECT_EQ(ClassNamed("Other")->lineWeight, defaults.lineWeight);
}

TEST_F(AutoClassingTest, CreateUserClassLeavesAnExistingNameAlone)
{
    Sheet();
    SetupRecord("2");
    // An existing class of that name is left alone, so it does not take row 2's line weight of 35.
    const int32_t existing = drawing.Classes().Add("Wall-Main");
    QXAutoClassing::CreateUserClass("Wall-Main");
    EXPECT_NE(drawing.Classes().At(existing)->lineWeight, 35);

    // The layer named "Glass" blocks the class from being made, because the name is already taken
    // by an object.
    ASSERT_NE(Layer("Glass"), nullptr); // an object, not a class, has the name
    QXAutoClassing::CreateUserClass("Glass");
    EXPECT_EQ(drawing.Classes().Find("Glass"), -1);

    // A name the host cannot take would reach the active class.
    const int32_t active = host.SDK().GetActiveClass();
    const int16_t weight = drawing.Classes().At(active)->lineWeight;
    QXAutoClassing::CreateUserClass("");
    QXAutoClassing::CreateUserClass(Repeat('x', 64));
    EXPECT_EQ(drawing.Classes().At(active)->lineWeight, weight);
}

TEST_F(AutoClassingTest, ANarrowWorksheetGivesNoAttributes)
{
    // Seven attribute columns need at least eight columns.
    StandIn::Worksheet& sheet = *drawing.WorksheetOf(drawing.CreateWorksheet("ClassNameStds", 2, 7));
    sheet.SetText(1, 1, "A-Wall");
    sheet.SetText(1, 2, "Wall-Main");
    for (int16_t column = 3; column <= 7; ++column)
        sheet.SetValue(1, column, 3);
    SetupRecord("2");
    // The class is still created, but with only 7 columns no attributes are read, and it keeps the
    // defaults.
    QXAutoClassing::CreateUserClass("Wall-Main");
    ASSERT_NE(ClassNamed("Wall-Main"), nullptr);
    const StandIn::ClassEntry defaults;
    EXPECT_EQ(ClassNamed("Wall-Main")->lineWeight, defaults.lineWeight);
    EXPECT_EQ(ClassNamed("Wall-Main")->penPattern, defaults.penPattern);
}

TEST_F(AutoClassingTest, ReadsRecordFieldsAndTheSwitch)
{
    // Without a setup record, auto-classing counts as off.
    EXPECT_FALSE(QXAutoClassing::IsAutoClassingTurnedOn());
    const Handle setup = SetupRecord("3", true);
    EXPECT_TRUE(QXAutoClassing::IsAutoClassingTurnedOn());
    QXRecordFormatObj(setup).SetParamBool(TXString("Use Auto-classing"), false);
    EXPECT_FALSE(QXAutoClassing::IsAutoClassingTurnedOn());

    Layer("Design");
    const Handle line = Line(0, 0, 1, 1);
    // A record attached to the line carries its own field value, 7, which is kept apart from the
    // format's value, 3.
    QXRecordObj record(setup, line, false);
    record.SetParamValue(TXString("Active Class Std"), "7");
    struct Case
    {
        Handle h;
        const char* field;
        const char* value;
    } cases[] = {
        {setup, "Active Class Std", "3"},
        {setup, "active class std", "3"},
        {record.GetThisObject(), "Active Class Std", "7"},
        {setup, "Missing", ""},
        {record.GetThisObject(), "Missing", ""},
        {line, "Active Class Std", ""},
        {nullptr, "Active Class Std", ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(QXAutoClassing::GetRRield(c.h, c.field).GetCharPtr(), c.value) << c.field;

    // A setup without the switch's field is off.
    QXRecordFormatObj(setup).DeleteParam(TXString("Use Auto-classing"));
    EXPECT_FALSE(QXAutoClassing::IsAutoClassingTurnedOn());
}

TEST_F(AutoClassingTest, PutsObjectsIntoTheirUserClass)
{
    Sheet();
    const Handle setup = SetupRecord("2", true);
    Layer("Design");
    struct Case
    {
        const char* standard;
        bool on;
        const char* expectedClass; // null: the object keeps its class
        bool byClass;
        bool byObject; // AutoClassByObject's answer
    } cases[] = {
        {"A-Wall", true, "Wall-Main", true, true}, // uses the class's graphics
        {"A-Glass", true, "Glass", false, true},   // its graphics are off
        {"Beam", true, "Beam", false, true},       // not in the standards: its own name
        {"A-Wall", false, nullptr, false, false},  // auto-classing off
        {"", true, nullptr, false, false},
    };
    // Both entry points run every case, and each run uses a fresh line so no earlier case's class
    // carries over.
    for (bool byObject : {false, true})
        for (const Case& c : cases)
        {
            QXRecordFormatObj(setup).SetParamBool(TXString("Use Auto-classing"), c.on);
            const Handle line = Line(0, 0, 1, 1);
            bool answer = false;
            if (byObject)
                answer = QXAutoClassing::AutoClassByObject(line, c.standard);
            else
                QXAutoClassing::AutoClass(line, c.standard);
            const std::string where = std::string(byObject ? "by object " : "") + c.standard;
            const int32_t expected = c.expectedClass != nullptr ? drawing.Classes().Find(c.expectedClass)
                                                                : StandIn::ClassTable::kNoneClass;
            // Each expected class, including ones made by this run, must exist in the table.
            EXPECT_NE(expected, -1) << where;
            EXPECT_EQ(drawing.Find(line)->classIndex, expected) << where;
            const StandIn::AttributeRecord* attributes = drawing.AttributesOf(line);
            EXPECT_EQ(attributes->penColorByClass, c.byClass) << where;
            EXPECT_EQ(attributes->fillColorByClass, c.byClass) << where;
            EXPECT_EQ(attributes->penPatternByClass, c.byClass) << where;
            EXPECT_EQ(attributes->fillPatternByClass, c.byClass) << where;
            EXPECT_EQ(attributes->lineWeightByClass, c.byClass) << where;
            EXPECT_EQ(attributes->arrowByClass, c.byClass) << where;
            if (byObject)
            {
                EXPECT_EQ(answer, c.byObject) << where;
            }
        }

    // Without an object the class is still made.
    QXRecordFormatObj(setup).SetParamBool(TXString("Use Auto-classing"), true);
    // With no object, the class for A-Door's user name is still created, and AutoClassByObject
    // still answers true.
    QXAutoClassing::AutoClass(nullptr, "A-Door");
    EXPECT_NE(drawing.Classes().Find("Door-Main"), -1);
    EXPECT_TRUE(QXAutoClassing::AutoClassByObject(nullptr, "A-Door"));
}

TEST_F(AutoClassingTest, AnObjectOfTheUserNameThatIsNoClassKeepsTheObjectsClass)
{
    Sheet();
    SetupRecord("2", true);
    // A layer already holds the user name, so no class can be made and the line stays in the None
    // class, though AutoClassByObject still answers true.
    Layer("Wall-Main"); // a layer holds the user name
    Layer("Design");
    const Handle line = Line(0, 0, 1, 1);
    QXAutoClassing::AutoClass(line, "A-Wall");
    EXPECT_EQ(drawing.Find(line)->classIndex, StandIn::ClassTable::kNoneClass);
    EXPECT_TRUE(QXAutoClassing::AutoClassByObject(line, "A-Wall"));
    EXPECT_EQ(drawing.Find(line)->classIndex, StandIn::ClassTable::kNoneClass);
}

TEST_F(AutoClassingTest, AutoClassByObjectNeedsARecordFormat)
{
    Sheet();
    Layer("Setup Record_10");
    Layer("Design");
    const Handle line = Line(0, 0, 1, 1);
    // With the setup only a layer, AutoClassByObject answers false and AutoClass leaves the line's
    // class alone.
    EXPECT_FALSE(QXAutoClassing::AutoClassByObject(line, "A-Wall"));
    QXAutoClassing::AutoClass(line, "A-Wall");
    EXPECT_EQ(drawing.Find(line)->classIndex, StandIn::ClassTable::kNoneClass);
}

TEST_F(AutoClassingTest, BuildsTheClassPopupList)
{
    Sheet();
    SetupRecord("2");
    // Classes whose names start with "zrt#" in any case are left out of the list, and so is the
    // deleted class.
    for (const char* name : {"Wall-Main", "zrt#Internal", "Beam", "ZRT#", "Column"})
        drawing.Classes().Add(name);
    const int32_t gone = drawing.Classes().Add("Gone");
    drawing.DeleteClass(gone);

    // The list starts with "None" and the default's user class, then a "-" separator, then every
    // listed class in alphabetical order, so "None" and "Wall-Main" appear twice.
    const std::vector<std::string> expected = {"None",   "Wall-Main", "-",    "Beam",
                                               "Column", "Dimension", "None", "Wall-Main"};
    struct Case
    {
        const char* current;
        short selection;
    } cases[] = {
        {"A-Wall", 1},    // the default's user class
        {"Wall-Main", 1}, // not a standard: its own name, the same class
        {"Beam", 3},      {"column", 4}, {"None", 0}, {"zrt#Internal", -1}, {"Nothing", -1},
    };
    for (const Case& c : cases)
    {
        // The stale entry and the 99 show that the call replaces the list and always sets the
        // selection.
        std::vector<TXString> list = {"stale"};
        short selection = 99;
        QXAutoClassing::GetAutoClassList("A-Wall", c.current, list, selection);
        std::vector<std::string> texts;
        for (const TXString& text : list)
            texts.emplace_back(text.GetCharPtr());
        EXPECT_EQ(texts, expected) << c.current;
        EXPECT_EQ(selection, c.selection) << c.current;
    }
}

TEST_F(AutoClassingTest, TranslatesAPopupChoiceBack)
{
    Sheet();
    SetupRecord("2");
    struct Case
    {
        short selection;
        const char* chosen;
        short separator;
        short selectionAfter;
        const char* chosenAfter;
        const char* standard;
    } cases[] = {
        {-1, "Wall-Main", 2, -1, "None", "None"}, {2, "-", 2, 0, "None", "None"},
        {5, "x", 5, 5, "None", "None"},           {4, "Wall-Main", 2, 4, "Wall-Main", "A-Wall"},
        {1, "Beam", 2, 1, "Beam", "Beam"},
    };
    for (const Case& c : cases)
    {
        short selection = c.selection;
        TXString chosen = c.chosen;
        const TXString standard = QXAutoClassing::GetAutoClassListSelection(selection, chosen, c.separator);
        EXPECT_EQ(selection, c.selectionAfter) << c.selection << " " << c.chosen;
        EXPECT_STREQ(chosen.GetCharPtr(), c.chosenAfter) << c.selection;
        EXPECT_STREQ(standard.GetCharPtr(), c.standard) << c.selection;
    }
}
} // namespace
