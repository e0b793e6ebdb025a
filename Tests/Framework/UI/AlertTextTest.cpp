/*
 * Unit tests for CAlertText, which builds alert text within a length limit, 255 unless one is
 * given. A list keeps whole items and ends with a count of the items left out. Plain text is cut
 * after a word and gets an ellipsis. A path loses folders from its middle before it loses its
 * file's name. Parts are added in order with Add and AddList, whose result tells whether
 * everything fitted, and Text reads the whole back.
 */
#include <gtest/gtest.h>

#include <string>

#include "Framework/UI/AlertText.h"

namespace
{
using QXFC::QXUI::CAlertText;

// Builds the names stem1 to stemN, numbered from 1.
std::vector<TXString> Names(size_t count, const char* stem)
{
    std::vector<TXString> names;
    for (size_t i = 0; i < count; ++i)
        names.emplace_back((std::string(stem) + std::to_string(i + 1)).c_str());
    return names;
}

TEST(AlertText, AListThatFitsIsKeptWhole)
{
    CAlertText text;
    // Three short names fit, so the list is written whole with no count, and AddList reports true.
    EXPECT_TRUE(text.AddList("3 controls left out: ", Names(3, "kName"), ", ", "and %u more"));
    EXPECT_STREQ(text.Text().GetCharPtr(), "3 controls left out: kName1, kName2, kName3");
}

TEST(AlertText, ALongListEndsWithHowManyMoreWithinTheHostsLimit)
{
    for (const size_t count : {10u, 40u, 1000u})
    {
        CAlertText text;
        const TXString head = (std::to_string(count) + " controls left out: ").c_str();
        const std::vector<TXString> names = Names(count, "kAVeryLongControlName");
        EXPECT_FALSE(text.AddList(head, names, ", ", "and %u more"));
        const std::string written = text.Text().GetCharPtr();
        EXPECT_LE(written.size(), 255u) << count;
        // Whole names only, and the rest counted.
        size_t kept = 0;
        // Counts the names written whole, each followed by a comma. The count text must then give
        // exactly the rest, and the head must open the text.
        while (kept < names.size() &&
               written.find(std::string(names[kept].GetCharPtr()) + ",") != std::string::npos)
            ++kept;
        EXPECT_GT(kept, 0u);
        EXPECT_NE(written.find(", and " + std::to_string(count - kept) + " more"), std::string::npos)
            << written;
        EXPECT_EQ(written.rfind(head.GetCharPtr(), 0), 0u);
    }
}

TEST(AlertText, ACutFallsAtAWordsEnd)
{
    struct Case
    {
        const char* text;
        uint32_t limit;
        const char* expected;
    } cases[] = {
        {"short", 20, "short"},
        {"what a save leaves out: comments", 20, "what a save..."},
        {"one, two, three", 12, "one, two..."},
        {"Unbroken", 6, "..."},
        {"Unbroken", 2, ""},
        {"/home/user/Documents/layout.xml", 20, "/home/user/..."},
        {"C:\\Layouts\\Dialogs\\layout.xml", 20, "C:\\Layouts\\..."},
    };
    // "what a save leaves" plus "..." is 21 characters, over the limit of 20, so the cut falls one
    // word earlier. "Unbroken" has no word end: limit 6 leaves just the ellipsis, and limit 2
    // leaves nothing because even the ellipsis does not fit. Slashes and backslashes also end a
    // word.
    for (const Case& c : cases)
        EXPECT_STREQ(CAlertText::CutAtWord(c.text, c.limit).GetCharPtr(), c.expected) << c.text;
}

TEST(AlertText, PartsComeInOrderAndWhatDoesNotFitIsCountedOrCutAtAWord)
{
    CAlertText text(40);
    // With a limit of 40 the 25-character first part fits. "Renamed: " brings the text to 34,
    // which leaves no room for a first name and its count, so only that head is written.
    EXPECT_TRUE(text.Add("16 changes are not kept. "));
    EXPECT_FALSE(text.AddList("Renamed: ", Names(16, "Entry"), ", ", "and %u more"));
    EXPECT_STREQ(text.Text().GetCharPtr(), "16 changes are not kept. Renamed: ");
    EXPECT_FALSE(text.Add("anything else"));
    EXPECT_LE(text.Text().GetLength(), 40u);
}

// A long path keeps its file's name; its folders give way.
TEST(AlertText, APathKeepsItsFilesName)
{
    struct Case
    {
        const char* path;
        uint32_t limit;
        const char* expected;
    } cases[] = {
        {"/home/user/layout.xml", 30, "/home/user/layout.xml"},
        {"/home/user/Documents/Layouts/layout.xml", 30, "/home/user/.../layout.xml"},
        {"/home/user/Documents/Layouts/layout.xml", 15, "/.../layout.xml"},
        {"C:\\Layouts\\Dialogs\\layout.xml", 25, "C:\\Layouts\\...\\layout.xml"},
        {"/home/a very long name of a layout.xml", 20, "/home/a very long..."},
        {"layout of a dialog.xml", 12, "layout of..."},
    };
    // "/home/user/.../layout.xml" is 25 characters, within 30. At 15 every folder goes, which
    // gives exactly 15. A path whose folders cannot shrink far enough is cut at a word, like plain
    // text.
    for (const Case& c : cases)
        EXPECT_STREQ(CAlertText::CutPath(c.path, c.limit).GetCharPtr(), c.expected) << c.path;
}

// Around a path, the text before it and the cause after it stay whole.
TEST(AlertText, TheTextsAroundAPathStayWhole)
{
    std::string folder = "/home/user";
    // Grows the folder part past 300 characters, more than the 255-character limit can hold.
    while (folder.size() < 300)
        folder += "/Layouts " + std::to_string(folder.size());
    const std::string written =
        CAlertText::WithPath("This file could not be written: ", (folder + "/layout.xml").c_str(),
                             " (disk full)")
            .GetCharPtr();
    EXPECT_LE(written.size(), 255u);
    EXPECT_EQ(written.rfind("This file could not be written: /home/user/Layouts", 0), 0u) << written;
    EXPECT_TRUE(written.ends_with("/.../layout.xml (disk full)")) << written;
}

// A list of which not even the first item fits whole still names it, up to a word's end.
TEST(AlertText, AFirstItemTooLongIsCutAtAWordBeforeTheCount)
{
    const TXString path = "/home/user/Documents/Kestrin Reference.de-de.xml: no room";
    struct Case
    {
        const char* head;
        std::vector<TXString> items;
        const char* expected;
    } cases[] = {
        {"2 files could not be saved: ",
         {path, "b.xml"},
         "2 files could not be saved: /home/user/Documents/Kestrin...\rand 1 more"},
        {"1 file could not be saved: ", {path}, "1 file could not be saved: /home/user/Documents/Kestrin..."},
        {"2 files could not be saved: ",
         {"/home/user/Documents/KestrinReference.de-de.xml", "b.xml"},
         "2 files could not be saved: /home/user/Documents/...\rand 1 more"},
    };
    // In the first case the head is 28 characters, the item cut at a word with its ellipsis is 31,
    // and "\rand 1 more" is 11, which makes exactly 70. When the file's name has no space, the cut
    // falls at the last slash instead.
    for (const Case& c : cases)
    {
        CAlertText text(70);
        EXPECT_FALSE(text.AddList(c.head, c.items, "\r", "and %u more"));
        EXPECT_STREQ(text.Text().GetCharPtr(), c.expected);
    }
}
} // namespace
