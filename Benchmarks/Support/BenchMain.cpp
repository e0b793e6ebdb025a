// The one main every benchmark runs under.
//
// Freed memory stays in the process: under this machine's virtualisation a
// page fault costs tens of microseconds, so a heap that handed its pages back
// between runs would time the first touch of new pages, and a larger size,
// which frees larger blocks, would look super-linear. Blocks up to 32 MiB come
// from the heap rather than from their own mappings for the same reason.
//
// A row whose run failed (SkipWithError: the work did not succeed or did not
// make what a successful run makes) is shown by the reporter as usual and
// makes the whole run end with status 1, so no script takes its time for one.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace
{
class FailureCounter : public benchmark::BenchmarkReporter
{
public:
    explicit FailureCounter(benchmark::BenchmarkReporter* shown) : fShown(shown) {}
    bool ReportContext(const Context& context) override { return fShown->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.error_occurred) ++fFailed;
        fShown->ReportRuns(runs);
    }
    void Finalize() override { fShown->Finalize(); }
    int Failed() const { return fFailed; }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> fShown;
    int fFailed = 0;
};
} // namespace

int main(int argc, char** argv)
{
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    FailureCounter reporter(benchmark::CreateDefaultDisplayReporter());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.Failed() == 0) return 0;
    std::fprintf(stderr, "%d benchmark run(s) failed\n", reporter.Failed());
    return 1;
}
