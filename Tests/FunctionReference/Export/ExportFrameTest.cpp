/*
 * Tests the frame that CKXExport::RunExport puts around code generation, using a subclass that
 * points its code files at the test's folder and writes one line per generator step. The fixture
 * seeds six engine files with "old\n", so a test can tell whether any generated line reached disk.
 * One test cancels at a progress step and expects the files untouched and the warning kept, with
 * the cancel error added. The other runs with and without a warning and expects either the five
 * step lines or only the error line in every file.
 */
#include "ExportFixture.h"

#include "FunctionReference/Data/CItemData.h"
#include "FunctionReference/Data/CLocalesManager.h"
#include "FunctionReference/Export/CKXExport.h"

#include "Quadrix/UIInterfaces.h"

#include <algorithm>

using namespace KXFR::Data;

namespace
{
// The engine export's six files, set to files of the test's folder.
class EngineExport : public CKXExport
{
public:
    // Names run engine0.h upward; each wrapper is opened for new writing before m_codeFilesReady
    // is set.
    void Target(const std::filesystem::path& folder)
    {
        for (std::size_t k = 0; k < kCodeFileCount; ++k)
        {
            const std::string name = "engine" + std::to_string(k) + ".h";
            m_codeFiles[k]->SetFullPath((folder / name).c_str());
            EXPECT_EQ(m_codeWrappers[k].OpenNewWrite(m_codeFiles[k]), 0);
        }
        m_codeFilesReady = true;
    }
    // Pairs each wrapper with its file identifier in index order, the form RunExport takes as its
    // outputs.
    std::vector<SOutput> Outputs()
    {
        std::vector<SOutput> outputs;
        for (std::size_t k = 0; k < kCodeFileCount; ++k)
            outputs.push_back({&m_codeWrappers[k], m_codeFiles[k]});
        return outputs;
    }
    // Five steps of the generators, each writing a line into every file.
    void Generate(Quadrix::UI::IProgressDialog* progress, const CItemData* warnAbout)
    {
        // Steps 5 to 9 give the lines "step 5" to "step 9" in each file; the warning comes only at
        // step 6, after one line is already written, and each step then reports its number as
        // progress.
        for (short step = 5; step <= 9; ++step)
        {
            for (CStdFileWrapper& file : m_codeWrappers)
                file->WriteStringLine(TXString("step ") << step);
            if (warnAbout != nullptr && step == 6) ReportMessage(false, *warnAbout, "a doc link");
            ProgressStep(progress, step);
        }
    }
};

class ExportFrameTest : public ExportTest
{
protected:
    // "old\n" holds no "step", so Unchanged can detect any generated line.
    ExportFrameTest()
    {
        for (int k = 0; k < 6; ++k)
            WriteBytes("engine" + std::to_string(k) + ".h", "old\n");
        EXPECT_EQ(progress.Query(Quadrix::UI::IID_ProgressDialog), 0);
        item.SetName("Item");
    }
    // True when no engine file contains "step", meaning nothing from Generate reached disk.
    bool Unchanged()
    {
        for (int k = 0; k < 6; ++k)
            if (Bytes("engine" + std::to_string(k) + ".h").find("step") != std::string::npos) return false;
        return true;
    }

    QXCOMPtr<Quadrix::UI::IProgressDialog> progress;
    CLocalesManager locales;
    // locales is declared before item, so it is already built when item's constructor gets it.
    CItemData item{locales};
};

TEST_F(ExportFrameTest, CancelAtAProgressStepWritesNoFile)
{
    host.Progress().CancelAtStep(3);
    EngineExport exporter;
    exporter.Target(folder);
    EXPECT_FALSE(exporter.RunExport(
        progress, exporter.Outputs(), [&] { exporter.Generate(progress, &item); }, true));
    EXPECT_TRUE(Unchanged());
    // The warning before the cancel stays; no error line replaces the files.
    EXPECT_EQ(exporter.GetMessages(),
              (std::vector<TXString>{"WARNING (Item) -- a doc link",
                                     "ERROR -- The export was cancelled; no file was written."}));
    // A cancel writes no error line into the files, unlike the warned run of the next test.
    EXPECT_EQ(Bytes("engine0.h").find("<ERROR>"), std::string::npos);
}

TEST_F(ExportFrameTest, ProblemsLeaveTheEngineFilesWithTheErrorLine)
{
    // Both runs use the same folder, so the warned run overwrites the clean run's output.
    for (const bool warn : {false, true})
    {
        EngineExport exporter;
        exporter.Target(folder);
        EXPECT_TRUE(exporter.RunExport(
            progress, exporter.Outputs(), [&] { exporter.Generate(progress, warn ? &item : nullptr); },
            true));
        // Any reported warning leaves every file holding only the error line, in place of all
        // generated lines.
        const std::vector<std::string> expected =
            warn ? std::vector<
                       std::string>{"<ERROR> Address all errors or warnings and then export the code files!"}
                 : std::vector<std::string>{"step 5", "step 6", "step 7", "step 8", "step 9"};
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(Lines("engine" + std::to_string(k) + ".h"), expected) << k;
    }
    // The last progress dialog's log must report closing the sixth of six files.
    const auto& texts = host.Progress().Dialogs().back().textLog;
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Closing file 6 of 6..."), texts.end());
}
} // namespace
