// The serializer's memory image beside nlohmann-json on the same tree (written
// and read back), and its XML store beside a bare libxml2 parse of the same
// text, at 1k, 10k and 100k values.
#include "Session/HostSession.h"
#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/QXCOMRegistry.h"
#include "Framework/Tools/QXDataSerializer.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <nlohmann/json.hpp>

#include <vector>

using namespace QXFC::Tools;

namespace
{
// Fill and Json both use this group size, so the serializer tree and the JSON tree have the same
// shape: 1,000 values make 10 groups and 100,000 make 1,000.
constexpr int kValuesPerGroup = 100;

// `values` long values in groups of 100 under the root.
void Fill(QXDataSerializer& s, int64_t values)
{
    // Set at i = 0 before its first use, so it is never used while null; with zero values the loop
    // does not run at all.
    QXDataSerializerGroup* group = nullptr;
    for (int64_t i = 0; i < values; ++i)
    {
        // A new child group starts at every multiple of 100 and is numbered by its index. For
        // example, i = 250 still lands in group 2, which was made at i = 200. The largest size
        // gives numbers 0 to 999.
        if (i % kValuesPerGroup == 0)
            group = s.CreateChildDataGroup(static_cast<unsigned short>(i / kValuesPerGroup), "Group");
        // Each value is seven times its index, the same numbers Json stores. For example, index 3
        // holds 21.
        group->AddValue(QXDataSerializerValue(s.GetContext(), static_cast<long>(i * 7)));
    }
}

nlohmann::json Json(int64_t values)
{
    nlohmann::json root = nlohmann::json::array();
    for (int64_t i = 0; i < values; i += kValuesPerGroup)
    {
        nlohmann::json group = nlohmann::json::array();
        // The last group stops at values, so 250 values give groups of 100, 100 and 50.
        for (int64_t j = i; j < std::min(values, i + kValuesPerGroup); ++j)
            group.push_back(j * 7);
        root.push_back(std::move(group));
    }
    return root;
}

void Rows(benchmark::internal::Benchmark* b)
{
    // A linear fit over the three sizes, with times in microseconds.
    b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
}

void ImageWrite(benchmark::State& state)
{
    QXDataSerializer s;
    Fill(s, state.range(0));
    bool whole = false;
    for (auto _ : state)
    {
        // The buffer is sized from GetDataBytesCount and allocated on every iteration, so that
        // allocation is part of the timed write.
        std::vector<uint8_t> image(s.GetDataBytesCount());
        uint32_t written = 0;
        benchmark::DoNotOptimize(written = s.SaveDataInMemory(image.data()));
        // Only the last iteration's result decides the check after the loop.
        whole = written == image.size();
    }
    if (!whole) state.SkipWithError("the image was not written whole");
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ImageWrite)->Apply(Rows);

void JsonDump(benchmark::State& state)
{
    const nlohmann::json tree = Json(state.range(0));
    std::size_t length = 0;
    for (auto _ : state)
    {
        const std::string text = tree.dump();
        benchmark::DoNotOptimize(text.data());
        length = text.size();
    }
    // Every value prints at least one digit, so a dump shorter than the value count has lost
    // values.
    if (length < static_cast<std::size_t>(state.range(0))) state.SkipWithError("values lost");
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(JsonDump)->Apply(Rows);

void ImageRead(benchmark::State& state)
{
    QXDataSerializer s;
    Fill(s, state.range(0));
    std::vector<uint8_t> image(s.GetDataBytesCount());
    // The image is written once, outside the clock; each iteration reads it into a fresh
    // serializer.
    s.SaveDataInMemory(image.data());
    bool whole = false;
    for (auto _ : state)
    {
        QXDataSerializer read;
        bool ok = false;
        benchmark::DoNotOptimize(
            ok = read.ReadDataFromMemory(image.data(), static_cast<uint32_t>(image.size())));
        // A read counts as whole only when it succeeded and the new tree reports the same byte
        // count as the image.
        whole = ok && read.GetDataBytesCount() == image.size();
    }
    if (!whole) state.SkipWithError("the image was not read whole");
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ImageRead)->Apply(Rows);

void JsonParse(benchmark::State& state)
{
    const nlohmann::json tree = Json(state.range(0));
    const std::string text = tree.dump();
    bool whole = false;
    for (auto _ : state)
    {
        const nlohmann::json read = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(&read);
        // This compares only the top-level size, the group count: 1,000 values give 10 groups.
        whole = read.size() == tree.size();
    }
    if (!whole) state.SkipWithError("values lost");
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(JsonParse)->Apply(Rows);

// The XML store runs against a stand-in host session, as in the module.
class Session
{
public:
    // The host block is registered and published in gCBP before any serializer call can reach the
    // host.
    Session()
    {
        HX_InitializeQXCOM(host.Block());
        gCBP = host.Block();
    }
    ~Session()
    {
        // These globals are cleared in the destructor body, which runs before the host member is
        // destroyed, so no global points at a dead host.
        gCBP = nullptr;
        gQXCOMCallback = nullptr;
    }

private:
    StandIn::HostSession host;
};

// The text comes from a filled serializer, so the store read and the bare parse both work on the
// same XML.
TXString XmlText(int64_t values)
{
    QXDataSerializer s;
    Fill(s, values);
    TXString xml;
    s.SaveDataInXMLString(xml);
    return xml;
}

void XmlStoreRead(benchmark::State& state)
{
    Session session;
    const TXString xml = XmlText(state.range(0));
    bool whole = false;
    for (auto _ : state)
    {
        QXDataSerializer read;
        // Only the last iteration's result is kept for the check below.
        benchmark::DoNotOptimize(whole = read.ReadDataFromXMLString(xml));
    }
    if (!whole) state.SkipWithError("the text was not read whole");
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(XmlStoreRead)->Apply(Rows);

void XmlBareParse(benchmark::State& state)
{
    Session session;
    const TXString xml = XmlText(state.range(0));
    bool parsed = false;
    for (auto _ : state)
    {
        // XML_PARSE_NONET stops libxml2 from loading anything over the network. Each document is
        // freed inside the loop, so both building and freeing the tree are timed.
        xmlDocPtr doc = xmlReadMemory(xml.GetCharPtr(), static_cast<int>(xml.GetLength()), nullptr, nullptr,
                                      XML_PARSE_NONET);
        benchmark::DoNotOptimize(doc);
        parsed = doc != nullptr;
        xmlFreeDoc(doc);
    }
    if (!parsed) state.SkipWithError("libxml2 refused the text");
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(XmlBareParse)->Apply(Rows);
} // namespace
