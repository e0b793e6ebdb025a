// Every script form hands each control its own label and help text, and the
// dialog its title, OK and Cancel texts, whatever the control IDs: each Kestrin
// script is evaluated as the host would run its look-ups, each Python script is
// run by python3 against a "kx" module that records what it is given, and what
// each control got is judged against the layout.
#include "ExportFixture.h"
#include "Filing/ScriptFile.h"
#include "Support/TestFiles.h"
#include "Support/ToolBatch.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

// A namespace of the suite's own: the suites are compiled in batches.
namespace TextNumbersSuite
{
namespace fs = std::filesystem;

// What a script hands the host: the dialog's texts, each created control's label
// by its ID, and the help text set on each number.
struct SHanded
{
    std::string title, ok, cancel;
    std::map<long long, std::string> labels;
    std::map<long long, std::string> helps;
    long long lowest = 0, highest = 0; // of every number handed to the host's look-ups
};

// The string lists the list forms read through the host: the plug-in file's, its
// strings numbered from the dialog's list ID, or the legacy file's 'STR#' lists.
struct SHostLists
{
    long long dialogList = 11000;
    std::map<long long, std::vector<std::string>> byID;

    std::string PlugInString(long long number) const { return Entry(dialogList, number - dialogList + 1); }
    std::string Entry(long long list, long long index) const
    {
        const auto found = byID.find(list);
        if (found == byID.end() || index < 1 || index > static_cast<long long>(found->second.size()))
            return "";
        return found->second[static_cast<std::size_t>(index - 1)];
    }
};

std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == ';' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool Starts(std::string_view s, std::string_view prefix)
{
    return s.substr(0, prefix.size()) == prefix;
}

long long Number(std::string_view s)
{
    long long n = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), n);
    EXPECT_TRUE(error == std::errc() && end == s.data() + s.size()) << "no number: " << s;
    return n;
}

// The arguments of the first call of `name` in `line`, split at ", ".
std::vector<std::string> Arguments(std::string_view line, std::string_view name)
{
    const std::size_t at = line.find(name);
    if (at == std::string_view::npos) return {};
    std::string_view rest = line.substr(at + name.size());
    int depth = 1;
    std::size_t end = 0;
    for (; end < rest.size() && depth > 0; ++end)
        depth += rest[end] == '(' ? 1 : rest[end] == ')' ? -1 : 0;
    rest = rest.substr(0, end - 1);
    std::vector<std::string> arguments;
    for (std::size_t comma; (comma = rest.find(", ")) != std::string_view::npos;
         rest.remove_prefix(comma + 2))
        arguments.emplace_back(Trimmed(rest.substr(0, comma)));
    arguments.emplace_back(Trimmed(rest));
    return arguments;
}

// A Kestrin script's texts as the host would run them: its constants, its texts
// function (each IF statement answered by its first matching branch, a later
// statement overwriting an earlier one), the look-ups GetStr and GetHelpStr, and
// the lines that hand the texts over. Every number the look-ups reach is kept,
// so that its range can be judged.
class CKestrinRun
{
public:
    CKestrinRun(const std::string& script, const SHostLists& lists) : fLists(lists)
    {
        enum class EIn
        {
            kNone,
            kConst,
            kTexts,
            kGetStr,
            kGetHelpStr
        } in = EIn::kNone;
        std::vector<std::string_view> lines;
        for (std::size_t at = 0, next; at < script.size(); at = next + 1)
        {
            next = script.find('\n', at);
            if (next == std::string::npos) next = script.size();
            lines.emplace_back(script.data() + at, next - at);
        }
        for (const std::string_view raw : lines)
        {
            const std::string_view line = Trimmed(raw);
            if (line == "CONST")
                in = EIn::kConst;
            else if (line == "VAR")
                in = EIn::kNone;
            else if (Starts(line, "FUNCTION GetPlugInString("))
            {
                in = EIn::kTexts;
                fOwnTexts = true;
            }
            else if (Starts(line, "FUNCTION GetStr("))
                in = EIn::kGetStr;
            else if (Starts(line, "FUNCTION GetHelpStr("))
                in = EIn::kGetHelpStr;
            else if (in == EIn::kConst && line.find(" = ") != std::string_view::npos)
            {
                const std::size_t eq = line.find('=');
                std::string_view value = Trimmed(line.substr(eq + 1));
                value = value.substr(0, value.find(';'));
                fConstants[std::string(Trimmed(line.substr(0, eq)))] = Number(value);
            }
            else if (in == EIn::kTexts)
                TextsLine(line);
            else if ((in == EIn::kGetStr || in == EIn::kGetHelpStr) && line != "BEGIN")
            {
                if (line == "END")
                    in = EIn::kNone;
                else
                    (in == EIn::kGetStr ? fGetStr : fGetHelpStr) = std::string(line);
            }
            else if (Starts(line, "dialog := Create"))
                fLayoutLine = std::string(line);
            else if (Starts(line, "Create") && line.find("GetStr(") != std::string_view::npos)
                fCreations.emplace_back(line);
            else if (Starts(line, "FOR cnt := 1 TO "))
            {
                EXPECT_NE(line.find("DO SetHelpText(dialog, cnt, GetHelpStr(cnt))"), std::string_view::npos);
                fHelpCount = Number(line.substr(16, line.find(" DO") - 16));
            }
        }
    }

    SHanded Handed()
    {
        SHanded handed;
        const auto texts = Arguments(fLayoutLine, "Layout(");
        EXPECT_GE(texts.size(), 4u) << fLayoutLine;
        if (texts.size() < 4) return handed;
        handed.title = GetStr(Arguments(texts[0], "GetStr(")[0]);
        handed.ok = GetStr(Arguments(texts[2], "GetStr(")[0]);
        handed.cancel = GetStr(Arguments(texts[3], "GetStr(")[0]);
        for (const std::string& line : fCreations)
        {
            const auto arguments = Arguments(line, "( ");
            handed.labels[Value(arguments.at(1))] = GetStr(Arguments(line, "GetStr(")[0]);
        }
        for (long long cnt = 1; cnt <= fHelpCount; ++cnt)
            handed.helps[cnt] = Look(fGetHelpStr, cnt);
        return handed;
    }

    long long lowest = 0, highest = 0; // of every number the look-ups reached

private:
    void Reached(long long n)
    {
        lowest = std::min(lowest, n);
        highest = std::max(highest, n);
    }

    // "    IF ndx = N THEN\t\t\tGetPlugInString := 'text'", or "ELSE IF" going on with the statement.
    void TextsLine(std::string_view line)
    {
        const bool goesOn = Starts(line, "ELSE IF ndx = ");
        if (!goesOn && !Starts(line, "IF ndx = ")) return;
        if (!goesOn) fStatements.emplace_back();
        const std::size_t from = goesOn ? 14 : 9;
        const std::size_t then = line.find(" THEN");
        const long long number = Number(line.substr(from, then - from));
        Reached(number);
        const std::size_t text = line.find(":= ", then);
        fStatements.back().emplace(number, Literal(line.substr(text + 3)));
    }

    // 'a''b' + Chr(10) + 'c'
    static std::string Literal(std::string_view s)
    {
        std::string text;
        std::size_t i = 0;
        while (i < s.size())
        {
            if (s[i] == '\'')
            {
                for (++i; i < s.size(); ++i)
                {
                    if (s[i] != '\'')
                        text += s[i];
                    else if (i + 1 < s.size() && s[i + 1] == '\'')
                        text += s[++i];
                    else
                        break;
                }
                ++i;
            }
            else if (Starts(s.substr(i), "Chr("))
            {
                const std::size_t close = s.find(')', i);
                text += static_cast<char>(Number(s.substr(i + 4, close - i - 4)));
                i = close + 1;
            }
            else
            {
                EXPECT_TRUE(s[i] == ' ' || s[i] == '+') << "not a literal: " << s;
                ++i;
            }
        }
        return text;
    }

    long long Value(const std::string& name) const
    {
        if (!name.empty() && (std::isdigit(static_cast<unsigned char>(name[0])) != 0)) return Number(name);
        const auto found = fConstants.find(name);
        EXPECT_NE(found, fConstants.end()) << "no constant " << name;
        return found == fConstants.end() ? 0 : found->second;
    }

    // A sum such as "kTextStrTableID + ndx + 5 - 1" or "-ndx", computed left to right.
    long long Sum(std::string_view expression, long long ndx)
    {
        long long total = 0;
        int sign = 1;
        for (std::size_t at = 0; at < expression.size();)
        {
            std::size_t end = expression.find(' ', at);
            if (end == std::string_view::npos) end = expression.size();
            std::string_view term = expression.substr(at, end - at);
            at = end + 1;
            if (term == "+" || term == "-")
            {
                sign = term == "+" ? 1 : -1;
                continue;
            }
            int own = 1;
            if (Starts(term, "-"))
            {
                own = -1;
                term.remove_prefix(1);
            }
            const long long value = term == "ndx" ? ndx : Value(std::string(term));
            Reached(own * value);
            total += sign * own * value;
            Reached(total);
        }
        return total;
    }

    std::string GetStr(const std::string& argument) { return Look(fGetStr, Value(argument)); }

    // One look-up's statement run with ndx: the script's own texts function, the
    // plug-in file's strings, or a resource list.
    std::string Look(const std::string& statement, long long ndx)
    {
        Reached(ndx);
        const std::size_t call = statement.find(":= GetPlu");
        if (call != std::string::npos)
        {
            const std::size_t open = statement.find('(', call);
            const std::string_view inner =
                Trimmed(std::string_view(statement).substr(open + 1, statement.rfind(')') - open - 1));
            const long long number = Sum(inner, ndx);
            return fOwnTexts ? Texts(number) : fLists.PlugInString(number);
        }
        const auto arguments = Arguments(statement, "GetResourceString(");
        EXPECT_EQ(arguments.size(), 3u) << statement;
        if (arguments.size() != 3) return "";
        return fLists.Entry(Value(arguments[1]), Sum(arguments[2], ndx));
    }

    std::string Texts(long long number) const
    {
        std::string result; // a function's result no statement set: taken as empty here
        for (const auto& statement : fStatements)
            if (const auto found = statement.find(number); found != statement.end()) result = found->second;
        return result;
    }

    const SHostLists& fLists;
    std::unordered_map<std::string, long long> fConstants;
    std::vector<std::unordered_map<long long, std::string>> fStatements;
    bool fOwnTexts = false;
    std::string fGetStr, fGetHelpStr, fLayoutLine;
    std::vector<std::string> fCreations;
    long long fHelpCount = 0;
};

// A "kx" module that answers the lists' strings and keeps what the dialog is given.
constexpr const char* kRecordingKx = R"(import json
import os

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'lists.json'), encoding='utf-8') as f:
    _lists = json.load(f)
handed = {'labels': {}, 'helps': {}, 'lowest': 0, 'highest': 0}


def _reached(*numbers):
    handed['lowest'] = min(handed['lowest'], *numbers)
    handed['highest'] = max(handed['highest'], *numbers)


def _entry(list_id, index):
    entries = _lists['lists'].get(str(list_id), [])
    return entries[index - 1] if 1 <= index <= len(entries) else ''


def GetPluginString(number):
    _reached(number)
    return _entry(_lists['dialogList'], number - _lists['dialogList'] + 1)


def GetResourceString(result, list_id, index):
    _reached(list_id, index)
    return _entry(list_id, index)


def SetHelpText(dialog, number, text):
    handed['helps'][str(number)] = text


def _layout(title, has_help, ok, cancel, *sizes):
    handed.update(title=title, ok=ok, cancel=cancel)
    return 1


CreateLayout = CreateResizableLayout = _layout


def __getattr__(name):
    def call(*args):
        if name.startswith('Create'):
            handed['labels'][str(args[1])] = args[2]
        return 1
    return call
)";

constexpr const char* kRunDialog = R"(import json
import generated
import kx

generated.CreateDialog()
print(json.dumps(kx.handed))
)";

// 'STR#' lists of a legacy resource file: `/* [n] */\t"text",` lines, plain texts only.
SHostLists ResourceLists(const std::string& text)
{
    SHostLists lists;
    std::vector<std::string>* open = nullptr;
    std::size_t at = 0;
    for (std::size_t next; at < text.size(); at = next + 1)
    {
        next = text.find('\n', at);
        if (next == std::string::npos) next = text.size();
        const std::string_view line(text.data() + at, next - at);
        if (Starts(line, "resource 'STR#' ("))
            open = &lists.byID[Number(line.substr(17, line.find(',') - 17))];
        else if (open != nullptr && line.find("*/\t\"") != std::string_view::npos)
        {
            std::string_view literal = line.substr(line.find("*/\t\"") + 4);
            literal = literal.substr(0, literal.rfind("\","));
            EXPECT_EQ(literal.find('\\'), std::string_view::npos) << line;
            open->emplace_back(literal);
        }
    }
    return lists;
}

// A layout of static texts with these IDs, each below the one before, so that one
// relation chain reaches them all; its texts' list numbered from `startID`.
std::string LayoutWithIDs(const std::vector<int32_t>& ids, long startID)
{
    std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<DialogBuilder><LayoutData><Name>Dlg</Name><Title>Title</Title><OKText>OK</OKText><CancelText>Cancel</CancelText>
<OKHelpText>Accepts.</OKHelpText><CancelHelpText>Cancels.</CancelHelpText><StringsStartID>)" +
                      std::to_string(startID) + R"(</StringsStartID></LayoutData><Controls>
)";
    char uuid[64];
    for (std::size_t i = 0; i < ids.size(); ++i)
    {
        const std::string id = std::to_string(ids[i]);
        std::snprintf(uuid, sizeof uuid, "{00000000-0000-4000-8000-%012zu}", i);
        xml += "<Control name=\"DialogBuilderControl\" x=\"0\" y=\"" +
               std::to_string(-20 * static_cast<long>(i)) + "\"><Parameter Name=\"__UUID\">" + uuid +
               "</Parameter>";
        if (i + 1 < ids.size())
        {
            std::snprintf(uuid, sizeof uuid, "{00000000-0000-4000-8000-%012zu}", i + 1);
            xml += std::string("<Parameter Name=\"__BottomUUID\">") + uuid + "</Parameter>";
        }
        xml += "<Parameter Name=\"type\">kStaticText</Parameter><Parameter Name=\"id\">" + id +
               "</Parameter><Parameter Name=\"constName\">kText" + id +
               "</Parameter><Parameter Name=\"label\">label " + id +
               "</Parameter><Parameter Name=\"helpText\">help " + id + "</Parameter></Control>\n";
    }
    return xml + "</Controls></DialogBuilder>\n";
}

std::vector<int32_t> IDsFrom(int32_t first, int32_t count)
{
    std::vector<int32_t> ids(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        ids[static_cast<std::size_t>(i)] = first + i;
    return ids;
}

// What the dialog was handed against the layout, control by control: each
// control's label, the help text set on every number from 1 to the largest ID
// (1 OK's, 2 Cancel's, a control's own, none elsewhere), the title, OK and Cancel.
void ExpectTheLayoutsTexts(const SHanded& handed, const std::vector<int32_t>& ids)
{
    EXPECT_EQ(handed.title, "Title");
    EXPECT_EQ(handed.ok, "OK");
    EXPECT_EQ(handed.cancel, "Cancel");
    std::map<long long, std::string> labels, helps;
    for (const int32_t id : ids)
        labels[id] = "label " + std::to_string(id);
    const long long maxID = *std::max_element(ids.begin(), ids.end());
    for (long long n = 1; n <= maxID; ++n)
        helps[n] = n == 1                 ? "Accepts."
                   : n == 2               ? "Cancels."
                   : labels.count(n) != 0 ? "help " + std::to_string(n)
                                          : "";
    for (const auto& [what, got, want] :
         {std::tuple{"label", &handed.labels, &labels}, {"help", &handed.helps, &helps}})
    {
        std::size_t wrong = 0;
        std::string first;
        for (const auto& [n, text] : *want)
        {
            const auto found = got->find(n);
            const std::string given = found == got->end() ? "(none)" : "\"" + found->second + "\"";
            if (given == "\"" + text + "\"") continue;
            if (++wrong <= 3) first += " " + std::to_string(n) + ": " + given + " for \"" + text + "\";";
        }
        EXPECT_EQ(wrong, 0u) << what << " texts wrong, the first:" << first;
        EXPECT_EQ(got->size(), want->size()) << what << " texts handed for numbers the layout lacks";
    }
}

class TextNumbersTest : public BuilderTest
{
protected:
    TextNumbersTest()
        : root(fs::temp_directory_path() / ("qx-numbers-" + std::to_string(::getpid()))),
          clock(0, BuilderExports::FixedTime())
    {
        fs::remove_all(root);
        host.Filing().SetRoot(root);
    }
    ~TextNumbersTest() override
    {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // The lists the form wrote beside its script: the plug-in file's or the legacy file's.
    SHostLists Lists(long startID) const
    {
        if (fs::exists(root / "Dlg.r")) return ResourceLists(TestFiles::ReadFile(root / "Dlg.r"));
        SHostLists lists;
        lists.dialogList = startID;
        std::vector<StandIn::ScriptFile::StringList> plugIn;
        EXPECT_TRUE(StandIn::ScriptFile::Load(root / "lib.kxo", plugIn));
        for (const auto& list : plugIn)
            lists.byID[list.id] = list.strings;
        return lists;
    }

    SHanded RunPython(const SHostLists& lists) const
    {
        const fs::path folder = root / "run";
        fs::create_directories(folder);
        fs::copy_file(root / "Dlg.py", folder / "generated.py");
        nlohmann::json json = {{"dialogList", lists.dialogList}, {"lists", nlohmann::json::object()}};
        for (const auto& [id, strings] : lists.byID)
            json["lists"][std::to_string(id)] = strings;
        std::ofstream(folder / "lists.json") << json.dump();
        std::ofstream(folder / "kx.py") << kRecordingKx;
        std::ofstream(folder / "run.py") << kRunDialog;
        const std::string out = (folder / "handed.json").string();
        const std::string command = "cd '" + folder.string() + "' && PYTHONPYCACHEPREFIX='" +
                                    (folder / "cache").string() + "' /usr/bin/python3 run.py >'" + out + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        SHanded handed;
        const nlohmann::json got = nlohmann::json::parse(TestFiles::ReadFile(out), nullptr, false);
        if (got.is_discarded()) return handed;
        handed.title = got.value("title", "");
        handed.ok = got.value("ok", "");
        handed.cancel = got.value("cancel", "");
        for (const auto& [n, text] : got["labels"].items())
            handed.labels[std::stoll(n)] = text.get<std::string>();
        for (const auto& [n, text] : got["helps"].items())
            handed.helps[std::stoll(n)] = text.get<std::string>();
        handed.lowest = got.value("lowest", 0LL);
        handed.highest = got.value("highest", 0LL);
        return handed;
    }

    fs::path root;
    DialogBuilder::Library::KXExporter::CScriptClock::CFixed clock;
};

TEST_F(TextNumbersTest, EveryFormHandsEachControlItsOwnTextsAtAnyID)
{
    // What a list form does with a layout: the help texts follow the labels in
    // their list, take the help list as they do not fit there (with a notice),
    // or the labels cannot be numbered at all and nothing is written.
    enum class EList
    {
        kOneList,
        kHelpList,
        kRefused
    };
    using enum EList;
    struct Layout
    {
        const char* what;
        std::vector<int32_t> ids;
        long startID; // the first string ID
        EList plugIn, legacy;
    };
    const std::vector<int32_t> upTo32767 = {4,    5,     6,     1000,  1001,  1002,  1003, 1004,
                                            2004, 16384, 30767, 31767, 31768, 32766, 32767};
    const Layout layouts[] = {
        {"from 4", IDsFrom(4, 20), 11000, kOneList, kOneList},
        // 1001 to 1003: the numbers of OK's, Cancel's and the title's texts while IDs stay within 1000.
        {"from 1001", IDsFrom(1001, 20), 11000, kOneList, kOneList},
        // The last label takes the last number a list holds.
        {"up to 32767 from the first string ID 1", upTo32767, 1, kHelpList, kHelpList},
        {"up to 32767", upTo32767, 11000, kRefused, kHelpList},
        {"5,000 controls", IDsFrom(4, 5000), 11000, kOneList, kOneList},
        {"20,000 controls", IDsFrom(4, 20000), 11000, kHelpList, kHelpList},
    };
    const std::vector<std::string> forms = {"Kestrin, plug-in form",
                                            "Kestrin, legacy form",
                                            "Kestrin, self-contained",
                                            "Python, plug-in form",
                                            "Python, legacy form",
                                            "Python, self-contained",
                                            "test script"};
    for (const Layout& layout : layouts)
    {
        layer = Layer(layout.what);
        QXFC::QXObjects::QXLayerObj(layer).SetThisLayerAsCurrent();
        ASSERT_TRUE(DialogBuilder::Library::Serializator::CXMLSerializator().ImportCurrentLayer(
            TXString(LayoutWithIDs(layout.ids, layout.startID).c_str())));
        for (const BuilderExports::SExport& e : BuilderExports::Exports())
        {
            if (std::find(forms.begin(), forms.end(), e.name) == forms.end()) continue;
            SCOPED_TRACE(std::string(layout.what) + ", " + e.name);
            fs::remove_all(root);
            fs::create_directories(root / "scratch");
            ASSERT_TRUE(StandIn::ScriptFile::Save(root / "lib.kxo", {}));
            host.Dialogs().ClearAlerts();
            e.run(host);
            const std::string name = e.name;
            const EList expected = name.find("plug-in") != std::string::npos  ? layout.plugIn
                                   : name.find("legacy") != std::string::npos ? layout.legacy
                                                                              : kOneList;
            std::vector<StandIn::AlertRecord> told;
            for (const auto& alert : host.Dialogs().Alerts())
                if (alert.kind != StandIn::AlertRecord::Kind::Question) told.push_back(alert);
            if (expected == kRefused)
            {
                // Refused naming the largest ID, the first string ID and the limit,
                // with the first string ID that fits; nothing written.
                ASSERT_EQ(told.size(), 1u);
                EXPECT_EQ(told[0].kind, StandIn::AlertRecord::Kind::Critical);
                EXPECT_EQ(told[0].text,
                          "The labels of controls up to ID 32767 cannot be numbered from the first "
                          "string ID 11000 within the host's 32767: the last would be 43766.");
                EXPECT_EQ(
                    told[0].advice,
                    "Lower the first string ID to 1 or less in the layout properties, then export again.");
                EXPECT_FALSE(fs::exists(root / e.files.front()));
                EXPECT_FALSE(fs::exists(root / "Dlg.r"));
                std::vector<StandIn::ScriptFile::StringList> plugIn;
                EXPECT_TRUE(StandIn::ScriptFile::Load(root / "lib.kxo", plugIn));
                EXPECT_TRUE(plugIn.empty());
                // Refused before the plug-in file was asked for.
                EXPECT_EQ(host.Filing().NextChooserAnswer(), "lib.kxo");
                continue;
            }
            if (expected == kHelpList)
            {
                // Told once the files are written, the help list the layout names.
                ASSERT_EQ(told.size(), 1u);
                EXPECT_EQ(told[0].kind, StandIn::AlertRecord::Kind::Inform);
                EXPECT_EQ(told[0].text, "The help texts of " + std::to_string(layout.ids.size()) +
                                            " controls are written to a string list of their own (11001): "
                                            "beside the labels they would be numbered past 32767.");
            }
            else
            {
                for (const auto& alert : told)
                    ADD_FAILURE() << "alert: " << alert.text << " " << alert.advice;
            }
            const bool kestrin = e.files.front() != "Dlg.py";
            const bool ownTexts = e.files.size() == 1; // the self-contained forms and the test script
            const SHostLists lists = ownTexts ? SHostLists{} : Lists(layout.startID);
            if (!ownTexts)
            {
                EXPECT_EQ(lists.byID.count(11001) != 0, expected == kHelpList);
            }
            // The texts function's numbers and the lists' are INTEGERs, and so is every
            // sum the look-ups reach to them.
            // The sanitizer build leaves python3 out: it would run the same scripts again.
            if (!kestrin)
            {
                if (ToolBatch::Skipped()) continue;
                const SHanded handed = RunPython(lists);
                ExpectTheLayoutsTexts(handed, layout.ids);
                EXPECT_GE(handed.lowest, -32768);
                EXPECT_LE(handed.highest, 32767);
                continue;
            }
            CKestrinRun run(TestFiles::ReadFile(root / e.files.front()), lists);
            ExpectTheLayoutsTexts(run.Handed(), layout.ids);
            EXPECT_GE(run.lowest, -32768);
            EXPECT_LE(run.highest, 32767);
        }
    }
}
} // namespace TextNumbersSuite
