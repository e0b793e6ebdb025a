/*
 * Checks the DEF file the exporter writes: one block per implemented function or procedure, made
 * of a name line, a signature line and text lines, sorted by name with case ignored. Entries are
 * built in a deque so that references to earlier ones stay valid while more are added. The output
 * goes through a grammar checker whose own verdicts are tested too. Further cases cover the save
 * chooser and a generator that throws.
 */
#include "ExportFixture.h"

#include "FunctionReference/Data/CItemData.h"
#include "FunctionReference/Data/CLocalesManager.h"
#include "FunctionReference/Export/CKXExport.h"

#include "Support/DEFGrammar.h"

#include <deque>

using namespace KXFR::Data;

namespace
{
class DEFFileTest : public ExportTest
{
protected:
    // Emplacing at the end of a deque never moves existing items, so the reference returned here
    // stays good across later calls.
    CItemData& Entry(const char* name, EEntryType type, const char* description, bool implemented = true)
    {
        CItemData& item = items.emplace_back(locales);
        item.SetNameAndType(name, type);
        item.SetDescription(description);
        item.SetImplemented(implemented);
        return item;
    }
    std::vector<const CItemData*> All() const
    {
        std::vector<const CItemData*> all;
        for (const CItemData& item : items)
            all.push_back(&item);
        return all;
    }

    CLocalesManager locales;
    std::deque<CItemData> items;
};

TEST_F(DEFFileTest, BlocksInNameOrderKeepTheGrammar)
{
    // 250 letters with no space are cut into text lines of 100, 100 and 50 characters.
    const std::string letters250 = std::string(100, 'a') + std::string(100, 'b') + std::string(50, 'c');
    Entry("Zeta", kEntryProcedure, "");
    // A blank description holding only a break gives no text line, and the name comes out
    // capitalised as Area.
    Entry("area", kEntryFunction, "  \r\n [[BR]]  ").SetReturnType("REAL");
    // [[p:1]] becomes the first parameter's name, h, and [[BR]] starts a new text line.
    CItemData& move = Entry("MoveTo", kEntryProcedure, "Moves [[p:1]] there.[[BR]]Second line.");
    move.AddParam({"h", handleMode, ""});
    move.AddParam({"x", realMode, ""});
    move.AddParam({"y", rVarMode, ""});
    CItemData& name = Entry("GetName", kEntryFunction, letters250.c_str());
    name.SetReturnType("STRING");
    name.AddParam({"n", intMode, ""});
    name.AddParam({"s", eCharDynarrayMode, ""});
    // Neither the constant nor the unimplemented procedure gets a block, which leaves four blocks
    // of 2, 5, 4 and 2 lines, 13 in all.
    Entry("kConstant", kEntryConstant, "a constant");
    Entry("Unbuilt", kEntryProcedure, "not implemented", false);

    CKXExport exporter;
    CStdFileWrapper file;
    ASSERT_EQ(file.OpenNewWrite(File("out.def")), 0);
    exporter.WriteDEFFile(file, All(), nullptr);
    ASSERT_EQ(file.Close(), 0);
    const std::vector<std::string> lines = Lines("out.def");
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[0], "#Area");
    EXPECT_EQ(lines[1], "@ : REAL"); // a blank description gives no text line
    EXPECT_EQ(lines[2], "#GetName");
    EXPECT_EQ(lines[4], "%" + std::string(100, 'a'));
    EXPECT_EQ(lines[5], "%" + std::string(100, 'b'));
    EXPECT_EQ(lines[6], "%" + std::string(50, 'c'));
    EXPECT_EQ(lines[7], "#MoveTo");
    EXPECT_EQ(lines[9], "%Moves h there.");
    EXPECT_EQ(lines[10], "%Second line.");
    EXPECT_EQ(lines[11], "#Zeta");
    EXPECT_EQ(lines[12], "@");
    // The two signature lines are checked only through the grammar, and they are printed if it
    // fails.
    EXPECT_EQ(CheckDEFGrammar(lines), "") << lines[3] << "\n" << lines[8];
    EXPECT_TRUE(exporter.GetMessages().empty());
}

TEST_F(DEFFileTest, GrammarCheckFindsFaults)
{
    const struct Case
    {
        std::vector<std::string> lines;
        const char* fault; // the start of the answer; empty when the lines pass
    } cases[] = {
        {{"#A", "@", "%x", "#b", "@(x : INTEGER) : REAL"}, ""},
        {{"#B", "@", "#a", "@"}, "line 3: a comes after B"},
        {{"#A", "%text"}, "line 2: out of order"},
        {{"#A", "@", "%" + std::string(101, 'x')}, "line 3: more than 100"},
        {{"#A", "@(x : NOTATYPE"}, "line 2: an unclosed"},
        {{"#A", "@(x INTEGER)"}, "line 2: not Kestrin"},
        {{"#A"}, "the last block has no signature"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckDEFGrammar(c.lines).rfind(c.fault, 0), 0u) << CheckDEFGrammar(c.lines);
}

TEST_F(DEFFileTest, TheSaveChooserPicksTheFile)
{
    Entry("Beep", kEntryProcedure, "Sounds.");
    host.Filing().QueueChooserAnswer("chosen.def");
    CKXExport exporter;
    // The queued answer is the name the chooser hands back when the exporter asks for a file.
    EXPECT_TRUE(exporter.ExportDEFFile(All(), nullptr));
    EXPECT_EQ(Lines("chosen.def"), (std::vector<std::string>{"#Beep", "@", "%Sounds."}));
    ASSERT_FALSE(host.Filing().ChooserRuns().empty());
    EXPECT_EQ(host.Filing().ChooserRuns().back().proposedName, "StandardMethodDefs.def");

    // A target that cannot be written is an error naming it, and no file.
    host.Filing().QueueChooserAnswer("no/such/folder/out.def");
    CKXExport failing;
    // A missing folder gives one error that names both the file and the folder, and it does not
    // count as a reported problem.
    EXPECT_FALSE(failing.ExportDEFFile(All(), nullptr));
    ASSERT_EQ(failing.GetMessages().size(), 1u);
    EXPECT_EQ(std::string(failing.GetMessages()[0].GetCharPtr()),
              "ERROR -- This file could not be written: " + (folder / "no/such/folder/out.def").string() +
                  " (its folder " + (folder / "no/such/folder").string() + " does not exist)");
    EXPECT_FALSE(failing.GetProblemsReported());
}

TEST_F(DEFFileTest, AFailingGeneratorReplacesNoFile)
{
    WriteBytes("kept.def", "#Old\n@\n");
    CKXExport exporter;
    CStdFileWrapper file;
    ASSERT_EQ(file.OpenNewWrite(File("kept.def")), 0);
    // The generator writes a line and then throws a plain int, which RunExport reports as a
    // cancellation with a false result.
    const bool written = exporter.RunExport(
        nullptr, {{&file, File("kept.def")}},
        [&]
        {
            file->WriteStringLine("#New");
            throw 111;
        },
        false);
    EXPECT_FALSE(written);
    EXPECT_EQ(exporter.GetMessages(),
              (std::vector<TXString>{"ERROR -- The export was cancelled; no file was written."}));
    EXPECT_FALSE(exporter.GetProblemsReported());
    // The line written before the throw never reaches the file, so the old text stays.
    EXPECT_EQ(Bytes("kept.def").find("#New"), std::string::npos);

    CKXExport failing;
    CStdFileWrapper other;
    ASSERT_EQ(other.OpenNewWrite(File("other.def")), 0);
    EXPECT_FALSE(failing.RunExport(
        nullptr, {{&other, File("other.def")}}, [] { throw std::bad_alloc(); }, false));
    EXPECT_EQ(failing.GetMessages(),
              (std::vector<TXString>{"ERROR -- The export ran out of memory; no file was written."}));
}
} // namespace
