/*
 * Checks the static text helpers of CLegacyImport against tables of inputs and expected outputs.
 * ClearString empties a text made only of [[BR]] markers in either case and leaves any other text
 * as it is. FixHTML turns <br> in any letter case into CRLF and &nbsp; into a space, then escapes
 * &, <, > and quotes. GetWIKIParams splits a definition's argument list into name and type lines,
 * and GetWIKIText fills a page template with the name and definition.
 */
#include "FunctionReference/Data/CLegacyImport.h"

#include <gtest/gtest.h>

#include <string>

using KXFR::Data::CLegacyImport;

TEST(LegacyImportText, ClearStringAndFixHTML)
{
    struct Case
    {
        const char* in;
        const char* cleared;
        const char* fixed;
    };
    // "a[[BR]]" stays because a marker beside other text is kept. A self-closing "<bR/>" is not
    // taken as a break, so it is escaped.
    const Case cases[] = {
        {"[[BR]][[br]]", "", "[[BR]][[br]]"},
        {"a[[BR]]", "a[[BR]]", "a[[BR]]"},
        {"", "", ""},
        {"x<br>y<BR>z&nbsp;!", "x<br>y<BR>z&nbsp;!", "x\r\ny\r\nz !"},
        {"a & b < c > \"d\"", "a & b < c > \"d\"", "a &amp; b &lt; c &gt; &quot;d&quot;"},
        {"<bR><Br><bR/>", "<bR><Br><bR/>", "\r\n\r\n&lt;bR/&gt;"},
    };
    for (const Case& c : cases)
    {
        TXString cleared(c.in);
        CLegacyImport::ClearString(cleared);
        EXPECT_STREQ(cleared.GetCharPtr(), c.cleared) << c.in;
        TXString fixed(c.in);
        CLegacyImport::FixHTML(fixed);
        EXPECT_STREQ(fixed.GetCharPtr(), c.fixed) << c.in;
    }
}

TEST(LegacyImportText, WikiParams)
{
    // Each parameter block starts with a rule of 107 dashes.
    const std::string rule(107, '-');
    const auto block = [&](const std::string& lines)
    {
        return rule + "\r\n&lt;params&gt;\r\n&lt;lineList ident=1&gt;\r\n" + lines +
               "&lt;/lineList&gt;\r\n&lt;/params&gt;\r\n\r\n";
    };
    const auto line = [](const std::string& name, const std::string& type)
    { return "&lt;line&gt;\r\n" + name + "\r\n" + type + "\r\n\r\n&lt;/line&gt;\r\n"; };
    struct Case
    {
        const char* definition;
        std::string params;
    };
    // "Foo()" yields one empty line, while no parentheses, or a ")" before "(", yield no block. In
    // each argument the first word becomes the type and the trimmed rest the name, escaped, so
    // "const char* <name>" gives type "const".
    const Case cases[] = {
        {"Foo(short a, long b)", block(line("a", "short") + line("b", "long"))},
        {"Foo()", block(line("", ""))},
        {"Foo", ""},
        {"Foo)(", ""},
        {"Bar( const char* <name> )", block(line("char* &lt;name&gt;", "const"))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(CLegacyImport::GetWIKIParams({"Foo", c.definition}).GetCharPtr()), c.params)
            << c.definition;
}

TEST(LegacyImportText, WikiPageFillsEachPlaceholderOnce)
{
    const std::string page = CLegacyImport::GetWIKIText({"Get%DEF%", "void Get(short a)"}).GetCharPtr();
    // The title keeps "%DEF%" from the name, so text inserted into the page is not scanned for
    // placeholders again.
    EXPECT_EQ(page.rfind("  <page>\r\n    <title>QXCOM:Quadrix:ISDK::Get%DEF%</title>\r\n", 0), 0u);
    EXPECT_NE(page.find("\r\n\t   <timestamp>2008-08-13T18:29:07Z</timestamp>\r\n"), std::string::npos);
    EXPECT_NE(page.find("&lt;funcDef lang=&quot;cpp&quot;&gt;\r\nvoid Get(short a)\r\n"), std::string::npos);
    // The description is filled with a lone "?".
    EXPECT_NE(page.find("\r\n?\r\n&lt;/desc&gt;"), std::string::npos);
    EXPECT_NE(page.find("&lt;line&gt;\r\na\r\nshort\r\n"), std::string::npos);
    EXPECT_NE(page.find("[[Category:QXCOM:Quadrix:ISDK(Unspecified)|Get%DEF%]]</text>\r\n"),
              std::string::npos);
    // The last 13 characters are the closing page tag, a CRLF and one blank CRLF line.
    EXPECT_EQ(page.substr(page.size() - 13), "  </page>\r\n\r\n");
    EXPECT_EQ(page.find("%REMARKS%"), std::string::npos);
}
