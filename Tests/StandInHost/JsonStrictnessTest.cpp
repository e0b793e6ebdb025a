// Scripts and layouts from files: every number checked for type and range,
// every duplicate refused, nesting bounded, one kind of error naming the place.
#include "Dialogs/DialogScript.h"
#include "Dialogs/JsonFields.h"
#include "Dialogs/LayoutFile.h"

#include "Support/CpuTime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

namespace
{
using nlohmann::json;

struct Case
{
    const char* text;
    const char* named; // what the error must mention
};

// The read must throw std::runtime_error whose message contains c.named; being accepted, or
// throwing anything else, is a failure.
void ExpectRefused(const std::function<void()>& read, const Case& c)
{
    try
    {
        read();
        ADD_FAILURE() << c.text << " was accepted";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << c.text << ": " << e.what();
    }
    catch (...)
    {
        ADD_FAILURE() << c.text << " threw something other than std::runtime_error";
    }
}

TEST(JsonStrictnessTest, ScriptsRefuseNumbersThatDoNotFit)
{
    // Each text has one field of the wrong type or out of range: 4294967297 is 2^32 + 1, 2.9 has a
    // fraction, and 40000 or -40000 don't fit. The error names either the step, counted from 1, or
    // the field.
    const Case cases[] = {
        {R"([ { "press": 4294967297 } ])", "step 1"},
        {R"([ "ok", { "press": 2.9 } ])", "step 2"},
        {R"([ { "set-value": 4, "value": true } ])", "\"value\""},
        {R"([ { "event": 4, "code": 1e10 } ])", "\"code\""},
        {R"([ { "choose": 4, "index": 40000 } ])", "\"index\""},
        {R"([ { "set-real": 4, "value": "2" } ])", "\"value\""},
        {R"([ { "list-browser-event": 4, "type": 1, "double": 1 } ])", "\"double\""},
        {R"([ { "select": 4, "indexes": [1, 1.5] } ])", "\"indexes\""},
        {R"([ { "drop": 4, "rows": [40000], "row": 0 } ])", "\"rows\""},
        {R"([ { "drop": 4, "rows": [1], "row": -40000 } ])", "\"row\""},
        {R"([ { "drop": 4, "rows": [1], "row": 0, "on-row": "yes" } ])", "\"on-row\""},
        {R"({ "dialog": 5, "steps": [] })", "\"dialog\""},
    };
    for (const Case& c : cases)
        ExpectRefused([&] { StandIn::DialogScript::FromJson(json::parse(c.text)); }, c);
}

TEST(JsonStrictnessTest, LayoutsRefuseNumbersThatDoNotFitAndDuplicates)
{
    // 4294967300 is 2^32 + 4; the repeated id 4 must be reported as the second item with its id.
    const Case cases[] = {
        {R"({ "items": [ { "id": 4294967300, "kind": "static-text", "first": true } ] })", "item 1"},
        {R"({ "items": [ { "id": 4, "kind": "static-text", "width": 100000, "first": true } ] })",
         "\"width\""},
        {R"({ "items": [ { "id": 4, "kind": "static-text", "height": 1e10, "first": true } ] })",
         "\"height\""},
        {R"({ "items": [ { "id": 4, "kind": "static-text", "first": true },
                         { "id": 4, "kind": "check-box", "below": 4 } ] })",
         "item 2 (id 4)"},
        {R"({ "items": [ { "id": 4, "kind": "check-box", "enabled": 0, "first": true } ] })", "\"enabled\""},
        {R"({ "items": [ { "id": 4, "kind": "pull-down", "choices": ["a", 2], "first": true } ] })",
         "\"choices\""},
        {R"({ "title": 7 })", "\"title\""},
    };
    for (const Case& c : cases)
        ExpectRefused([&] { StandIn::LayoutFromJson(900, json::parse(c.text)); }, c);
}

TEST(JsonStrictnessTest, LayoutFilesAreBoundedInDepthAndKind)
{
    // 900.json nests 100000 brackets deep, and 901.json is a folder rather than a file; both must
    // be refused by name, while a missing 902 just gives an empty result.
    const auto folder = std::filesystem::temp_directory_path() / ("qx-layouts-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        std::ofstream deep(folder / "900.json");
        deep << std::string(100000, '[') << std::string(100000, ']');
    }
    std::filesystem::create_directories(folder / "901.json");
    ExpectRefused([&] { StandIn::ReadLayoutResource(folder, 900); }, {"900.json", "900.json"});
    ExpectRefused([&] { StandIn::ReadLayoutResource(folder, 901); }, {"901.json", "901.json"});
    EXPECT_FALSE(StandIn::ReadLayoutResource(folder, 902).has_value());
    std::filesystem::remove_all(folder);
}
// A scenario of many steps is read in time proportional to its size, and its
// depth bound still holds, brackets inside texts not counting.
TEST(JsonStrictnessTest, ReadingIsLinearAndBoundedInDepth)
{
    const auto folder = std::filesystem::temp_directory_path() / ("qx-json-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        std::ofstream big(folder / "big.json");
        big << R"({"steps": [)";
        // 300000 small steps make a file of several megabytes, used to measure read time.
        for (int i = 0; i < 300000; ++i)
            big << (i ? "," : "") << R"({"menu": 1})";
        big << "]}";
        std::ofstream texts(folder / "texts.json");
        // A thousand '[' inside one string must not count toward the depth bound.
        texts << R"({"steps": [")" << std::string(1000, '[') << R"(\"]"]})";
        std::ofstream deep(folder / "deep.json");
        // Sixty-five levels must be refused, so the depth bound is at most 64.
        deep << std::string(65, '[') << std::string(65, ']');
    }
    // Processor time of this thread only, so waiting on other work does not count against the
    // limit.
    const auto started = CpuTime::OfThisThread();
    const json read = StandIn::JsonFields::ReadFile(folder / "big.json");
    const auto took = CpuTime::OfThisThread() - started;
    EXPECT_EQ(read["steps"].size(), 300000u);
    // A callback on every element made this about a minute of processor time; linear, it is
    // a fraction of a second (a few seconds under the sanitizers).
    EXPECT_LT(took, std::chrono::seconds(20));
    EXPECT_EQ(StandIn::JsonFields::ReadFile(folder / "texts.json")["steps"].size(), 1u);
    ExpectRefused([&] { StandIn::JsonFields::ReadFile(folder / "deep.json"); },
                  {"deep.json", "nested deeper"});
    std::filesystem::remove_all(folder);
}
} // namespace
