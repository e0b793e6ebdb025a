/*
 * Checks that the file wrapper gathers text as lines in memory and puts them into its file only on
 * Close, after which its own list is empty. Write extends the open line, WriteNewLine ends it, and
 * WriteStringLine adds its text and then ends it; breaks inside the text split it further. A
 * wrapper dropped without Close leaves no line in its file, and one never opened fails both Close
 * and an open on a null path.
 */
#include "ExportFixture.h"

#include "FunctionReference/Export/CStdFileWrapper.h"

#include <functional>

using KXFR::Data::CStdFileWrapper;

namespace
{
class CStdFileWrapperTest : public ExportTest
{
};

TEST_F(CStdFileWrapperTest, CollectsLinesAndHandsThemOverOnClose)
{
    const struct Case
    {
        const char* what;
        std::function<void(CStdFileWrapper&)> write;
        std::vector<std::string> lines;
    } cases[] = {
        {"a new line after Write ends it",
         [](CStdFileWrapper& f)
         {
             f->Write("a");
             f->Write("b");
             // The first call ends "ab" and the second ends an empty line.
             f->WriteNewLine();
             f->WriteNewLine();
         },
         {"ab", ""}},
        {"a string line after Write continues it",
         [](CStdFileWrapper& f)
         {
             f->Write("a");
             // A line begun by Write is completed rather than closed first, so the result is "ab".
             f->WriteStringLine("b");
             f->WriteStringLine("c");
         },
         {"ab", "c"}},
        {"line breaks inside a line",
         [](CStdFileWrapper& f)
         {
             f->WriteStringLine("x\r\ny");
             f->WriteStringLine("p\n\rq\rr\n\ns");
             // A break at the very end still closes a line, giving "ends" and then "", and the
             // empty write below adds one more "".
             f->WriteStringLine("ends\r\n");
             f->WriteStringLine("");
         },
         {"x", "y", "p", "q", "r", "", "s", "ends", "", ""}},
        {"break pairs read from the left, CR LF first",
         [](CStdFileWrapper& f)
         {
             f->WriteStringLine("x\r\n\ry");
             f->WriteStringLine("p\n\r\nq");
             f->Write("caf\x8E\r\nz\x8E");
             f->WriteStringLine("\n\rw\x8E\r");
         },
         {"x", "y", "p", "", "q", "caf\xC3\xA9", "z\xC3\xA9", "w\xC3\xA9", ""}},
        {"nothing written", [](CStdFileWrapper&) {}, {}},
    };
    for (const Case& c : cases)
    {
        CStdFileWrapper file;
        ASSERT_EQ(file.OpenNewWrite(File("out.txt")), 0) << c.what;
        c.write(file);
        EXPECT_EQ(file.Close(), 0) << c.what;
        EXPECT_EQ(Lines("out.txt"), c.lines) << c.what;
        // Close hands the lines over, so the wrapper keeps none.
        EXPECT_TRUE(file.GetLines().empty());
    }
}

TEST_F(CStdFileWrapperTest, AWrapperNeverClosedWritesNothing)
{
    WriteBytes("kept.txt", "old\n");
    {
        CStdFileWrapper file;
        ASSERT_EQ(file.OpenNewWrite(File("kept.txt")), 0);
        file->WriteStringLine("new");
        CStdFileWrapper other;
        ASSERT_EQ(other.OpenNewWrite(File("fresh.txt")), 0);
        other->WriteStringLine("new");
    }
    // No line reached either file; the host decides what an unclosed new file
    // leaves (the old one, once writes go beside their target).
    EXPECT_EQ(Bytes("kept.txt").find("new"), std::string::npos);
    EXPECT_EQ(Bytes("fresh.txt").find("new"), std::string::npos);

    CStdFileWrapper unopened;
    unopened->WriteStringLine("x");
    EXPECT_NE(unopened.Close(), 0);
    EXPECT_NE(unopened.OpenNewWrite(nullptr), 0);
}
} // namespace
