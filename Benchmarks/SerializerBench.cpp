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
constexpr int kValuesPerGroup = 100;

// `values` long values in groups of 100 under the root.
void Fill(QXDataSerializer& s, int64_t values)
{
    QXDataSerializerGroup* group = nullptr;
    for (int64_t i = 0; i < values; ++i)
    {
        if (i % kValuesPerGroup == 0)
            group = s.CreateChildDataGroup(static_cast<unsigned short>(i / kValuesPerGroup), "Group");
        group->AddValue(QXDataSerializerValue(s.GetContext(), static_cast<long>(i * 7)));
    }
}

nlohmann::json Json(int64_t values)
{
    nlohmann::json root = nlohmann::json::array();
    for (int64_t i = 0; i < values; i += kValuesPerGroup)
    {
        nlohmann::json group = nlohmann::json::array();
        for (int64_t j = i; j < std::min(values, i + kValuesPerGroup); ++j)
            group.push_back(j * 7);
        root.push_back(std::move(group));
    }
    return root;
}

void Rows(benchmark::internal::Benchmark* b)
{
    b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
}

void ImageWrite(benchmark::State& state)
{
    QXDataSerializer s;
    Fill(s, state.range(0));
    for (auto _ : state)
    {
        std::vector<uint8_t> image(s.GetDataBytesCount());
        benchmark::DoNotOptimize(s.SaveDataInMemory(image.data()));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ImageWrite)->Apply(Rows);

void JsonDump(benchmark::State& state)
{
    const nlohmann::json tree = Json(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(tree.dump());
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(JsonDump)->Apply(Rows);

void ImageRead(benchmark::State& state)
{
    QXDataSerializer s;
    Fill(s, state.range(0));
    std::vector<uint8_t> image(s.GetDataBytesCount());
    s.SaveDataInMemory(image.data());
    for (auto _ : state)
    {
        QXDataSerializer read;
        benchmark::DoNotOptimize(read.ReadDataFromMemory(image.data(), static_cast<uint32_t>(image.size())));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ImageRead)->Apply(Rows);

void JsonParse(benchmark::State& state)
{
    const std::string text = Json(state.range(0)).dump();
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(JsonParse)->Apply(Rows);

// The XML store runs against a stand-in host session, as in the module.
class Session
{
public:
    Session()
    {
        HX_InitializeQXCOM(host.Block());
        gCBP = host.Block();
    }
    ~Session()
    {
        gCBP = nullptr;
        gQXCOMCallback = nullptr;
    }

private:
    StandIn::HostSession host;
};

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
    for (auto _ : state)
    {
        QXDataSerializer read;
        benchmark::DoNotOptimize(read.ReadDataFromXMLString(xml));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(XmlStoreRead)->Apply(Rows);

void XmlBareParse(benchmark::State& state)
{
    Session session;
    const TXString xml = XmlText(state.range(0));
    for (auto _ : state)
    {
        xmlDocPtr doc = xmlReadMemory(xml.GetCharPtr(), static_cast<int>(xml.GetLength()), nullptr, nullptr,
                                      XML_PARSE_NONET);
        benchmark::DoNotOptimize(doc);
        xmlFreeDoc(doc);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(XmlBareParse)->Apply(Rows);
} // namespace
